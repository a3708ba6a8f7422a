/*
 * Works out the program's folder under the cache folder, creates it and makes it the current
 * folder, and takes a bare option out of argv. CacheFolder takes its variables as arguments so
 * that the choice between them can be made from any given values; EnterCacheFolder reads the real
 * environment.
 */
#include "platform/cache_folder.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "base/errors.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Null and relative paths count as unset, so a relative XDG_CACHE_HOME or HOME is passed over.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// HOME as the shell has it, else the home folder of the user's account.
const char* HomeFolder() {
    if (const char* home = getenv("HOME"); IsAbsolute(home)) return home;
    // getpwuid may find no account; HomeFolder then answers null, and CacheFolder throws unless
    // XDG_CACHE_HOME is absolute.
    const passwd* account = getpwuid(getuid());
    return account != nullptr ? account->pw_dir : nullptr;
}

}  // namespace

fs::path CacheFolder(const char* xdgCacheHome, const char* home) {
    if (IsAbsolute(xdgCacheHome)) return fs::path(xdgCacheHome) / "magnetlinse";
    if (IsAbsolute(home)) return fs::path(home) / ".cache" / "magnetlinse";
    throw base::Error(GERMAN_TEXT(
        "platform", "Der Cache-Ordner ist unbekannt: weder XDG_CACHE_HOME noch HOME ist gesetzt"));
}

void EnterCacheFolder() {
    const fs::path folder = CacheFolder(getenv("XDG_CACHE_HOME"), HomeFolder());
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder is entered only if it could be created, and an error from either step is reported
    // with the folder's path and the system's reason.
    if (!error) fs::current_path(folder, error);
    if (error)
        throw base::Error(
            base::Message(GERMAN_TEXT("platform", "Der Ordner %1 kann nicht benutzt werden: %2"),
                          {base::Literal(folder.string()), base::SystemReason(error.value())}));
}

bool TakeOption(int& argc, char** argv, std::string_view option) {
    char** end = argv + argc;
    // The search starts after argv[0] and compares whole arguments; only the first occurrence is
    // removed.
    char** found = std::find_if(argv + 1, end, [&](const char* a) { return a == option; });
    if (found == end) return false;
    // E.g. {prog, "--cache-folder", "x", null} with argc 3 becomes {prog, "x", null} with argc 2.
    std::copy(found + 1, end + 1, found);  // argv[argc] is the null pointer; it moves too
    --argc;
    return true;
}

}  // namespace platform
