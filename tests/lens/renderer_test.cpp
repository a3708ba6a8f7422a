// The renderer: the per-pixel arithmetic, the source offset maps, the gather through them and
// the coloured view.
// Every fast form must give the pixels of the literal arithmetic, wherever the lens is.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lens/coloured_view.h"
#include "lens/lens_view_renderer.h"
#include "lens/row_bands.h"
#include "test_support.h"

namespace {

using lens::kBlackPixel;
using lens::kViewSize;
using lens::kWhitePixel;
using lens::PixelPoint;
using lens::ResultBuffer;
using lens::SourceFormat;
using lens::SourcePixels;
using lens::TLensRow;

// A source picture of its own, in any of the three formats, whose pixel (x, y) has the colour
// CoordinateColour(x, y) (Indexed8: palette entry (x + y) mod 256).  No pixel is black, the
// colour of points outside the picture.
std::uint32_t CoordinateColour(int x, int y) {
    return kBlackPixel | static_cast<std::uint32_t>(y + 1) << 12 |
           static_cast<std::uint32_t>(x + 1);
}
PixelPoint PointOfColour(std::uint32_t colour) {
    return {static_cast<int>(colour & 0xfff) - 1, static_cast<int>(colour >> 12 & 0xfff) - 1};
}

struct TestSource {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256);
    SourcePixels pixels;

    TestSource(SourceFormat format, int width, int height, int padding = 0) {
        const int bytesPerPixel = format == SourceFormat::Indexed8 ? 1
                                  : format == SourceFormat::Rgb888 ? 3
                                                                   : 4;
        const std::ptrdiff_t bytesPerLine = width * bytesPerPixel + padding;
        bytes.assign(bytesPerLine * height, 0);
        for (int i = 0; i < 256; ++i)
            palette[i] = 0x00102030u * static_cast<std::uint32_t>(i % 8) + std::uint32_t(i) + 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = bytes.data() + y * bytesPerLine + x * bytesPerPixel;
                const std::uint32_t colour = CoordinateColour(x, y);
                if (format == SourceFormat::Indexed8) {
                    *p = static_cast<std::uint8_t>(x + y);
                } else if (format == SourceFormat::Rgb888) {
                    p[0] = colour >> 16 & 0xff, p[1] = colour >> 8 & 0xff, p[2] = colour & 0xff;
                } else {
                    const std::uint32_t withoutAlpha = colour & 0xffffff;  // alpha is ignored
                    std::memcpy(p, &withoutAlpha, 4);
                }
            }
        pixels = {bytes.data(), width, height, bytesPerLine, format, palette.data()};
    }
};

ResultBuffer Rendered(const SourcePixels& source, const TLensRow& row, int lensX, int lensY,
                      lens::Instructions instructions = lens::AvailableInstructions()) {
    ResultBuffer result;
    lens::LensViewRenderer(instructions).Render(source, row, lensX, lensY, result.view());
    return result;
}

// Every level of vector instructions this build has loops of: each has loops of its own.
std::vector<lens::Instructions> BuiltInstructionLevels() {
#if defined(__wasm__)
    return {lens::Instructions::Plain, lens::Instructions::Simd128};
#else
    return {lens::Instructions::Plain, lens::Instructions::Avx2, lens::Instructions::Avx512Vbmi};
#endif
}

// The built levels this processor runs; InstructionLevelsTest names the others.
std::vector<lens::Instructions> InstructionLevels() {
    std::vector<lens::Instructions> levels;
    for (const auto level : BuiltInstructionLevels())
        if (level <= lens::AvailableInstructions()) levels.push_back(level);
    return levels;
}

const char* LevelName(lens::Instructions level) {
    switch (level) {
        case lens::Instructions::Plain:
            return "plain";
        case lens::Instructions::Simd128:
            return "WebAssembly SIMD128";
        case lens::Instructions::Avx2:
            return "AVX2";
        case lens::Instructions::Avx512Vbmi:
            return "AVX-512 VBMI";
    }
    return "?";
}

