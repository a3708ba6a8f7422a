/*
 * Builds minimal WMF and EMF files byte by byte and checks how DrawMetafile sizes and paints them.
 * WmfRecord and EmfRecord append one record each; Wmf writes the optional placeable header and the
 * standard header; WmfRectangle and Emf add brush, pen and rectangle records. The size comes from
 * the placeable header's units per inch, from a window extent, from the bounds of the shapes, or
 * from the EMF bounds. Files that are empty, cut short, too large or without a size must throw
 * their exact German messages.
 */
#include "platform/metafile_reader.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "test_files.h"

namespace {

using test_files::ByteVector;
using test_files::PutU16;
using test_files::PutU32;

// WMF records: size in 16-bit words, function, parameters.
void WmfRecord(ByteVector& out, std::uint16_t function, std::vector<std::uint16_t> params) {
    // Three words for the 32-bit size and the function, then one per parameter: a select record
    // with one parameter is 4 words long.
    PutU32(out, static_cast<std::uint32_t>(3 + params.size()));
    PutU16(out, function);
    for (std::uint16_t p : params) PutU16(out, p);
}

ByteVector Wmf(bool placeable, std::int16_t right, std::int16_t bottom, std::uint16_t inch) {
    ByteVector out;
    // The placeable header is 22 bytes: key, a zero handle, left and top 0, right, bottom, units
    // per inch, a zero reserved field and a zero checksum.
    if (placeable) {
        PutU32(out, 0x9AC6CDD7);
        for (int v : {0, 0, 0, int(right), int(bottom), int(inch)}) PutU16(out, v);
        PutU32(out, 0);
        PutU16(out, 0);
    }
    // Standard 18-byte header: type 1, header size of 9 words, version 0x300, file size 0, then
    // the object count, a zero largest record and a zero parameter count.
    for (std::uint16_t v : {1, 9, 0x300}) PutU16(out, v);
    PutU32(out, 0);
    PutU16(out, 2);  // objects
    PutU32(out, 0);
    PutU16(out, 0);
    return out;
}

// A red brush and a blue pen; then a rectangle over the whole window.
ByteVector WmfRectangle(ByteVector out, std::int16_t right, std::int16_t bottom) {
    WmfRecord(out, 0x02FC, {0, 0x00FF, 0, 0});     // brush: solid, red
    WmfRecord(out, 0x012D, {0});                   // select it
    WmfRecord(out, 0x02FA, {0, 1, 0, 0, 0x00FF});  // pen: solid, blue (COLORREF 0x00FF0000)
    WmfRecord(out, 0x012D, {1});
    // WMF rectangle parameters run bottom, right, top, left, so this covers (0, 0) to (right,
    // bottom).
    WmfRecord(out, 0x041B, {std::uint16_t(bottom), std::uint16_t(right), 0, 0});
    // Function 0 ends the records.
    WmfRecord(out, 0x0000, {});
    return out;
}

// EMF records: type, size in bytes, 32-bit parameters.
void EmfRecord(ByteVector& out, std::uint32_t type, std::vector<std::uint32_t> params) {
    PutU32(out, type);
    // Eight bytes for type and size, then four per parameter.
    PutU32(out, static_cast<std::uint32_t>(8 + 4 * params.size()));
    for (std::uint32_t p : params) PutU32(out, p);
}

ByteVector Emf(std::int32_t right, std::int32_t bottom) {
    ByteVector out;
    // Bounds run from (0, 0) to (right, bottom) inclusive; together with the sixteen values below
    // the header record has 20 parameters and is 88 bytes long.
    std::vector<std::uint32_t> header = {0, 0, std::uint32_t(right), std::uint32_t(bottom)};
    for (std::uint32_t v : {0u, 0u, 100u, 100u, 0x464D4520u, 0x10000u, 0u, 0u, 4u, 0u, 0u, 0u,
                            1024u, 768u, 320u, 240u})
        header.push_back(v);
    EmfRecord(out, 1, header);
    EmfRecord(out, 39, {1, 0, 0x0000FF00, 0});  // brush 1: solid, green
    EmfRecord(out, 37, {1});
    EmfRecord(out, 37, {0x80000008});  // stock: no pen
    // right + 1 and bottom + 1 make the rectangle fill the inclusive bounds.
    EmfRecord(out, 43, {0, 0, std::uint32_t(right + 1), std::uint32_t(bottom + 1)});
    EmfRecord(out, 14, {0, 0, 0});
    return out;
}

QImage Draw(const ByteVector& file) { return platform::DrawMetafile(file); }

TEST(DrawMetafile, PlaceableWmfAtItsUnitsPerInch) {
    // 1440 by 720 units at 1440 per inch is 1 by 0.5 inch, and at 96 pixels per inch that makes 96
    // by 48; the centre shows the red fill and the left edge the blue outline.
    const QImage image = Draw(WmfRectangle(Wmf(true, 1440, 720, 1440), 1440, 720));
    EXPECT_EQ(image.size(), QSize(96, 48));
    EXPECT_EQ(image.pixel(48, 24), 0xFFFF0000);
    EXPECT_EQ(image.pixel(0, 24), 0xFF0000FF);
}

TEST(DrawMetafile, WmfWithoutPlaceableHeaderTakesItsWindow) {
    ByteVector wmf = Wmf(false, 0, 0, 0);
    WmfRecord(wmf, 0x020B, {0, 0});    // window origin
    WmfRecord(wmf, 0x020C, {40, 50});  // window extent: 50 wide, 40 high
    // With no placeable header the window's extent sets the size; the rectangle reaches only x 25,
    // so x 40 lies outside it.
    const QImage image = Draw(WmfRectangle(wmf, 25, 40));
    EXPECT_EQ(image.size(), QSize(50, 40));
    EXPECT_EQ(image.pixel(12, 20), 0xFFFF0000);
    EXPECT_EQ(qAlpha(image.pixel(40, 20)), 0) << "outside the shapes the picture is transparent";
}

TEST(DrawMetafile, WmfWithoutWindowTakesTheBoundsOfItsShapes) {
    // Neither header size nor window, so the rectangle's 30 by 20 sets the size.
    const QImage image = Draw(WmfRectangle(Wmf(false, 0, 0, 0), 30, 20));
    EXPECT_EQ(image.size(), QSize(30, 20));
}

TEST(DrawMetafile, EmfAtItsBounds) {
    const QImage image = Draw(Emf(19, 9));
    // Inclusive bounds of 19 by 9 give 20 by 10 pixels.
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixel(10, 5), 0xFF00FF00);
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00) << "the stock null pen draws no outline";
}

