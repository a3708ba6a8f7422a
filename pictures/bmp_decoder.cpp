/*
 * Reads Windows bitmap files held in memory. CheckedLayout checks the signature, then ReadLayout
 * parses the header into a BitmapLayout and checks format, size, colour masks, palette bounds and
 * where the pixels start before anything is allocated. Each entry point then picks the
 * uncompressed or the RLE path. Each path has a whole-image form that fills a QImage and a row
 * form that hands one row of colours at a time to a BitmapRowSink. RleDecoder gathers one row of
 * palette indexes at a time for both RLE forms. Every failure throws base::Error through Fail.
 */
#include "pictures/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace pictures {
namespace {

// The info header begins right after this file header, so info-header fields are read at 14 plus
// their offset.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::int64_t kMaxSide = 32768;
// With each side capped at kMaxSide, width × height stays far inside int64.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// A run of RLE data gives at most 255 pixels for 2 bytes; jumps and early ends can leave more
// untouched, so allow a generous factor, but not an unbounded one.
constexpr std::int64_t kMaxRlePixelsPerByte = 256;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

[[noreturn]] void Fail(const base::Message& message) { throw base::Error(message); }

// mask is the channel's bits within the pixel, shift is the position of its lowest bit and bits is
// its width.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

struct BitmapLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::int64_t colorCount = 0;
    ChannelMask red, green, blue;
    std::size_t pixelOffset = 0;
};

// The width × height text used inside the size messages.
base::Message SizeText(std::int64_t width, std::int64_t height) {
    return base::Message(GERMAN_TEXT("platform", "%1 × %2 Pixel"),
                         {base::Literal(width), base::Literal(height)});
}

// 0x03E0 gives shift 5 and bits 5; 0x03E0 >> 5 is 0x1F, which is all ones, so the mask is
// contiguous, and nothing lies above bit 16, so it fits. A zero mask gives bits 0, and the channel
// then reads 0.
ChannelMask MakeMask(std::uint32_t mask, int bitCount) {
    if (mask == 0) return {};
    ChannelMask m{mask, std::countr_zero(mask), std::popcount(mask)};
    // When bits is 32, 1u << 32 would be undefined, so the all-ones value is written out.
    const bool contiguous = (mask >> m.shift) == (m.bits == 32 ? ~0u : (1u << m.bits) - 1);
    // Shifting a 32-bit value by 32 is undefined, so a 32-bit pixel counts as fitting without the
    // test.
    const bool fits = bitCount == 32 || (mask >> bitCount) == 0;
    if (!contiguous || !fits) Fail(GERMAN_TEXT("platform", "Bitmap hat ungültige Farbmasken"));
    return m;
}

std::uint8_t ExpandChannel(std::uint32_t pixel, const ChannelMask& m) {
    if (m.bits == 0) return 0;
    const std::uint32_t value = (pixel & m.mask) >> m.shift;
    // Channels of 8 bits or more keep their top 8 bits.
    if (m.bits >= 8) return static_cast<std::uint8_t>(value >> (m.bits - 8));
    std::uint32_t widened = 0;
    int filled = 0;
    // Narrower channels repeat their bits until at least 8 are filled, then keep the top 8. The
    // 5-bit value 10110 becomes 1011010110 (10 bits), and shifting right by 2 gives 10110101,
    // which is 181.
    while (filled < 8) {
        widened = widened << m.bits | value;
        filled += m.bits;
    }
    return static_cast<std::uint8_t>(widened >> (filled - 8));
}

// The core header has unsigned 16-bit sides and no compression field, so the image is always
// bottom-up and kRgb. Its palette entries are 3 bytes.
void ReadCoreHeader(const ByteReader& in, BitmapLayout& layout) {
    layout.width = in.u16(18);
    layout.height = in.u16(20);
    layout.bitCount = in.u16(24);
    layout.paletteEntrySize = 3;
}

void ReadInfoHeader(const ByteReader& in, std::uint32_t headerSize, BitmapLayout& layout) {
    layout.width = in.i32(18);
    const std::int64_t height = in.i32(22);
    layout.topDown = height < 0;
    // The height is read into int64 so that negating the most negative 32-bit value cannot
    // overflow. A negative width is left for CheckSize to refuse.
    layout.height = height < 0 ? -height : height;
    layout.bitCount = in.u16(28);
    layout.compression = in.u32(30);
    layout.colorCount = in.u32(46);
    if (layout.compression == kBitFields) {
        // The masks follow a 40-byte header and are part of the longer ones.
        if (!in.has(kFileHeaderSize + 40, 12))
            Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: die Farbmasken fehlen"));
        // A 40-byte header is followed by the three masks and then the palette. Longer headers
        // contain the masks, so the palette still starts right after them.
        if (headerSize == 40) layout.paletteOffset += 12;
    }
}