// A processor without a level leaves that level's loops untested: the run says so as a skipped
// case rather than passing quietly.
TEST(InstructionLevelsTest, EveryBuiltLevelRunsOnThisProcessor) {
    std::string missing;
    for (const auto level : BuiltInstructionLevels())
        if (level > lens::AvailableInstructions())
            missing += std::string(missing.empty() ? "" : ", ") + LevelName(level);
    if (!missing.empty())
        GTEST_SKIP() << "this processor lacks " << missing
                     << ": the renderer's loops of that level are not tested here";
}

ResultBuffer RenderedLiterally(const SourcePixels& source, const TLensRow& row, int lensX,
                               int lensY) {
    ResultBuffer result;
    lens::RenderLensViewLiteral(source, row, lensX, lensY, result.view());
    return result;
}

// Entries of either sign up to `limit`, unlike any real lens.
TLensRow RandomRow(unsigned seed, std::int32_t limit) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> entry(-limit, limit);
    TLensRow row;
    for (lens::TLensEntry& e : row.entries) e = {entry(random), entry(random)};
    return row;
}

// The reference renderings, with the entries they use: (FocalIndex, output pixel, lens centre)
// -> source point.
struct Example {
    int row, outX, outY, lensX, lensY, srcX, srcY;
};
const Example kExamples[] = {
    {6, 1, 1, 300, 300, 258, 487},     {6, 300, 1, 300, 300, 432, 342},
    {6, 1, 300, 300, 300, 258, 432},   {6, 599, 300, 300, 300, 342, 168},
    {6, 150, 450, 300, 300, 234, 355}, {6, 450, 150, 300, 300, 366, 245},
    {6, 299, 300, 300, 300, 300, 300}, {6, 301, 300, 300, 300, 300, 300},
    {6, 300, 299, 300, 300, 300, 300}, {6, 300, 301, 300, 300, 300, 300},
    {1, 1, 1, 100, 500, 264, 581},     {1, 599, 599, 100, 500, -64, 419},
    {10, 200, 400, 100, 500, 40, 506},
};

TEST(RoundHalfEven, RoundsTiesToEvenAndClampsToThe32BitRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min() + 1;
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-0.4, 0},
                 {2147483646.6, kMax},
                 {2147483648.0, kMax},
                 {1e300, kMax},
                 {-1e300, kMin}};
    for (const auto& c : cases) EXPECT_EQ(lens::RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(LiteralSourcePoint, GivesTheReferenceRenderingsOfAHandMadeRow) {
    // Only the entries of row 6 that the renderings state.
    TLensRow row;
    row[423] = {103, 162};
    row[299] = {132, 42};
    row[212] = {86, 8};
    for (const Example& e : kExamples) {
        if (e.row != 6) continue;
        EXPECT_EQ(lens::LiteralSourcePoint(e.outX, e.outY, row, e.lensX, e.lensY),
                  (PixelPoint{e.srcX, e.srcY}))
            << e.outX << ", " << e.outY;
    }
    EXPECT_EQ(lens::ViewRadius(1, 1), 423);
    EXPECT_EQ(lens::ViewRadius(600, 600), 424);
    EXPECT_EQ(lens::ViewRadius(300, 300), 0);
}

TEST(LiteralSourcePoint, GivesTheReferenceRenderingsOfTheCarriedTable) {
    for (const Example& e : kExamples)
        EXPECT_EQ(lens::LiteralSourcePoint(e.outX, e.outY, Carried()[e.row], e.lensX, e.lensY),
                  (PixelPoint{e.srcX, e.srcY}))
            << "row " << e.row << ", output (" << e.outX << ", " << e.outY << ")";
}

// The view shows at output pixel (x, y) the source point of the reference renderings there
// reflected across the anti-diagonal through the lens centre: the offset (du, dv) from the lens
// centre becomes (-dv, -du).
TEST(ViewSourcePoint, ShowsTheReferenceRenderingsReflectedAcrossTheAntiDiagonal) {
    for (const Example& e : kExamples) {
        if (e.outX == kViewSize || e.outY == kViewSize) continue;
        EXPECT_EQ(lens::ViewSourcePoint(e.outX, e.outY, Carried()[e.row], e.lensX, e.lensY),
                  (PixelPoint{e.lensX - (e.srcY - e.lensY), e.lensY - (e.srcX - e.lensX)}))
            << "row " << e.row << ", output (" << e.outX << ", " << e.outY << ")";
    }
}

// A row that neither scales nor turns (Radial = r, Tangential = 0) shows the picture upright
// and unscaled, as a camera without a lens does; one that turns by a fixed angle (Radial =
// r cos a, Tangential = r sin a, rounded) shows it turned, never mirrored.
TEST(ViewSourcePoint, ShowsThePictureUprightWithoutAFieldAndTurnedByATurningRow) {
    TLensRow noField;
    for (int r = 1; r <= lens::kLensRadii; ++r) noField[r] = {r, 0};
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x)
            ASSERT_EQ(lens::ViewSourcePoint(x, y, noField, 250, 320),
                      (PixelPoint{250 + x - 300, 320 + y - 300}))
                << x << ", " << y;

    const double angle = 0.6;
    TLensRow turning;
    for (int r = 1; r <= lens::kLensRadii; ++r)
        turning[r] = {lens::RoundHalfEven(r * std::cos(angle)),
                      lens::RoundHalfEven(r * std::sin(angle))};
    // Three view points and the source points they show: the triangles have the same sense of
    // turn (a reflection would reverse it), and each source offset is its view offset turned
    // by the angle against the screen's clockwise sense (x right, y down).
    const PixelPoint view[] = {{500, 300}, {300, 100}, {160, 440}};
    PixelPoint seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = lens::ViewSourcePoint(view[i].x, view[i].y, turning, 0, 0);
        const double dx = view[i].x - 300, dy = view[i].y - 300;
        EXPECT_NEAR(seen[i].x, dx * std::cos(angle) + dy * std::sin(angle), 1.5) << i;
        EXPECT_NEAR(seen[i].y, -dx * std::sin(angle) + dy * std::cos(angle), 1.5) << i;
    }
    const auto sense = [](const PixelPoint* p) {
        return (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    };
    const PixelPoint viewOffsets[] = {{200, 0}, {0, -200}, {-140, 140}};
    EXPECT_EQ(sense(viewOffsets) > 0, sense(seen) > 0);
    EXPECT_NE(sense(seen), 0);
}

