/*
 * Builds WMF and EMF files byte by byte and checks what pictures::DrawMetafile makes of them: the
 * image size taken from a placeable header, a window or the bounds of the shapes, the colours of
 * brushes and pens, the messages for broken or oversized files, and the limits on work. Wmf and
 * Emf write the headers, WmfRecord and EmfRecord append records, and WmfRectangle or the lambdas
 * handed to WmfInLargeWindow add the drawing. The cost tests read the MetafileWork counters that
 * DrawMetafile fills in, which show whether a file was refused before its raster work began.
 */
#include "pictures/metafile_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "base/errors.h"
#include "pictures/picture_loader.h"
#include "test_files.h"
#include "test_support.h"

namespace {

using test_files::ByteVector;
using test_files::PutU16;
using test_files::PutU32;

// WMF records: size in 16-bit words, function, parameters.
void WmfRecord(ByteVector& out, std::uint16_t function, std::vector<std::uint16_t> params) {
    // The size counts 16-bit words and includes the two words of the size itself and the one of
    // the function. A record with four parameters therefore says 7 and takes 14 bytes.
    PutU32(out, static_cast<std::uint32_t>(3 + params.size()));
    PutU16(out, function);
    for (std::uint16_t p : params) PutU16(out, p);
}

ByteVector Wmf(bool placeable, std::int16_t right, std::int16_t bottom, std::uint16_t inch) {
    ByteVector out;
    if (placeable) {
        // The placeable header is 22 bytes: this key, a handle, left, top, right and bottom, units
        // per inch, a reserved 32-bit word and a checksum left at 0. Left and top are 0, so right
        // and bottom are the picture's extent in units.
        PutU32(out, 0x9AC6CDD7);
        for (int v : {0, 0, 0, int(right), int(bottom), int(inch)}) PutU16(out, v);
        PutU32(out, 0);
        PutU16(out, 0);
    }
    // The standard header follows in 18 bytes: type 1, a header size of 9 words and version 0x300.
    // The file size and the largest record are left at 0, and the object count is 2, one slot for
    // the brush and one for the pen.
    for (std::uint16_t v : {1, 9, 0x300}) PutU16(out, v);
    PutU32(out, 0);
    PutU16(out, 2);  // objects
    PutU32(out, 0);
    PutU16(out, 0);
    return out;
}

// A red brush and a blue pen; then a rectangle over the whole window.
ByteVector WmfRectangle(ByteVector out, std::int16_t right, std::int16_t bottom) {
    // A WMF colour is a COLORREF split into two words, low word first, with red in the lowest
    // byte, so 0x00FF, 0 gives 0x000000FF.
    WmfRecord(out, 0x02FC, {0, 0x00FF, 0, 0});     // brush: solid, red
    WmfRecord(out, 0x012D, {0});                   // select it
    WmfRecord(out, 0x02FA, {0, 1, 0, 0, 0x00FF});  // pen: solid, blue (COLORREF 0x00FF0000)
    WmfRecord(out, 0x012D, {1});
    // WMF gives the parameters in reverse order (bottom, right, top, left), so this rectangle
    // covers 0,0 to right,bottom.
    WmfRecord(out, 0x041B, {std::uint16_t(bottom), std::uint16_t(right), 0, 0});
    WmfRecord(out, 0x0000, {});
    return out;
}

// EMF records: type, size in bytes, 32-bit parameters.
void EmfRecord(ByteVector& out, std::uint32_t type, std::vector<std::uint32_t> params) {
    PutU32(out, type);
    // The size counts bytes, including the 8 of type and size, so the end record with its three
    // parameters is 20 bytes.
    PutU32(out, static_cast<std::uint32_t>(8 + 4 * params.size()));
    for (std::uint32_t p : params) PutU32(out, p);
}

ByteVector Emf(std::int32_t right, std::int32_t bottom) {
    ByteVector out;
    // The bounds come first and are inclusive, so Emf(19, 9) makes a 20 × 10 picture. Then come
    // the frame, the EMF signature, the version, two zero counts, a handle count of 4, three zero
    // description and palette fields, and the device and millimetre sizes. Twenty parameters make
    // the header 88 bytes, and the cut cases below count on that.
    std::vector<std::uint32_t> header = {0, 0, std::uint32_t(right), std::uint32_t(bottom)};
    for (std::uint32_t v : {0u, 0u, 100u, 100u, 0x464D4520u, 0x10000u, 0u, 0u, 4u, 0u, 0u, 0u,
                            1024u, 768u, 320u, 240u})
        header.push_back(v);
    EmfRecord(out, 1, header);
    // Brush index 1 gets solid style 0 and COLORREF 0x0000FF00, with green in the middle byte.
    EmfRecord(out, 39, {1, 0, 0x0000FF00, 0});  // brush 1: solid, green
    EmfRecord(out, 37, {1});
    // With the high bit set the index names a stock object, here the null pen.
    EmfRecord(out, 37, {0x80000008});  // stock: no pen
    // The rectangle reaches one past the inclusive bounds on each side.
    EmfRecord(out, 43, {0, 0, std::uint32_t(right + 1), std::uint32_t(bottom + 1)});
    EmfRecord(out, 14, {0, 0, 0});
    return out;
}

QImage Draw(const ByteVector& file) { return pictures::DrawMetafile(file); }

TEST(DrawMetafile, PlaceableWmfAtItsUnitsPerInch) {
    // 1440 × 720 units at 1440 units per inch make one inch by half an inch, and 96 × 48 pixels
    // means 96 pixels per inch. The middle pixel shows the red fill and the left edge column shows
    // the blue pen.
    const QImage image = Draw(WmfRectangle(Wmf(true, 1440, 720, 1440), 1440, 720));
    EXPECT_EQ(image.size(), QSize(96, 48));
    EXPECT_EQ(image.pixel(48, 24), 0xFFFF0000);
    EXPECT_EQ(image.pixel(0, 24), 0xFF0000FF);
}

TEST(DrawMetafile, WmfWithoutPlaceableHeaderTakesItsWindow) {
    ByteVector wmf = Wmf(false, 0, 0, 0);
    WmfRecord(wmf, 0x020B, {0, 0});    // window origin
    // The parameters come y before x, so 40, 50 means 50 wide and 40 high. The rectangle then
    // covers only the left half, up to x 25.
    WmfRecord(wmf, 0x020C, {40, 50});  // window extent: 50 wide, 40 high
    const QImage image = Draw(WmfRectangle(wmf, 25, 40));
    EXPECT_EQ(image.size(), QSize(50, 40));
    EXPECT_EQ(image.pixel(12, 20), 0xFFFF0000);
    EXPECT_EQ(qAlpha(image.pixel(40, 20)), 0) << "outside the shapes the picture is transparent";
}

TEST(DrawMetafile, WmfWithoutWindowTakesTheBoundsOfItsShapes) {
    // Neither a placeable header nor a window gives a size here, so the size comes from the 30 ×
    // 20 rectangle.
    const QImage image = Draw(WmfRectangle(Wmf(false, 0, 0, 0), 30, 20));
    EXPECT_EQ(image.size(), QSize(30, 20));
}

TEST(DrawMetafile, EmfAtItsBounds) {
    // The bounds 0..19 and 0..9 are inclusive, which gives 20 × 10.
    const QImage image = Draw(Emf(19, 9));
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixel(10, 5), 0xFF00FF00);
    EXPECT_EQ(image.pixel(0, 0), 0xFF00FF00) << "the stock null pen draws no outline";
}

