// The working folder of a start from the desktop menu: the cache folder, made where missing,
// which then receives the table file instead of the folder the program was started in.

#include "platform/cache_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "lens/lens_table.h"
#include "tests/temporary_working_folder.h"
#include "ui/lens_table.h"

namespace fs = std::filesystem;

namespace {

// One environment to resolve: the name becomes the test's suffix, nullptr stands for an unset
// variable, and folder is the expected result. The cases show that an empty or relative
// XDG_CACHE_HOME falls back to the home folder's .cache, and that an absolute one is used even
// without a home.
struct CacheFolderCase {
    const char* name;
    const char* xdgCacheHome;
    const char* home;
    const char* folder;
};

class CacheFolderOfEnvironment : public ::testing::TestWithParam<CacheFolderCase> {};

// Passes the two values straight to CacheFolder, so the environment itself is never read here.
TEST_P(CacheFolderOfEnvironment, FollowsTheXdgRules) {
    const CacheFolderCase& c = GetParam();
    EXPECT_EQ(platform::CacheFolder(c.xdgCacheHome, c.home), fs::path(c.folder));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CacheFolderOfEnvironment,
    ::testing::Values(
        CacheFolderCase{"Set", "/var/cache/u", "/home/u", "/var/cache/u/magnetlinse"},
        CacheFolderCase{"SetWithoutHome", "/var/cache/u", nullptr, "/var/cache/u/magnetlinse"},
        CacheFolderCase{"Unset", nullptr, "/home/u", "/home/u/.cache/magnetlinse"},
        CacheFolderCase{"Empty", "", "/home/u", "/home/u/.cache/magnetlinse"},
        CacheFolderCase{"Relative", "cache", "/home/u", "/home/u/.cache/magnetlinse"}),
    [](const auto& info) { return std::string(info.param.name); });

// With neither value usable as an absolute folder, whether both are unset or both are relative,
// CacheFolder throws instead of returning a path.
TEST(CacheFolder, WithoutAnyFolderIsAnError) {
    EXPECT_THROW(platform::CacheFolder(nullptr, nullptr), base::Error);
    EXPECT_THROW(platform::CacheFolder("relative", "also-relative"), base::Error);
}

// Sets an environment variable for as long as it lives, then restores it.
class ScopedVariable {
public:
    // Keeps the old value only when one is set, so that the destructor can tell a variable to
    // restore from one to unset. The third argument of setenv overwrites any value already there.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Neither home nor .cache exists under the start folder, so EnterCacheFolder must make every
// missing level down to magnetlinse and enter it. The table file daten that LoadLensTable then
// writes must appear there at its full size, and not in the start folder.
TEST(EnterCacheFolder, MakesTheMissingFoldersAndWritesTheTableFileThere) {
    TemporaryWorkingFolder started("magnetlinse-start");
    const fs::path cache = started.path() / "home" / ".cache";
    ScopedVariable xdg("XDG_CACHE_HOME", cache.string());

    platform::EnterCacheFolder();
    LoadLensTable();

    EXPECT_EQ(fs::current_path(), cache / "magnetlinse");
    EXPECT_EQ(fs::file_size(cache / "magnetlinse" / "daten"), lens::kLensTableBytes);
    EXPECT_FALSE(fs::exists(started.path() / "daten"));
}

// The magnetlinse folder is made beforehand, so entering it must succeed without making anything.
TEST(EnterCacheFolder, UsesAnExistingFolder) {
    TemporaryWorkingFolder started("magnetlinse-start");
    fs::create_directories(started.path() / "magnetlinse");
    ScopedVariable xdg("XDG_CACHE_HOME", started.path().string());

    platform::EnterCacheFolder();

    EXPECT_EQ(fs::current_path(), started.path() / "magnetlinse");
}

// A plain file stands where XDG_CACHE_HOME points, so no magnetlinse folder can be made beneath
// it. The German message must name that path, and the working folder must still be the start
// folder afterwards; FAIL fires only if nothing is thrown.
TEST(EnterCacheFolder, ReportsAFolderThatCannotBeMade) {
    TemporaryWorkingFolder started("magnetlinse-start");
    std::ofstream(started.path() / "file") << "not a folder";
    ScopedVariable xdg("XDG_CACHE_HOME", (started.path() / "file").string());

    try {
        platform::EnterCacheFolder();
        FAIL() << "no error";
    } catch (const base::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Der Ordner " + (started.path() / "file" / "magnetlinse").string() +
                      " kann nicht benutzt werden: Das System kann den angegebenen Pfad nicht "
                      "finden");
    }
    EXPECT_EQ(fs::current_path(), started.path());
}

// taken is what TakeOption must return, and left lists the arguments that must remain in order.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    bool taken;
    std::vector<std::string> left;
};

class TakeCacheFolderOption : public ::testing::TestWithParam<OptionCase> {};

// argv points into the local strings and ends in a nullptr, as main's argv does. TakeOption may
// lower argc and shift the later pointers down; the last check makes sure the closing nullptr
// moves along with them.
TEST_P(TakeCacheFolderOption, RemovesItWhereverItStands) {
    std::vector<std::string> arguments = GetParam().arguments;
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());

    EXPECT_EQ(platform::TakeOption(argc, argv.data(), platform::kCacheFolderOption),
              GetParam().taken);

    ASSERT_EQ(argc, static_cast<int>(GetParam().left.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[i], GetParam().left[i]);
    EXPECT_EQ(argv[argc], nullptr);
}

// The option is removed whether it stands first or last. Only the exact word counts, not a prefix
// such as --cache, and argv[0] is never taken even when it spells the option.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, TakeCacheFolderOption,
    ::testing::Values(
        OptionCase{"None", {"magnetlinse"}, false, {"magnetlinse"}},
        OptionCase{"Alone", {"magnetlinse", "--cache-folder"}, true, {"magnetlinse"}},
        OptionCase{"First",
                   {"magnetlinse", "--cache-folder", "-platform", "xcb"},
                   true,
                   {"magnetlinse", "-platform", "xcb"}},
        OptionCase{"Last",
                   {"magnetlinse", "-platform", "xcb", "--cache-folder"},
                   true,
                   {"magnetlinse", "-platform", "xcb"}},
        OptionCase{"OnlyAPrefix", {"magnetlinse", "--cache"}, false, {"magnetlinse", "--cache"}},
        OptionCase{"ProgramName", {"--cache-folder"}, false, {"--cache-folder"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