// How many drawn pixels of map differ from the view's per-pixel arithmetic of row, reporting
// the first.
int MismatchesWithLiteral(const lens::SourceOffsetMap& map, const TLensRow& row) {
    int mismatches = 0;
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            const PixelPoint literal = lens::ViewSourcePoint(x, y, row, 0, 0);
            if (map.at(x, y).dx == literal.x && map.at(x, y).dy == literal.y) continue;
            if (++mismatches == 1) ADD_FAILURE() << "output (" << x << ", " << y << ")";
        }
    return mismatches;
}

// The map of row built with every instruction level: the first compared with the literal
// arithmetic, the others with the first.
void ExpectMapsOfEveryLevelEqualTheLiteralArithmetic(const TLensRow& row) {
    const std::vector<lens::Instructions> levels = InstructionLevels();
    const lens::SourceOffsetMap first = lens::BuildSourceOffsetMap(row, levels.front());
    ASSERT_TRUE(first.complete());
    EXPECT_EQ(MismatchesWithLiteral(first, row), 0);
    for (const lens::Instructions level : levels) {
        const lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(row, level);
        ASSERT_TRUE(map.complete());
        for (int y = 1; y < kViewSize; ++y)
            for (int x = 1; x < kViewSize; ++x)
                ASSERT_EQ(map.at(x, y), first.at(x, y))
                    << "output (" << x << ", " << y << "), instructions "
                    << static_cast<int>(level);
    }
}

// One test a focal setting, so that they can run side by side.
class EveryFocalSetting : public ::testing::TestWithParam<int> {};

