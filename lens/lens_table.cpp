/*
 * Converts the lens table between its flat little-endian byte layout and TLensTable, maps focal
 * lengths to table rows with range checks, and reads or atomically writes the table file.
 * LensTableFromBytes and LensTableToBytes walk rows, then radii, in the same order, so a table
 * survives the round trip. The file functions wrap these conversions in the base library's error
 * handling.
 */
#include "lens/lens_table.h"

#include <stdexcept>

#include "base/errors.h"
#include "base/file.h"

namespace lens {

namespace {

std::int32_t ReadInt32LE(const std::uint8_t* p) {
    // Byte 0 is the lowest whatever the host's byte order; the cast to signed makes words with the
    // top bit set negative, so bytes ff ff ff ff give -1.
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

void WriteInt32LE(std::int32_t value, std::uint8_t* p) {
    // Shifting the unsigned bit pattern keeps the shifts of negative values well defined.
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

double TableRowOfFocalLength(double focalLength) {
    // The negated range test also throws for NaN.
    if (!(focalLength >= kShortestFocalLength && focalLength <= kLongestFocalLength))
        throw std::invalid_argument("focal length outside 1 .. 10");
    // Focal length 10 gives row 1, and 2.5 gives row 8.5.
    return kLensRows + 1 - focalLength;
}

const TLensRow& TLensTable::row(int index) const {
    // Unlike operator[], this checks the index before use.
    if (index < 1 || index > kLensRows)
        throw std::out_of_range("lens table row out of range: " + std::to_string(index));
    return (*this)[index];
}

TLensTable LensTableFromBytes(std::span<const std::uint8_t> bytes) {
    // Only the exact size is accepted: no header, no trailing bytes.
    if (bytes.size() != kLensTableBytes)
        throw std::invalid_argument("a lens table holds exactly 34000 bytes");
    TLensTable table;
    const std::uint8_t* p = bytes.data();
    // p moves 8 bytes per entry, Radial at p and Tangential at p + 4.
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius, p += 8)
            table[row][radius] = {ReadInt32LE(p), ReadInt32LE(p + 4)};
    return table;
}

std::vector<std::uint8_t> LensTableToBytes(const TLensTable& table) {
    std::vector<std::uint8_t> bytes(kLensTableBytes);
    std::uint8_t* p = bytes.data();
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius, p += 8) {
            WriteInt32LE(table[row][radius].Radial, p);
            WriteInt32LE(table[row][radius].Tangential, p + 4);
        }
    return bytes;
}

TLensTable ReadLensTableFile(const std::string& fileName) {
    base::OpenedFile opened = base::OpenForReading(fileName, base::SymbolicLinks::Refuse);
    if (opened.error != 0) throw base::InOutError::FromErrno(opened.error);
    std::vector<std::uint8_t> record(kLensTableBytes);
    const base::FileDescriptor::Transfer read = opened.file.ReadFully(record);
    if (read.error != 0) throw base::InOutError::FromErrno(read.error);
    // A short file gives kReadBeyondEndOfFile; a longer one is read only as far as its first
    // record.
    if (read.bytes < record.size()) throw base::InOutError(base::kReadBeyondEndOfFile);
    // A failing close also throws, after the data was read.
    if (const int error = opened.file.Close(); error != 0) throw base::InOutError::FromErrno(error);
    return LensTableFromBytes(record);
}

TLensTable WriteAndReadBackTable(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    // A symbolic link planted as the table file must not redirect the write, nor a hard link
    // carry it into another file: a new file takes the name.
    base::WriteFileAtomically(fileName, bytes, base::WriteProtected::Refuse,
                              base::SymbolicLinks::Refuse);
    // The table is read back from the file itself, so the caller gets what the file now holds.
    return ReadLensTableFile(fileName);
}

}  // namespace lens
