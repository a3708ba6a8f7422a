#pragma once
// The program-wide lens table and its loading at start-up.

#include "lens/lens_table.h"

// The name of the table file, written to and read from the current folder.
inline constexpr const char* kLensTableFileName = "daten";

// The one program-wide table, all zero until LoadLensTable has run, never changed afterwards.
extern lens::TLensTable LensTable;

// Writes the carried table bytes to "daten" in the current folder (created or emptied; a
// symbolic link or anything but a regular file there is refused) and reads one 34000-byte
// record back into LensTable.  Throws base::FileCreateError or base::InOutError.
void LoadLensTable();