struct FailureCase {
    const char* name;
    ByteVector file;
    std::string message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

ByteVector Truncated(ByteVector file, std::size_t size) {
    file.resize(size);
    return file;
}

const std::vector<FailureCase> kFailureCases = {
    {"Empty", {}, "Metadatei ist ungültig"},
    {"NotAMetafile",
     {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "Metadatei ist ungültig"},
    {"RecordBeyondTheEnd",
     Truncated(WmfRectangle(Wmf(true, 1440, 720, 1440), 1440, 720), 22 + 18 + 8),
     "Metadatei ist beschädigt"},
    {"TooLarge", WmfRectangle(Wmf(true, 32767, 100, 1), 10, 10),
     "Metadatei ist zu groß (3145632 × 9600 Pixel)"},
    {"NoUnitsPerInch", WmfRectangle(Wmf(true, 100, 100, 0), 10, 10),
     "Metadatei hat eine ungültige Größe"},
    {"NothingDrawn", Wmf(false, 0, 0, 0), "Metadatei hat eine ungültige Größe"},
    {"EmfHeaderCut", Truncated(Emf(19, 9), 60), "Metadatei ist ungültig"},
    {"EmfRecordCut", Truncated(Emf(19, 9), 88 + 20), "Metadatei ist beschädigt"},
    {"EmfTooLarge", Emf(100000, 9), "Metadatei ist zu groß (100001 × 10 Pixel)"},
};

class MetafileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(MetafileFailure, ThrowsItsMessage) {
    const FailureCase& c = GetParam();
    try {
        Draw(c.file);
        // A file that draws without throwing fails the case.
        FAIL() << "no error";
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