void CheckFormat(const BitmapLayout& layout) {
    const int bits = layout.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Fail(base::Message(
            GERMAN_TEXT("platform", "Bitmap mit %1 Bit pro Pixel wird nicht unterstützt"),
            {base::Literal(bits)}));
    const auto compression = layout.compression;
    if (compression > kBitFields)
        Fail(base::Message(GERMAN_TEXT("platform", "Bitmap-Kompression %1 wird nicht unterstützt"),
                           {base::Literal(compression)}));
    // RLE8 needs 8 bits, RLE4 needs 4 bits and bit fields need 16 or 32 bits; uncompressed data
    // goes with any supported depth.
    const bool matches = compression == kRgb || (compression == kRle8 && bits == 8) ||
                         (compression == kRle4 && bits == 4) ||
                         (compression == kBitFields && (bits == 16 || bits == 32));
    if (!matches)
        Fail(base::Message(GERMAN_TEXT("platform",
                                       "Bitmap ist ungültig: Kompression %1 passt "
                                       "nicht zu %2 Bit pro Pixel"),
                           {base::Literal(compression), base::Literal(bits)}));
}

void CheckSize(const BitmapLayout& layout) {
    if (layout.width <= 0 || layout.height <= 0)
        Fail(base::Message(GERMAN_TEXT("platform", "Bitmap hat eine ungültige Größe (%1)"),
                           {SizeText(layout.width, layout.height)}));
    // The || stops before the product unless both sides are at most kMaxSide, so the product never
    // exceeds 2^30.
    if (layout.width > kMaxSide || layout.height > kMaxSide ||
        layout.width * layout.height > kMaxPixels)
        Fail(base::Message(GERMAN_TEXT("platform", "Bitmap ist zu groß (%1)"),
                           {SizeText(layout.width, layout.height)}));
}

void ReadMasks(const ByteReader& in, BitmapLayout& layout) {
    // The defaults are 5-5-5 for 16 bits and 8-8-8 for 32 bits; bit-field files replace them with
    // the three words after the 40-byte header, whose presence ReadInfoHeader checked.
    std::uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F;
    if (layout.bitCount == 32) red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    if (layout.compression == kBitFields) {
        red = in.u32(kFileHeaderSize + 40);
        green = in.u32(kFileHeaderSize + 44);
        blue = in.u32(kFileHeaderSize + 48);
    }
    layout.red = MakeMask(red, layout.bitCount);
    layout.green = MakeMask(green, layout.bitCount);
    layout.blue = MakeMask(blue, layout.bitCount);
}

BitmapLayout ReadLayout(const ByteReader& in) {
    if (!in.has(kFileHeaderSize, 4))
        Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: der Infoblock fehlt"));
    const std::uint32_t headerSize = in.u32(kFileHeaderSize);
    const bool known = headerSize == 12 || headerSize == 40 || headerSize == 52 ||
                       headerSize == 56 || headerSize == 108 || headerSize == 124;
    if (!known)
        Fail(base::Message(
            GERMAN_TEXT("platform", "Bitmap ist ungültig: unbekannter Infoblock (%1 Bytes)"),
            {base::Literal(headerSize)}));
    // Checks that the whole header is present before any of its fields are read.
    if (!in.has(kFileHeaderSize, headerSize))
        Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: der Infoblock fehlt"));

    BitmapLayout layout;
    // The palette follows the header unless ReadInfoHeader moves it past the masks.
    layout.paletteOffset = kFileHeaderSize + headerSize;
    if (headerSize == 12)
        ReadCoreHeader(in, layout);
    else
        ReadInfoHeader(in, headerSize, layout);
    CheckFormat(layout);
    CheckSize(layout);
    // Masks are read only after CheckFormat, so only 16- and 32-bit layouts carry them.
    if (layout.bitCount == 16 || layout.bitCount == 32) ReadMasks(in, layout);

    layout.pixelOffset = in.u32(10);
    if (layout.bitCount <= 8) {
        const std::int64_t maxColors = std::int64_t{1} << layout.bitCount;
        if (layout.colorCount == 0) layout.colorCount = maxColors;
        // The core header has no colour count; the palette fills the room before the pixels.
        if (headerSize == 12 && layout.pixelOffset >= layout.paletteOffset)
            layout.colorCount =
                std::min<std::int64_t>(maxColors, (layout.pixelOffset - layout.paletteOffset) / 3);
        // Any count above 2^bits is refused, which also keeps paletteBytes small.
        if (layout.colorCount > maxColors)
            Fail(base::Message(
                GERMAN_TEXT("platform", "Bitmap hat eine ungültige Farbtabelle (%1 Farben)"),
                {base::Literal(static_cast<long long>(layout.colorCount))}));
        const std::size_t paletteBytes = layout.colorCount * layout.paletteEntrySize;
        if (!in.has(layout.paletteOffset, paletteBytes))
            Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: die Farbtabelle fehlt"));
    }

    // Pixel data must start after the header and inside the file; this also keeps in.size() −
    // pixelOffset positive in RunLengthData.
    if (layout.pixelOffset < kFileHeaderSize + headerSize || layout.pixelOffset >= in.size())
        Fail(GERMAN_TEXT("platform", "Bitmap ist beschädigt: ungültiger Beginn der Pixeldaten"));
    return layout;
}

