#pragma once
// Small picture files built in the tests: bitmaps of every variant, metafiles, and helpers to
// write them to a temporary folder.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace test_files {

using ByteVector = std::vector<std::uint8_t>;

void PutU16(ByteVector& out, std::uint32_t value);
void PutU32(ByteVector& out, std::uint32_t value);

// A bitmap file.  pixels holds the stored rows exactly as they go into the file (with their
// padding); the writer adds the file header, the info header, masks and palette.
struct Bitmap {
    std::int32_t width = 2;
    std::int32_t height = 2;  // negative: top-down
    int bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;       // 12, 40, 108 or 124
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::uint32_t colorsUsed = 0;        // 0: palette.size()
    std::vector<std::uint32_t> masks;    // red, green, blue, for bit fields
    ByteVector pixels;
};
ByteVector BitmapFile(const Bitmap& bitmap);

// Rows padded to whole 32-bit words.
ByteVector PaddedRows(const std::vector<ByteVector>& rows);

// Writes bytes to a file and returns its path.
QString WriteFile(const QString& path, const ByteVector& bytes);

}  // namespace test_files
