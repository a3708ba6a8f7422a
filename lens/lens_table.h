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

namespace lens {

struct TLensEntry {
    std::int32_t Radial = 0;      // along the pixel's (transposed) direction from the view centre
    std::int32_t Tangential = 0;  // at right angles to it: the turning of the image
    friend bool operator==(const TLensEntry&, const TLensEntry&) = default;
};

inline constexpr int kLensRows = 10;
inline constexpr int kLensRadii = 425;
inline constexpr std::size_t kLensTableBytes = kLensRows * kLensRadii * 8;  // 34000

inline constexpr int kShortestFocalLength = 1;
inline constexpr int kLongestFocalLength = 10;

// The table row of a focal length as the user sets it, 11 - f: the shorter the focal length,
// the stronger the lens and the higher the row; fractional between the whole focal lengths.
// Throws std::invalid_argument for a focal length outside 1 .. 10.
double TableRowOfFocalLength(double focalLength);

struct TLensRow {
    std::array<TLensEntry, kLensRadii> entries{};
    TLensEntry& operator[](int radius) { return entries[radius - 1]; }
    const TLensEntry& operator[](int radius) const { return entries[radius - 1]; }
    friend bool operator==(const TLensRow&, const TLensRow&) = default;
};

struct TLensTable {
    std::array<TLensRow, kLensRows> rows{};
    TLensRow& operator[](int row) { return rows[row - 1]; }
    const TLensRow& operator[](int row) const { return rows[row - 1]; }
    // Row 1..10; throws std::out_of_range for any other index.
    const TLensRow& row(int index) const;
    friend bool operator==(const TLensTable&, const TLensTable&) = default;
};

// The file layout: row by row, radius by radius, Radial then Tangential, each a signed
// 32-bit little-endian integer; no header.  bytes must hold exactly kLensTableBytes.
TLensTable LensTableFromBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> LensTableToBytes(const TLensTable& table);

// Writes bytes to the table file fileName as base::WriteFileAtomically does, a new file put in
// its place (other hard links of the old one keep their content; a symbolic link, a
// write-protected file or anything but a regular file there is refused and left untouched),
// and reads one record of kLensTableBytes back from it.  Throws base::FileCreateError,
// base::FileWriteError or base::InOutError.
TLensTable WriteAndReadBackTable(std::span<const std::uint8_t> bytes, const std::string& fileName);

// Reads one record of kLensTableBytes bytes from the start of the table file fileName, which
// is not followed if it is a symbolic link; a shorter file gives base::InOutError "Versuch
// hinter dem Dateiende zu lesen".
TLensTable ReadLensTableFile(const std::string& fileName);

}  // namespace lens