QImage NewImage(const BitmapLayout& layout, QImage::Format format) {
    QImage image(static_cast<int>(layout.width), static_cast<int>(layout.height), format);
    // QImage gives a null image when it cannot allocate, and that becomes an error.
    if (image.isNull()) Fail(GERMAN_TEXT("platform", "Zu wenig Arbeitsspeicher für die Bitmap"));
    return image;
}

// The table always has 2^bitCount entries, so any index read from the file is in range. Palette
// entries are stored blue, green, red.
QList<QRgb> ColorTable(const ByteReader& in, const BitmapLayout& layout) {
    QList<QRgb> table(std::size_t{1} << layout.bitCount, qRgb(0, 0, 0));
    for (std::int64_t i = 0; i < layout.colorCount; ++i) {
        const std::size_t at = layout.paletteOffset + i * layout.paletteEntrySize;
        table[i] = qRgb(in.u8(at + 2), in.u8(at + 1), in.u8(at));
    }
    return table;
}

// Stored rows run bottom-up unless the height was negative.
int ImageRow(const BitmapLayout& layout, std::int64_t storedRow) {
    return static_cast<int>(layout.topDown ? storedRow : layout.height - 1 - storedRow);
}

// 1-bit pixels are packed with the highest bit first, so x = 5 is bit 2 of byte 0. 4-bit pixels
// put the even x in the high nibble.
std::uint8_t IndexAt(const std::uint8_t* row, std::int64_t x, int bitCount) {
    switch (bitCount) {
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        default:
            return row[x];
    }
}