TEST_P(EveryFocalSetting, MapEqualsTheLiteralArithmetic) {
    ExpectMapsOfEveryLevelEqualTheLiteralArithmetic(Carried()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(CarriedTable, EveryFocalSetting, ::testing::Range(1, lens::kLensRows + 1));

TEST(SourceOffsetMap, EqualsTheLiteralArithmeticForAnyRow) {
    ExpectMapsOfEveryLevelEqualTheLiteralArithmetic(RandomRow(7, 5000));
}

TEST(LensViewRenderer, EqualsTheLiteralRendering) {
    struct Case {
        SourceFormat format;
        int width, height, padding, focalIndex, lensX, lensY;
    };
    const Case cases[] = {
        {SourceFormat::Rgb888, 600, 600, 0, 6, 300, 300},    // inside the picture throughout
        {SourceFormat::Rgb32, 600, 600, 0, 1, 100, 500},     // partly outside
        {SourceFormat::Indexed8, 600, 600, 2, 10, 0, 599},   // lens in a corner
        {SourceFormat::Rgb888, 600, 600, 0, 3, 30, 30},      // near a corner
        {SourceFormat::Rgb888, 50, 40, 2, 3, 10, 10},        // a small picture
        {SourceFormat::Rgb32, 600, 600, 0, 8, -5000, 7},     // nothing of the picture in view
        {SourceFormat::Indexed8, 1, 1, 0, 5, 0, 0},          // one pixel
        {SourceFormat::Rgb888, 601, 300, 3, 2, 600, 150},    // lens on the right edge
        {SourceFormat::Indexed8, 600, 600, 0, 6, 300, 300},  // a palette picture throughout
        {SourceFormat::Rgb32, 600, 600, 1, 7, 300, 300},
        {SourceFormat::Indexed8, 600, 600, 3, 4, 140, 460},  // spans of many lengths
        {SourceFormat::Rgb32, 600, 600, 0, 4, 140, 460},
        {SourceFormat::Rgb32, 600, 600, 0, 2, 599, 0},  // lens in a corner
        {SourceFormat::Rgb32, 50, 40, 1, 3, 10, 10},    // a small picture, odd line length
        {SourceFormat::Rgb32, 3, 2, 0, 9, 1, 1},        // spans of a few pixels inside
    };
    for (const Case& c : cases) {
        const TestSource source(c.format, c.width, c.height, c.padding);
        const TLensRow& row = Carried()[c.focalIndex];
        const ResultBuffer literal = RenderedLiterally(source.pixels, row, c.lensX, c.lensY);
        for (const lens::Instructions level : InstructionLevels())
            EXPECT_EQ(Rendered(source.pixels, row, c.lensX, c.lensY, level).pixels(),
                      literal.pixels())
                << "focal index " << c.focalIndex << ", lens (" << c.lensX << ", " << c.lensY
                << "), instructions " << static_cast<int>(level);
    }
}

TEST(LensViewRenderer, ReadsTheLastPixelOfATightlyPackedPictureAndNoFurther) {
    // Lens centres where the view just reaches the last row and column of a picture without row
    // padding (a read beyond it would be found by the address sanitizer).
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    const TLensRow& row = Carried()[6];
    const lens::SourceOffsetMap map = lens::BuildSourceOffsetMap(row);
    int greatestDx = -1000, greatestDy = -1000;
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            greatestDx = std::max<int>(greatestDx, map.at(x, y).dx);
            greatestDy = std::max<int>(greatestDy, map.at(x, y).dy);
        }
    for (const PixelPoint lens : {PixelPoint{599 - greatestDx, 599 - greatestDy},
                                  PixelPoint{599 - greatestDx, 400}, PixelPoint{400, 599}})
        for (const lens::Instructions level : InstructionLevels())
            EXPECT_EQ(Rendered(source.pixels, row, lens.x, lens.y, level).pixels(),
                      RenderedLiterally(source.pixels, row, lens.x, lens.y).pixels());
}

TEST(LensViewRenderer, RendersAbsurdRowsByTheLiteralArithmetic) {
    // Offsets beyond 16 bits; with the lens far away the picture still comes into view.
    const TLensRow row = RandomRow(3, 2000000000);
    const TestSource source(SourceFormat::Rgb32, 64, 64);
    EXPECT_FALSE(lens::BuildSourceOffsetMap(row).complete());
    for (const PixelPoint lens : {PixelPoint{0, 0}, PixelPoint{-40000, 40000}})
        EXPECT_EQ(Rendered(source.pixels, row, lens.x, lens.y).pixels(),
                  RenderedLiterally(source.pixels, row, lens.x, lens.y).pixels());
}

// With two threads each makes a band of rows: a new row's map, byte offsets and view band by
// band, a kept row's view in bands.  Both must give the literal pixels, absurd rows too.
TEST(LensViewRenderer, InTwoBandsOfRowsEqualsTheLiteralRendering) {
    struct Case {
        SourceFormat format;
        int width, height;
        TLensRow row;
        PixelPoint lens, movedLens;
    };
    const Case cases[] = {
        {SourceFormat::Rgb888, 600, 600, Carried()[6], {300, 300}, {120, 480}},
        {SourceFormat::Indexed8, 600, 600, Carried()[2], {0, 599}, {300, 300}},
        {SourceFormat::Rgb32, 50, 40, Carried()[9], {10, 10}, {-5000, 7}},
        {SourceFormat::Rgb32, 0, 0, Carried()[4], {300, 300}, {0, 0}},  // no pixels: black
        {SourceFormat::Rgb32, 64, 64, RandomRow(3, 2000000000), {0, 0}, {-40000, 40000}},
    };
    lens::RowBands bands;
    for (const Case& c : cases) {
        const TestSource source(c.format, c.width, c.height);
        for (const lens::Instructions level : InstructionLevels()) {
            lens::LensViewRenderer renderer(level, &bands);
            for (const PixelPoint lens : {c.lens, c.movedLens}) {
                ResultBuffer result;
                renderer.Render(source.pixels, c.row, lens.x, lens.y, result.view());
                EXPECT_EQ(result.pixels(),
                          RenderedLiterally(source.pixels, c.row, lens.x, lens.y).pixels())
                    << "lens (" << lens.x << ", " << lens.y << "), instructions "
                    << LevelName(level);
            }
        }
    }
}

TEST(LensViewRenderer, ReadsEveryFormatAsItsColour) {
    const TestSource rgb888(SourceFormat::Rgb888, 600, 600, 1);
    const TestSource rgb32(SourceFormat::Rgb32, 600, 600);
    const TestSource indexed(SourceFormat::Indexed8, 600, 600);
    const TLensRow& row = Carried()[6];
    const ResultBuffer from888 = Rendered(rgb888.pixels, row, 300, 300);
    const ResultBuffer from32 = Rendered(rgb32.pixels, row, 300, 300);
    const ResultBuffer fromIndexed = Rendered(indexed.pixels, row, 300, 300);
    for (int y = 1; y < kViewSize; y += 7)
        for (int x = 1; x < kViewSize; x += 5) {
            const PixelPoint p = PointOfColour(from888.at(x, y));
            ASSERT_EQ(from888.at(x, y), CoordinateColour(p.x, p.y));
            ASSERT_EQ(from32.at(x, y), from888.at(x, y));
            ASSERT_EQ(fromIndexed.at(x, y), indexed.palette[(p.x + p.y) % 256] | kBlackPixel);
        }
}

TEST(LensViewRenderer, GivesBlackOutsideTheSource) {
    const TestSource full(SourceFormat::Rgb888, 600, 600);
    const ResultBuffer centred = Rendered(full.pixels, Carried()[6], 300, 300);
    const ResultBuffer corner = Rendered(full.pixels, Carried()[6], 0, 0);
    int centredBlack = 0, cornerBlack = 0;
    for (std::uint32_t colour : centred.pixels()) centredBlack += colour == kBlackPixel;
    for (std::uint32_t colour : corner.pixels()) cornerBlack += colour == kBlackPixel;
    EXPECT_EQ(centredBlack, 0) << "the lens at the centre sees only the picture";
    EXPECT_GT(cornerBlack, 100000);

    const TestSource empty(SourceFormat::Rgb32, 0, 0);
    const ResultBuffer fromEmpty = Rendered(empty.pixels, Carried()[6], 0, 0);
    EXPECT_EQ(fromEmpty.at(1, 1), kBlackPixel);
    EXPECT_EQ(fromEmpty.at(599, 599), kBlackPixel);
}

TEST(LensViewRenderer, LeavesRowAndColumnZeroAndOverwritesTheRest) {
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    lens::LensViewRenderer renderer;
    ResultBuffer result;
    for (const PixelPoint lens : {PixelPoint{300, 300}, PixelPoint{0, 0}, PixelPoint{599, 20}})
        renderer.Render(source.pixels, Carried()[4], lens.x, lens.y, result.view());
    for (int i = 0; i < kViewSize; ++i) {
        EXPECT_EQ(result.at(i, 0), kWhitePixel) << i;
        EXPECT_EQ(result.at(0, i), kWhitePixel) << i;
    }
    EXPECT_EQ(result.pixels(), Rendered(source.pixels, Carried()[4], 599, 20).pixels())
        << "the last rendering decides every drawn pixel";
}

TEST(LensViewRenderer, MovingTheLensMovesEverySourcePointAlike) {
    const TestSource source(SourceFormat::Rgb32, 1500, 1500);  // large: no black
    const TLensRow& row = Carried()[9];
    for (const PixelPoint move : {PixelPoint{7, -5}, PixelPoint{-300, 120}}) {
        const ResultBuffer before = Rendered(source.pixels, row, 700, 700);
        const ResultBuffer after = Rendered(source.pixels, row, 700 + move.x, 700 + move.y);
        for (int y = 1; y < kViewSize; ++y)
            for (int x = 1; x < kViewSize; ++x) {
                const PixelPoint p = PointOfColour(before.at(x, y));
                ASSERT_EQ(PointOfColour(after.at(x, y)), (PixelPoint{p.x + move.x, p.y + move.y}))
                    << x << ", " << y;
            }
    }
}

TEST(LensViewRenderer, ReportsEachRowWhenItIsDone) {
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    for (const PixelPoint lens : {PixelPoint{300, 300}, PixelPoint{0, 0}}) {
        ResultBuffer result;
        std::vector<int> rows;
        auto rowDone = [&](int y) {
            rows.push_back(y);
            EXPECT_NE(result.at(kViewSize - 1, y), kWhitePixel) << y;
            if (y + 1 < kViewSize) {
                EXPECT_EQ(result.at(1, y + 1), kWhitePixel) << y;
            }
        };
        lens::LensViewRenderer().Render(source.pixels, Carried()[5], lens.x, lens.y, result.view(),
                                        rowDone);
        ASSERT_EQ(rows.size(), 599u);
        for (int i = 0; i < 599; ++i) EXPECT_EQ(rows[i], i + 1);
    }
}

TEST(LensViewRenderer, KeepsTheMapOfTheRowUsedLast) {
    lens::LensViewRenderer renderer;
    const lens::SourceOffsetMap* first = &renderer.MapOf(Carried()[1]);
    EXPECT_EQ(&renderer.MapOf(Carried()[1]), first) << "a kept map is not built again";
    EXPECT_EQ(renderer.MapOf(Carried()[2]).at(400, 300).dx,
              lens::ViewSourcePoint(400, 300, Carried()[2], 0, 0).x);

    // A row with other entries gets a map of its own: (500, 300) lies at radius 200.
    renderer.MapOf(Carried()[10]);
    TLensRow changed = Carried()[10];
    changed[200] = {0, 0};
    const lens::SourceOffsetMap& map = renderer.MapOf(changed);
    EXPECT_EQ(map.at(500, 300), (lens::SourceOffset{0, 0}));
    EXPECT_NE(lens::ViewSourcePoint(500, 300, Carried()[10], 0, 0), (PixelPoint{0, 0}));
}

TEST(LensViewRenderer, BuildsTheMapOfEachNewRowInTheMemoryOfTheLastAlike) {
    // Rows one after another, an absurd one among them, in one renderer: the maps and byte
    // offsets of one row must keep nothing of the one before.
    lens::LensViewRenderer renderer;
    const TestSource source(SourceFormat::Rgb32, 64, 64);
    for (const TLensRow& row :
         {Carried()[6], RandomRow(3, 2000000000), Carried()[3], RandomRow(5, 300), Carried()[6]}) {
        ResultBuffer result;
        renderer.Render(source.pixels, row, 20, 40, result.view());
        EXPECT_EQ(result.pixels(), RenderedLiterally(source.pixels, row, 20, 40).pixels());
    }
}

TEST(LensViewRenderer, FollowsTheLayoutOfEachSource) {
    // One renderer, one row, sources whose byte offsets differ: none may use another's.
    lens::LensViewRenderer renderer;
    const TLensRow& row = Carried()[6];
    for (const TestSource& source :
         {TestSource(SourceFormat::Rgb888, 600, 600), TestSource(SourceFormat::Rgb888, 600, 600, 5),
          TestSource(SourceFormat::Indexed8, 600, 600), TestSource(SourceFormat::Rgb32, 700, 650),
          TestSource(SourceFormat::Rgb888, 600, 600)}) {
        ResultBuffer result;
        renderer.Render(source.pixels, row, 300, 300, result.view());
        EXPECT_EQ(result.pixels(), RenderedLiterally(source.pixels, row, 300, 300).pixels());
    }
}

// The view seen without a field: Radial = r, Tangential = 0.
TLensRow RowWithoutField() {
    TLensRow row;
    for (int r = 1; r <= lens::kLensRadii; ++r) row[r] = {r, 0};
    return row;
}

// Each channel of the coloured view is that of the plain view of its own row, for rows it has
// not seen (one pass, with AVX2) and for the same rows again (through their maps).
TEST(ColouredViewRenderer, GivesEachChannelThePlainViewOfItsRow) {
    struct Case {
        const char* what;
        SourceFormat format;
        int width, height, padding, lensX, lensY;
        lens::optics::ChannelRows rows;
    };
    const lens::optics::ChannelRows carried{Carried()[3], Carried()[4], Carried()[5]};
    const Case cases[] = {
        {"inside", SourceFormat::Rgb888, 600, 600, 0, 300, 300, carried},
        // Green sees the picture upright, down to its last pixel, which no wide load may pass.
        {"to the last byte",
         SourceFormat::Rgb888,
         600,
         600,
         0,
         300,
         300,
         {Carried()[9], RowWithoutField(), Carried()[2]}},
        {"partly outside", SourceFormat::Rgb32, 600, 600, 0, 100, 500, carried},
        {"palette, lens in a corner", SourceFormat::Indexed8, 600, 600, 2, 0, 599, carried},
        {"rows of large entries",
         SourceFormat::Rgb32,
         600,
         600,
         1,
         300,
         300,
         {RandomRow(11, 5000), RandomRow(12, 5000), RandomRow(13, 5000)}},
        {"absurd rows",
         SourceFormat::Rgb32,
         64,
         64,
         0,
         -40000,
         40000,
         {RandomRow(3, 2000000000), RandomRow(4, 2000000000), carried.blue}},
        {"one pixel of three bytes", SourceFormat::Rgb888, 1, 1, 0, 0, 0, carried},
        {"a few pixels", SourceFormat::Rgb32, 3, 2, 0, 1, 1, carried},
    };
    for (const Case& c : cases) {
        const TestSource source(c.format, c.width, c.height, c.padding);
        ResultBuffer expected;
        const ResultBuffer red = RenderedLiterally(source.pixels, c.rows.red, c.lensX, c.lensY);
        const ResultBuffer green = RenderedLiterally(source.pixels, c.rows.green, c.lensX, c.lensY);
        const ResultBuffer blue = RenderedLiterally(source.pixels, c.rows.blue, c.lensX, c.lensY);
        for (int y = 0; y < kViewSize; ++y)
            for (int x = 0; x < kViewSize; ++x)
                expected.view().row(y)[x] = kBlackPixel | (red.at(x, y) & 0xff0000) |
                                            (green.at(x, y) & 0xff00) | (blue.at(x, y) & 0xff);
        for (const lens::Instructions level : InstructionLevels()) {
            lens::optics::ColouredViewRenderer renderer(level);
            for (const char* time : {"first", "again"}) {
                ResultBuffer result;
                renderer.Render(source.pixels, c.rows, c.lensX, c.lensY, result.view());
                EXPECT_EQ(result.pixels(), expected.pixels())
                    << c.what << ", " << time << ", instructions " << static_cast<int>(level);
            }
        }
    }
}

}  // namespace
