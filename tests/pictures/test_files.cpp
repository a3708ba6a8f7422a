/*
 * Builds BMP files as bytes for the tests. PutU16 and PutU32 append little-endian numbers;
 * BitmapFile works out the pixel offset first, because the file header must hold the file size and
 * that offset, then writes the file header, the core or longer info header, any masks and the
 * palette, and appends the caller's pixel bytes unchanged. PaddedRows pads each row to whole
 * 32-bit words, and WriteFile puts the bytes on disk.
 */
#include "test_files.h"

#include <QFile>

namespace test_files {

// Low byte first, and bits above 16 are dropped: 0x1234 becomes 34 12.
void PutU16(ByteVector& out, std::uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

// Low half first, so 0x11223344 becomes 44 33 22 11.
void PutU32(ByteVector& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

ByteVector BitmapFile(const Bitmap& b) {
    // A 12-byte core header has 16-bit width and height fields and 3-byte palette entries.
    const bool core = b.headerSize == 12;
    // After a 40-byte header the masks follow as a separate 12-byte block; with a longer header
    // they are written inside it.
    const bool masksAfterHeader = b.headerSize == 40 && !b.masks.empty();
    const std::size_t paletteBytes = b.palette.size() * (core ? 3 : 4);
    // For example a 40-byte header without masks and with 256 colours gives 14 + 40 + 1024 = 1078.
    const std::size_t offset = 14 + b.headerSize + (masksAfterHeader ? 12 : 0) + paletteBytes;

    ByteVector out{'B', 'M'};
    PutU32(out, static_cast<std::uint32_t>(offset + b.pixels.size()));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(offset));
    PutU32(out, b.headerSize);
    if (core) {
        // A negative height such as -2 converts to 0xFFFFFFFE and keeps its low half 0xFFFE, which
        // is -2 as a 16-bit number.
        PutU16(out, b.width);
        PutU16(out, b.height);
        PutU16(out, 1);
        PutU16(out, b.bitCount);
    } else {
        PutU32(out, b.width);
        PutU32(out, b.height);
        PutU16(out, 1);
        PutU16(out, b.bitCount);
        PutU32(out, b.compression);
        PutU32(out, static_cast<std::uint32_t>(b.pixels.size()));
        // Horizontal and then vertical resolution in pixels per metre.
        PutU32(out, 2835);
        PutU32(out, 2835);
        // colorsUsed 0 stands for the palette's own size.
        PutU32(out, b.colorsUsed ? b.colorsUsed : static_cast<std::uint32_t>(b.palette.size()));
        PutU32(out, 0);
        std::vector<std::uint32_t> masks = b.masks;
        // Missing masks are filled with zeros, so exactly three are written.
        masks.resize(3);
        if (b.headerSize > 40 || masksAfterHeader)
            for (std::uint32_t m : masks) PutU32(out, m);
        // Zero-fills the rest of a longer header up to its declared size; a 108-byte header, for
        // example, stops at byte 66 after its masks and is filled up to 122.
        out.resize(14 + b.headerSize + (masksAfterHeader ? 12 : 0), 0);
    }
    // 0xRRGGBB is stored blue, green, red, plus a zero byte unless the header is a core header.
    for (std::uint32_t c : b.palette) {
        out.push_back(c & 0xFF);
        out.push_back((c >> 8) & 0xFF);
        out.push_back((c >> 16) & 0xFF);
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), b.pixels.begin(), b.pixels.end());
    return out;
}

ByteVector PaddedRows(const std::vector<ByteVector>& rows) {
    ByteVector out;
    for (const ByteVector& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        // Every earlier row already ends on a multiple of 4, so each row is padded by itself: rows
        // of 3 bytes take 4 each, and a 4-byte row gets nothing.
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    return out;
}

QString WriteFile(const QString& path, const ByteVector& bytes) {
    QFile file(path);
    // Truncate empties a file that already exists before the bytes go in.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

}  // namespace test_files
