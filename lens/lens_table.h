#pragma once
// The lens table: for each of ten focal settings (rows 1..10) and each whole-pixel view radius
// (1..425), the displacement of the seen source point from the lens centre.  Row 1 is the
// weakest lens (focal length 10), row 10 the strongest (focal length 1).  Indices are 1-based.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TLensEntry {
    std::int32_t Radial = 0;      // along the pixel's (transposed) direction from the view centre
    std::int32_t Tangential = 0;  // at right angles to it: the turning of the image
    friend bool operator==(const TLensEntry&, const TLensEntry&) = default;
};

inline constexpr int kLensRows = 10;
inline constexpr int kLensRadii = 425;
inline constexpr std::size_t kLensTableBytes = kLensRows * kLensRadii * 8;  // 34000

struct TLensRow {
    std::array<TLensEntry, kLensRadii> entries{};
    TLensEntry& operator[](int radius) { return entries[radius - 1]; }
    const TLensEntry& operator[](int radius) const { return entries[radius - 1]; }
};

struct TLensTable {
    std::array<TLensRow, kLensRows> rows{};
    TLensRow& operator[](int row) { return rows[row - 1]; }
    const TLensRow& operator[](int row) const { return rows[row - 1]; }
    friend bool operator==(const TLensTable& a, const TLensTable& b) {
        for (int row = 1; row <= kLensRows; ++row)
            if (a[row].entries != b[row].entries) return false;
        return true;
    }
};

// The file layout: row by row, radius by radius, Radial then Tangential, each a signed
// 32-bit little-endian integer; no header.  bytes must hold exactly kLensTableBytes.
TLensTable LensTableFromBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> LensTableToBytes(const TLensTable& table);

// The name of the table file written to and read from the current folder.
inline constexpr const char* kLensTableFileName = "daten";

// The one program-wide table, all zero until LoadLensTable has run.
extern TLensTable LensTable;

// Writes the carried table bytes to "daten" in the current folder (created or emptied; a
// symbolic link there is refused) and reads one 34000-byte record back into LensTable.
// Throws platform::FileCreateError or platform::InOutError.
void LoadLensTable();

// The same steps with other bytes and another file; LoadLensTable uses it.
void LoadLensTableVia(std::span<const std::uint8_t> carriedBytes, const std::string& fileName,
                      TLensTable& into);

// Reads one record of kLensTableBytes bytes from the start of a table file; a shorter file
// gives platform::InOutError "Versuch hinter dem Dateiende zu lesen".
TLensTable ReadLensTableFile(const std::string& fileName);