struct FailureCase {
    const char* name;
    ByteVector file;
    std::string message;
};
// gtest shows each case by its name instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

ByteVector Truncated(ByteVector file, std::size_t size) {
    file.resize(size);
    return file;
}

// RecordBeyondTheEnd keeps the 22 + 18 header bytes and 8 of the 14-byte brush record, so that
// record claims more bytes than are left. TooLarge is 32767 inches at one unit per inch: at 96
// pixels per inch that is 32767 × 96 = 3145632 by 100 × 96 = 9600. EmfHeaderCut stops at byte 60,
// inside the 88-byte header. EmfRecordCut stops 20 bytes into the 24-byte brush record.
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
    EXPECT_EQ(MessageOf<base::Error>([&] { Draw(c.file); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What a metafile may cost ----

const std::string kTooCostly = "Die Metadatei ist zu aufwendig, um sie zu zeichnen";
const std::string kDrawn = "(no exception)";  // MessageOf when nothing was refused

// A WMF without placeable header, 4096 × 4096 units of window, with the given records.
ByteVector WmfInLargeWindow(const std::function<void(ByteVector&)>& records,
                            std::uint16_t objects = 2) {
    ByteVector out;
    for (std::uint16_t v : {1, 9, 0x300}) PutU16(out, v);
    PutU32(out, 0);
    // The object count sets the size of the object table; FullObjectTableFindsFreeSlotsInAFewSteps
    // passes 65535.
    PutU16(out, objects);
    PutU32(out, 0);
    PutU16(out, 0);
    WmfRecord(out, 0x020B, {0, 0});
    // The window is 4096 units on each side (y given first), so polygons and lines can span the
    // whole picture.
    WmfRecord(out, 0x020C, {4096, 4096});
    records(out);
    WmfRecord(out, 0x0000, {});
    return out;
}

// A polygon whose points alternate between the top and the bottom edge, so that every edge
// crosses every row and most of the others.
std::vector<std::uint16_t> ZigZagPolygon(std::uint16_t count) {
    std::vector<std::uint16_t> params = {count};
    for (std::uint16_t k = 0; k < count; ++k) {
        // The odd multiplier taken modulo 4096 gives each of 4096 consecutive k its own x and
        // scatters the points across the width; for k = 1 that x is 2481. y alternates 0 and 4095,
        // so each edge runs from top to bottom.
        params.push_back(static_cast<std::uint16_t>(k * 2654435761u % 4096));
        params.push_back(k % 2 == 0 ? 0 : 4095);
    }
    return params;
}

struct Drawn {
    std::string message;  // kDrawn when drawn
    pictures::MetafileWork work;
};

Drawn DrawCounted(const ByteVector& file) {
    Drawn drawn;
    // The work pointer gets the counts even when DrawMetafile throws, which the checks after a
    // refusal rely on.
    drawn.message = MessageOf<base::Error>(
        [&] { pictures::DrawMetafile(file, pictures::kMaxMetafileSide, &drawn.work); });
    return drawn;
}

struct ZigZagCase {
    std::uint16_t points;
    std::uint16_t penStyle;
    std::uint16_t penWidth;
    bool drawn;
};

class CrossingPolygon : public testing::TestWithParam<ZigZagCase> {};

TEST_P(CrossingPolygon, IsDrawnWithinTheBudgetOrRefusedBeforeItsRasterWork) {
    const ZigZagCase c = GetParam();
    const Drawn drawn = DrawCounted(WmfInLargeWindow([&](ByteVector& out) {
        WmfRecord(out, 0x02FA, {c.penStyle, c.penWidth, 0, 0, 0});
        WmfRecord(out, 0x012D, {0});
        WmfRecord(out, 0x0324, ZigZagPolygon(c.points));
    }));
    EXPECT_EQ(drawn.message, c.drawn ? kDrawn : kTooCostly);
    EXPECT_LE(drawn.work.rasterWork, pictures::kMaxMetafileRasterWork);
    // A refused file must show no raster work at all, so the cost must be judged before drawing
    // starts, not by stopping partway.
    if (!c.drawn) {
        EXPECT_EQ(drawn.work.rasterWork, 0u) << "refused before it is drawn";
    }
}

// The thin solid pen with 100 points and the 2-wide dashed pen with 50 points stay within the
// budget. 4000 or 65534 points, dots along 200 edges, or a 20-wide pen along 1000 edges go over
// it.
INSTANTIATE_TEST_SUITE_P(Metafile, CrossingPolygon,
                         testing::Values(ZigZagCase{100, 0, 0, true},  // thin solid pen
                                         ZigZagCase{50, 1, 2, true},   // wide dashed pen
                                         ZigZagCase{4000, 0, 0, false},
                                         ZigZagCase{65534, 0, 0, false},
                                         ZigZagCase{200, 2, 2, false},  // dots along every edge
                                         ZigZagCase{1000, 0, 20, false}));

TEST(MetafileCost, EmfPolygonOfMillionsOfPointsIsRefusedBeforeItIsBuilt) {
    constexpr std::uint32_t kPoints = 4'000'000;
    ByteVector emf = Emf(4095, 4095);
    emf.resize(emf.size() - 20);  // drop the end record
    PutU32(emf, 86);              // POLYGON16
    // 8 bytes of type and size, 16 of bounds and 4 of count make 28, then each point takes 4 bytes
    // for two 16-bit coordinates.
    PutU32(emf, 28 + 4 * kPoints);
    for (std::uint32_t v : {0u, 0u, 4095u, 4095u, kPoints}) PutU32(emf, v);
    // x goes in the low 16 bits and alternates 0 and 4095; y is k % 4096 in the high bits.
    for (std::uint32_t k = 0; k < kPoints; ++k) PutU32(emf, (k % 2) * 4095 | (k % 4096) << 16);
    // The end record goes back after the polygon; the points alone take 16 000 000 bytes.
    EmfRecord(emf, 14, {0, 0, 0});

    const Drawn drawn = DrawCounted(emf);
    EXPECT_EQ(drawn.message, kTooCostly);
    // Five points are counted, the rectangle's, so none of the polygon's four million were counted
    // before it was refused.
    EXPECT_EQ(drawn.work.points, 1u * 5) << "only the rectangle before it";
}

TEST(MetafileCost, FullObjectTableFindsFreeSlotsInAFewSteps) {
    constexpr int kPens = 20000;
    const Drawn drawn = DrawCounted(WmfInLargeWindow(
        [](ByteVector& out) {
            // Each pen takes a new slot and none is deleted. If every search started again at slot
            // 0, the slots scanned would grow with the square of the count, about 200 million for
            // 20000 pens, far over the bound of four per pen.
            for (int k = 0; k < kPens; ++k) WmfRecord(out, 0x02FA, {0, 1, 0, 0, 0});
            WmfRecord(out, 0x041B, {10, 10, 0, 0});
        },
        65535));
    EXPECT_EQ(drawn.message, kDrawn);
    EXPECT_LE(drawn.work.objectSlotsScanned, 4u * kPens);
}

TEST(MetafileCost, NewObjectTakesTheLowestFreeSlot) {
    ByteVector wmf = Wmf(false, 0, 0, 0);
    WmfRecord(wmf, 0x020C, {10, 10});
    WmfRecord(wmf, 0x02FC, {0, 0x00FF, 0, 0});  // slot 0: red
    WmfRecord(wmf, 0x02FC, {0, 0xFF00, 0, 0});  // slot 1: green
    // 0x01F0 deletes the object in slot 0 and frees that slot, while slot 1 stays in use.
    WmfRecord(wmf, 0x01F0, {0});
    WmfRecord(wmf, 0x02FC, {0, 0, 0x00FF, 0});  // slot 0 again: blue
    WmfRecord(wmf, 0x012D, {0});
    WmfRecord(wmf, 0x02FA, {5, 0, 0, 0, 0});  // slot 2: no pen
    WmfRecord(wmf, 0x012D, {2});
    WmfRecord(wmf, 0x041B, {10, 10, 0, 0});
    WmfRecord(wmf, 0x0000, {});
    // Selecting slot 0 gives blue only if the new brush took the freed slot instead of slot 2.
    EXPECT_EQ(Draw(wmf).pixel(5, 5), 0xFF0000FF);
}

TEST(MetafileCost, FloodOfLinesIsRefusedWithinThePointBudget) {
    // 12 MB of line records, far more than a picture can use, through the picture loader.
    const ByteVector wmf = WmfInLargeWindow([](ByteVector& out) {
        // Each line record is 5 words, or 10 bytes, so 1.2 million of them make the 12 MB.
        for (int k = 0; k < 1'200'000; ++k)
            WmfRecord(out, 0x0213, {std::uint16_t(k % 4096), std::uint16_t(k * 7 % 4096)});
    });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = test_files::WriteFile(folder.filePath("linien.wmf"), wmf);
    // The message is the cost refusal, not a size refusal, so the file passes the loader's size
    // check and is stopped by the point budget.
    EXPECT_EQ(MessageOf<base::Error>([&] { pictures::LoadPicture(path); }), kTooCostly);
    const Drawn drawn = DrawCounted(wmf);
    EXPECT_EQ(drawn.message, kTooCostly);
    // Drawing directly also shows that the refusal came before more points than the budget allows
    // were taken.
    EXPECT_LE(drawn.work.points, pictures::kMaxMetafilePoints);
}

}  // namespace
