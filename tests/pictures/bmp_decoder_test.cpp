/*
 * Checks DecodeBitmap on files built by BitmapFile from Bitmap descriptions. One parameterised
 * table holds stored variants and checks the decoded format, size and pixels, read row by row from
 * the top. A second table holds damaged or unsupported files and checks the German message each
 * one throws. Every helper returns a changed copy, so cases are built by nesting, for example
 * TopDown(Paletted(...)) or WithHeader(Paletted(...), 124).
 */
#include "pictures/bmp_decoder.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "test_files.h"
#include "test_support.h"

namespace {

using test_files::Bitmap;
using test_files::BitmapFile;
using test_files::ByteVector;
using test_files::PaddedRows;

// Expected pixels carry an opaque alpha byte, while palette entries are stored as 0xRRGGBB; the
// palette order makes index 0 black, 1 white, 2 red and 3 blue.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
               kBlue = 0xFF0000FF;
const std::vector<std::uint32_t> kFourColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF};

QImage Decode(const ByteVector& file) { return pictures::DecodeBitmap(file); }

// Collects pixels in the same order as DecodeCase::expected: the top row first, left to right.
std::vector<QRgb> Pixels(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
    return pixels;
}

struct DecodeCase {
    const char* name;
    Bitmap bitmap;
    QImage::Format format;
    std::vector<QRgb> expected;  // row by row from the top, 2 × 2 unless the bitmap says other
};
// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// The palette is cut to min(4, 2^bitCount) entries, so 1-bit files get black and white only, while
// 8-bit files get four entries and index 200 falls beyond them; in OneBit the lower stored row
// 0b01000000 decodes to black, white and the upper row 0b10000000 to white, black, which gives
// kWhite, kBlack, kBlack, kWhite from the top.
Bitmap Paletted(int bitCount, std::vector<ByteVector> storedRows) {
    Bitmap b;
    b.bitCount = bitCount;
    b.palette = kFourColours;
    b.palette.resize(std::min<std::size_t>(4, std::size_t{1} << bitCount));
    b.pixels = PaddedRows(storedRows);
    return b;
}

Bitmap WithHeader(Bitmap b, std::uint32_t headerSize) {
    b.headerSize = headerSize;
    return b;
}

// A negative height makes the rows run top-down, so the same stored rows come out in the opposite
// order, which puts red and blue first in the TopDown case.
Bitmap TopDown(Bitmap b) {
    b.height = -b.height;
    return b;
}

// A 4 × 3 picture whose pixel bytes are the compressed stream as given: compression 1 is RLE8 and
// 2 is RLE4.
Bitmap Compressed(int bitCount, std::uint32_t compression, ByteVector data) {
    Bitmap b;
    b.width = 4;
    b.height = 3;
    b.bitCount = bitCount;
    b.compression = compression;
    b.palette = kFourColours;
    b.pixels = std::move(data);
    return b;
}

// Masks turn on compression 3, bit fields; without masks, 16-bit pixels decode as 5-5-5, as the
// SixteenBit555 case shows.
Bitmap TrueColour(int bitCount, std::vector<ByteVector> storedRows,
                  std::vector<std::uint32_t> masks = {}) {
    Bitmap b;
    b.bitCount = bitCount;
    b.masks = masks;
    b.compression = masks.empty() ? 0 : 3;
    b.pixels = PaddedRows(storedRows);
    return b;
}

