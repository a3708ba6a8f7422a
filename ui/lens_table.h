#pragma once
// The window's lens table and its loading at start-up.

#include "lens/lens_table.h"

// The name of the table file, written to and read from the current folder.
inline constexpr const char* kLensTableFileName = "daten";

// Writes the carried table bytes to "daten" in the current folder (a new file in its place; a
// symbolic link or anything but a regular file there is refused) and reads one 34000-byte
// record back.  Throws base::FileCreateError, base::FileWriteError or base::InOutError.
lens::TLensTable LoadLensTable();
