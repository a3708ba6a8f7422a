#pragma once
// Started from the desktop menu, the program's current folder is the user's home folder, where
// its table file "daten" does not belong.  The menu entry passes --cache-folder: the program
// then works in a folder of its own under the user's cache folder and writes "daten" there.

#include <filesystem>
#include <string_view>

namespace platform {

inline constexpr std::string_view kCacheFolderOption = "--cache-folder";

// The program's folder under the user's cache folder: $XDG_CACHE_HOME/magnetlinse, or
// $HOME/.cache/magnetlinse where XDG_CACHE_HOME is unset, empty or not an absolute path (as the
// XDG base directory rules say).  Either argument may be null for an unset variable.
std::filesystem::path CacheFolder(const char* xdgCacheHome, const char* home);

// Makes CacheFolder of the environment (and the folders above it) where missing and makes it
// the current folder.  Throws base::Error with the German message when it cannot.
void EnterCacheFolder();

// Removes the option from the command line when it is there; true if it was.
bool TakeOption(int& argc, char** argv, std::string_view option);

}  // namespace platform