// Stored rows run bottom-up: the first row given is the picture's lower row.
const std::vector<DecodeCase> kDecodeCases = {
    {"OneBit",
     Paletted(1, {{0b01000000}, {0b10000000}}),
     QImage::Format_Indexed8,
     {kWhite, kBlack, kBlack, kWhite}},
    {"FourBit",
     Paletted(4, {{0x23}, {0x10}}),
     QImage::Format_Indexed8,
     {kWhite, kBlack, kRed, kBlue}},
    {"EightBit",
     Paletted(8, {{2, 3}, {0, 1}}),
     QImage::Format_Indexed8,
     {kBlack, kWhite, kRed, kBlue}},
    {"EightBitIndexBeyondPaletteIsBlack",
     Paletted(8, {{200, 3}, {0, 1}}),
     QImage::Format_Indexed8,
     {kBlack, kWhite, kBlack, kBlue}},
    {"TopDown",
     TopDown(Paletted(8, {{2, 3}, {0, 1}})),
     QImage::Format_Indexed8,
     {kRed, kBlue, kBlack, kWhite}},
    {"CoreHeader",
     WithHeader(Paletted(8, {{2, 3}, {0, 1}}), 12),
     QImage::Format_Indexed8,
     {kBlack, kWhite, kRed, kBlue}},
    {"V4Header",
     WithHeader(Paletted(8, {{2, 3}, {0, 1}}), 108),
     QImage::Format_Indexed8,
     {kBlack, kWhite, kRed, kBlue}},
    {"V5Header",
     WithHeader(Paletted(8, {{2, 3}, {0, 1}}), 124),
     QImage::Format_Indexed8,
     {kBlack, kWhite, kRed, kBlue}},
    // 5-5-5: 0x7C00 red, 0x7FFF white, 0x0001 the least blue (1 -> 8), 0x03E0 green.
    {"SixteenBit555",
     TrueColour(16, {{0x00, 0x7C, 0xFF, 0x7F}, {0x01, 0x00, 0xE0, 0x03}}),
     QImage::Format_RGB32,
     {0xFF000008, kGreen, kRed, kWhite}},
    // 5-6-5: 0xF800 red, 0x07E0 green, 0x0020 the least green (1 -> 4), 0x001F blue.
    {"SixteenBit565",
     TrueColour(16, {{0x00, 0xF8, 0xE0, 0x07}, {0x20, 0x00, 0x1F, 0x00}}, {0xF800, 0x07E0, 0x001F}),
     QImage::Format_RGB32,
     {0xFF000400, kBlue, kRed, kGreen}},
    {"TwentyFourBit",
     TrueColour(24, {{0, 0, 255, 255, 0, 0}, {0, 255, 0, 1, 2, 3}}),
     QImage::Format_RGB888,
     {kGreen, 0xFF030201, kRed, kBlue}},
    {"ThirtyTwoBit",
     TrueColour(32, {{0, 0, 255, 9, 255, 0, 0, 9}, {0, 255, 0, 0, 1, 2, 3, 0}}),
     QImage::Format_RGB32,
     {kGreen, 0xFF030201, kRed, kBlue}},
    {"ThirtyTwoBitFields",
     TrueColour(32, {{0, 0, 0, 255, 0, 0, 255, 0}, {0, 255, 0, 0, 255, 0, 0, 0}},
                {0xFF000000, 0x00FF0000, 0x0000FF00}),
     QImage::Format_RGB32,
     {kBlue, kBlack, kRed, kGreen}},
    // RLE8, 4 × 3: bottom row run of 3 reds then end of line; middle row absolute 1,2,3 then
    // end of line; top row jump right by 2, one blue, end of bitmap.
    {"Rle8",
     Compressed(8, 1, {3, 2, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1}),
     QImage::Format_Indexed8,
     {kBlack, kBlack, kBlue, kBlack, kWhite, kRed, kBlue, kBlack, kRed, kRed, kRed, kBlack}},
    // RLE4, 4 × 3: bottom row run of 4 alternating 2,1; middle row absolute 3,2,1; top row
    // jump right by 1, one 3, end of bitmap.
    {"Rle4",
     Compressed(4, 2, {4, 0x21, 0, 0, 0, 3, 0x32, 0x10, 0, 0, 0, 2, 1, 0, 1, 0x30, 0, 1}),
     QImage::Format_Indexed8,
     {kBlack, kBlue, kBlack, kBlack, kBlue, kRed, kWhite, kBlack, kRed, kWhite, kRed, kWhite}},
};

// Height is compared with abs(height), because a top-down file's negative height must still give a
// picture of positive height.
class DecodeVariant : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeVariant, GivesTheStoredPixels) {
    const DecodeCase& c = GetParam();
    const QImage image = Decode(BitmapFile(c.bitmap));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), c.format);
    EXPECT_EQ(image.width(), c.bitmap.width);
    EXPECT_EQ(image.height(), std::abs(c.bitmap.height));
    EXPECT_EQ(Pixels(image), c.expected);
}