std::uint32_t RgbAt(const std::uint8_t* row, std::int64_t x, const BitmapLayout& layout) {
    std::uint32_t pixel = 0;
    if (layout.bitCount == 16) {
        // 16- and 32-bit pixels are little-endian; the masks then pick the channels out.
        pixel = row[2 * x] | row[2 * x + 1] << 8;
    } else {
        const std::uint8_t* p = row + 4 * x;
        pixel = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    return qRgb(ExpandChannel(pixel, layout.red), ExpandChannel(pixel, layout.green),
                ExpandChannel(pixel, layout.blue));
}

// Rows are padded to 4-byte multiples: 3 pixels at 24 bits is 72 bits, and (72 + 31) / 32 · 4
// gives 12 bytes.
std::int64_t Stride(const BitmapLayout& layout) {
    return (layout.width * layout.bitCount + 31) / 32 * 4;
}

void CheckUncompressedData(const ByteReader& in, const BitmapLayout& layout) {
    // One check for all rows lets StoredRow slice without its own checks.
    if (!in.has(layout.pixelOffset, Stride(layout) * layout.height))
        Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: Pixeldaten fehlen"));
}

// r counts stored rows from the start of the pixel data, not picture rows.
const std::uint8_t* StoredRow(const ByteReader& in, const BitmapLayout& layout, std::int64_t r) {
    return in.slice(layout.pixelOffset + r * Stride(layout), Stride(layout)).data();
}

QImage DecodeUncompressed(const ByteReader& in, const BitmapLayout& layout) {
    CheckUncompressedData(in, layout);
    const int bits = layout.bitCount;
    // Up to 8 bits stays indexed with the padded colour table, and 24 bits keeps 3 bytes a pixel.
    const QImage::Format format = bits <= 8    ? QImage::Format_Indexed8
                                  : bits == 24 ? QImage::Format_RGB888
                                               : QImage::Format_RGB32;
    QImage image = NewImage(layout, format);
    if (bits <= 8) image.setColorTable(ColorTable(in, layout));
    for (std::int64_t r = 0; r < layout.height; ++r) {
        const std::uint8_t* src = StoredRow(in, layout, r);
        uchar* dst = image.scanLine(ImageRow(layout, r));
        for (std::int64_t x = 0; x < layout.width; ++x) {
            if (bits <= 8) {
                dst[x] = IndexAt(src, x, bits);
            } else if (bits == 24) {
                // Stored order is blue, green, red; the image wants red, green, blue.
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            } else {
                reinterpret_cast<QRgb*>(dst)[x] = RgbAt(src, x, layout);
            }
        }
    }
    return image;
}

void DecodeUncompressedRows(const ByteReader& in, const BitmapLayout& layout,
                            const BitmapRowSink& sink) {
    CheckUncompressedData(in, layout);
    const int bits = layout.bitCount;
    const QList<QRgb> table = bits <= 8 ? ColorTable(in, layout) : QList<QRgb>();
    // One buffer is reused for every row, so its contents change once the sink returns.
    std::vector<QRgb> colours(static_cast<std::size_t>(layout.width));
    for (std::int64_t r = 0; r < layout.height; ++r) {
        const std::uint8_t* src = StoredRow(in, layout, r);
        for (std::int64_t x = 0; x < layout.width; ++x) {
            if (bits <= 8)
                colours[x] = table[IndexAt(src, x, bits)];
            else if (bits == 24)
                colours[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            else
                colours[x] = RgbAt(src, x, layout);
        }
        sink(ImageRow(layout, r), colours);
    }
}

// Told each stored row of colour indexes once, bottom-up as stored (0 first).
using IndexRowSink = std::function<void(std::int64_t storedRow, const std::uint8_t* indexes)>;

// Runs of RLE8 and RLE4 data, gathered a row at a time.  Pixels past the right edge are
// dropped, pixels no run reaches are index 0; the data ends at the end-of-bitmap mark, after
// the last row, or where the bytes end.
class RleDecoder {
public:
    // gathered_ starts as width zeros, so pixels no run reaches are index 0.
    RleDecoder(Bytes data, const BitmapLayout& layout, IndexRowSink sink)
        : data_(data),
          layout_(layout),
          sink_(std::move(sink)),
          nibbles_(layout.bitCount == 4),
          gathered_(static_cast<std::size_t>(layout.width), 0) {}

    // After Decode stops for any reason, the remaining rows are handed on, so each stored row 0 ..
    // height − 1 reaches the sink exactly once.
    void Run() {
        Decode();
        FinishRowsUpTo(layout_.height);
    }

private:
    // Reads (count, value) pairs. A count above 0 repeats value count times. A count of 0 is an
    // escape: value 0 ends the line, 1 ends the bitmap, 2 is a jump and 3 or more starts an
    // absolute run. A trailing odd byte is ignored.
    void Decode() {
        while (row_ < layout_.height && pos_ + 2 <= data_.size()) {
            const std::uint8_t count = data_[pos_];
            const std::uint8_t value = data_[pos_ + 1];
            pos_ += 2;
            if (count > 0) {
                // In RLE4 a run alternates the high and low nibble of value.
                for (int i = 0; i < count; ++i) Put(nibbles_ ? Nibble(value, i) : value);
            } else if (value == 0) {
                x_ = 0;
                // The loop only runs while row_ < height, so row_ + 1 never passes the height.
                FinishRowsUpTo(row_ + 1);
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                Jump();
            } else {
                CopyAbsolute(value);
            }
        }
    }

    // Even positions take the high nibble.
    static std::uint8_t Nibble(std::uint8_t byte, int i) {
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }

    void Put(std::uint8_t index) {
        // Pixels past the width are dropped but still advance x_, so later pixels in the row stay
        // dropped.
        if (x_ < layout_.width) gathered_[x_] = index;
        ++x_;
    }

    // The next two bytes move right and down; x_ keeps its column across rows. The rows passed
    // over are handed on as gathered, and the downward move is clamped so no row beyond the
    // picture is reached.
    void Jump() {
        Need(2);
        x_ += data_[pos_];
        FinishRowsUpTo(std::min(row_ + data_[pos_ + 1], layout_.height));
        pos_ += 2;
    }

    // Hands on the row being gathered and every row before next that no run reached.
    void FinishRowsUpTo(std::int64_t next) {
        for (; row_ < next; ++row_) {
            sink_(row_, gathered_.data());
            std::fill(gathered_.begin(), gathered_.end(), std::uint8_t{0});
        }
    }

    void CopyAbsolute(int count) {
        // In RLE4, 5 pixels take (5 + 1) / 2 = 3 bytes.
        const std::size_t bytes = nibbles_ ? (count + 1) / 2 : count;
        Need(bytes);
        for (int i = 0; i < count; ++i)
            Put(nibbles_ ? Nibble(data_[pos_ + i / 2], i) : data_[pos_ + i]);
        // Absolute runs are padded to an even byte count: 3 bytes advance pos_ by 4.
        pos_ += (bytes + 1) & ~std::size_t{1};
    }

    void Need(std::size_t bytes) const {
        // Written as a subtraction so it cannot overflow; the callers run only after Decode's loop
        // has checked pos_ + 2 against the size.
        if (bytes > data_.size() - pos_)
            Fail(GERMAN_TEXT("platform",
                             "Bitmap ist beschädigt: die komprimierten Pixeldaten brechen ab"));
    }

    Bytes data_;
    // This is a reference, so the layout must outlive the decoder; both callers use the decoder as
    // a temporary.
    const BitmapLayout& layout_;
    IndexRowSink sink_;
    const bool nibbles_;
    std::vector<std::uint8_t> gathered_;  // the row being gathered
    std::size_t pos_ = 0;
    std::int64_t x_ = 0;
    std::int64_t row_ = 0;
};

Bytes RunLengthData(const ByteReader& in, const BitmapLayout& layout) {
    const Bytes data = in.slice(layout.pixelOffset, in.size() - layout.pixelOffset);
    // Refuses more than 256 pixels per byte of data, so 1000 bytes allow at most 256,000 pixels
    // and the allocation stays bounded by the file size.
    if (layout.width * layout.height >
        kMaxRlePixelsPerByte * static_cast<std::int64_t>(data.size()))
        Fail(GERMAN_TEXT("platform", "Bitmap ist unvollständig: Pixeldaten fehlen"));
    return data;
}

QImage DecodeRunLength(const ByteReader& in, const BitmapLayout& layout) {
    const Bytes data = RunLengthData(in, layout);
    QImage image = NewImage(layout, QImage::Format_Indexed8);
    image.setColorTable(ColorTable(in, layout));
    const auto width = static_cast<std::size_t>(layout.width);
    RleDecoder(data, layout, [&](std::int64_t storedRow, const std::uint8_t* indexes) {
        // Each row of indexes goes straight into its scanline, flipped by ImageRow.
        std::copy_n(indexes, width, image.scanLine(ImageRow(layout, storedRow)));
    }).Run();
    return image;
}

void DecodeRunLengthRows(const ByteReader& in, const BitmapLayout& layout,
                         const BitmapRowSink& sink) {
    const Bytes data = RunLengthData(in, layout);
    const QList<QRgb> table = ColorTable(in, layout);
    std::vector<QRgb> colours(static_cast<std::size_t>(layout.width));
    RleDecoder(data, layout, [&](std::int64_t storedRow, const std::uint8_t* indexes) {
        // Indexes are at most 255, and the table has 256 entries for RLE8 and 16 for RLE4; 4-bit
        // indexes never exceed 15.
        for (std::size_t x = 0; x < colours.size(); ++x) colours[x] = table[indexes[x]];
        sink(ImageRow(layout, storedRow), colours);
    }).Run();
}

BitmapLayout CheckedLayout(Bytes file) {
    // The file header must be present before its signature and pixel offset are read.
    if (file.size() < kFileHeaderSize) Fail(GERMAN_TEXT("platform", "Stream-Lesefehler"));
    const ByteReader in(file);
    if (in.u16(0) != 0x4D42) Fail(GERMAN_TEXT("platform", "Bitmap ist ungültig"));
    return ReadLayout(in);
}

}  // namespace

QImage DecodeBitmap(Bytes file) {
    // An empty file gives a null image instead of an error.
    if (file.empty()) return {};
    const BitmapLayout layout = CheckedLayout(file);
    const ByteReader in(file);
    if (layout.compression == kRle8 || layout.compression == kRle4)
        return DecodeRunLength(in, layout);
    return DecodeUncompressed(in, layout);
}

// Runs every layout check but reads no pixel data.
QSize BitmapSize(Bytes file) {
    if (file.empty()) return {0, 0};
    const BitmapLayout layout = CheckedLayout(file);
    return {static_cast<int>(layout.width), static_cast<int>(layout.height)};
}

void DecodeBitmapRows(Bytes file, const BitmapRowSink& sink) {
    // An empty file reaches the sink with no rows.
    if (file.empty()) return;
    const BitmapLayout layout = CheckedLayout(file);
    const ByteReader in(file);
    if (layout.compression == kRle8 || layout.compression == kRle4)
        return DecodeRunLengthRows(in, layout, sink);
    DecodeUncompressedRows(in, layout, sink);
}

}  // namespace pictures