// Each test is named after its case, so a failure shows which variant broke.
INSTANTIATE_TEST_SUITE_P(Bitmap, DecodeVariant, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 4-bit file with four palette entries still gets 16 table entries; those beyond the palette are
// black.
TEST(DecodeBitmap, PaletteBecomesTheColourTable) {
    const QImage image = Decode(BitmapFile(Paletted(4, {{0x23}, {0x10}})));
    ASSERT_EQ(image.colorCount(), 16);
    EXPECT_EQ(image.color(2), kRed);
    EXPECT_EQ(image.color(15), kBlack);
}

// Zero bytes give a null picture without throwing, while a single byte is already a read error
// (see OneByte).
TEST(DecodeBitmap, EmptyFileIsAnEmptyPicture) { EXPECT_TRUE(Decode({}).isNull()); }

struct FailureCase {
    const char* name;
    ByteVector file;
    std::string message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Overwrites bytes at a fixed offset: 0 is the "BM" signature, 10 the pixel data offset, 14 the
// info header size, 18 and 22 width and height, and 30 the compression.
ByteVector Changed(ByteVector file, std::size_t at, std::vector<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + at);
    return file;
}

ByteVector Truncated(ByteVector file, std::size_t size) {
    file.resize(size);
    return file;
}

// Only the header fields change; the pixel data stays that of a 2 × 2 picture, so 4000 × 4000
// passes the size checks but runs out of data.
ByteVector Sized(std::int32_t width, std::int32_t height, int bitCount = 8) {
    Bitmap b = Paletted(8, {{2, 3}, {0, 1}});
    b.width = width;
    b.height = height;
    b.bitCount = bitCount;
    return BitmapFile(b);
}

const ByteVector kGood = BitmapFile(Paletted(8, {{2, 3}, {0, 1}}));

Bitmap WithColorsUsed(Bitmap b, std::uint32_t count) {
    b.colorsUsed = count;
    return b;
}

// In Rle8AbsurdSize, bytes 0, 0x10, 0, 0 at offset 18 make the width 0x1000 = 4096, and the next
// two bytes make the height 4096, for a stream of only two bytes; AbsurdHeight shows that
// INT32_MIN is reported by its magnitude 2147483648.
const std::vector<FailureCase> kFailureCases = {
    {"OneByte", {'B'}, "Stream-Lesefehler"},
    {"ThirteenBytes", Truncated(kGood, 13), "Stream-Lesefehler"},
    {"NoFileHeader", Changed(kGood, 0, {'P', 'K'}), "Bitmap ist ungültig"},
    {"NoInfoHeader", Truncated(kGood, 14), "Bitmap ist unvollständig: der Infoblock fehlt"},
    {"ShortInfoHeader", Truncated(kGood, 40), "Bitmap ist unvollständig: der Infoblock fehlt"},
    {"UnknownInfoHeader", Changed(kGood, 14, {41}),
     "Bitmap ist ungültig: unbekannter Infoblock (41 Bytes)"},
    {"TruncatedPixels", Truncated(kGood, kGood.size() - 1),
     "Bitmap ist unvollständig: Pixeldaten fehlen"},
    {"MissingPalette", Truncated(kGood, 60), "Bitmap ist unvollständig: die Farbtabelle fehlt"},
    {"ZeroWidth", Sized(0, 2), "Bitmap hat eine ungültige Größe (0 × 2 Pixel)"},
    {"NegativeWidth", Sized(-5, 2), "Bitmap hat eine ungültige Größe (-5 × 2 Pixel)"},
    {"AbsurdWidth", Sized(1000000, 1), "Bitmap ist zu groß (1000000 × 1 Pixel)"},
    {"AbsurdHeight", Sized(1, INT32_MIN), "Bitmap ist zu groß (1 × 2147483648 Pixel)"},
    {"AbsurdArea", Sized(30000, 30000), "Bitmap ist zu groß (30000 × 30000 Pixel)"},
    {"LargerThanItsData", Sized(4000, 4000), "Bitmap ist unvollständig: Pixeldaten fehlen"},
    {"AbsurdOffset", Changed(kGood, 10, {0xFF, 0xFF, 0xFF, 0x7F}),
     "Bitmap ist beschädigt: ungültiger Beginn der Pixeldaten"},
    {"OffsetInsideHeader", Changed(kGood, 10, {20, 0, 0, 0}),
     "Bitmap ist beschädigt: ungültiger Beginn der Pixeldaten"},
    {"TooManyColours", BitmapFile(WithColorsUsed(Paletted(4, {{0}, {0}}), 17)),
     "Bitmap hat eine ungültige Farbtabelle (17 Farben)"},
    {"TwoBitsPerPixel", Sized(2, 2, 2), "Bitmap mit 2 Bit pro Pixel wird nicht unterstützt"},
    {"JpegCompression", Changed(kGood, 30, {4}), "Bitmap-Kompression 4 wird nicht unterstützt"},
    {"Rle8WithFourBits", Changed(kGood, 30, {2}),
     "Bitmap ist ungültig: Kompression 2 passt nicht zu 8 Bit pro Pixel"},
    {"ScatteredMask", BitmapFile(TrueColour(16, {{0, 0}, {0, 0}}, {0x5000, 0x03E0, 0x001F})),
     "Bitmap hat ungültige Farbmasken"},
    {"MaskWiderThanPixel", BitmapFile(TrueColour(16, {{0, 0}, {0, 0}}, {0xF0000, 0x03E0, 0x1F})),
     "Bitmap hat ungültige Farbmasken"},
    {"Rle8AbsoluteRunCut", BitmapFile(Compressed(8, 1, {0, 200, 1, 2, 3})),
     "Bitmap ist beschädigt: die komprimierten Pixeldaten brechen ab"},
    {"Rle8AbsurdSize", Changed(BitmapFile(Compressed(8, 1, {0, 1})), 18, {0, 0x10, 0, 0, 0, 0x10}),
     "Bitmap ist unvollständig: Pixeldaten fehlen"},
};

class DecodeFailure : public testing::TestWithParam<FailureCase> {};

// MessageOf catches the thrown base::Error and returns its message for comparison.
TEST_P(DecodeFailure, ThrowsItsMessage) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(MessageOf<base::Error>([&] { Decode(c.file); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, DecodeFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
