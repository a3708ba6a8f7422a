// Rendering the view through the lens: the right source pixel for every output pixel, black
// outside the source, rows 0 and columns 0 untouched, and every source format read alike.

#include "lens/lens_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lens/carried_table.h"
#include "lens/source_offset_map.h"

namespace {

// Built from the carried bytes on the first call and kept for the rest of the run, so every test
// renders against the same table object.
const TLensTable& Carried() {
    static const TLensTable table = LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// A source picture of its own, in any of the three formats, whose pixel (x, y) has the colour
// CoordinateColour(x, y) (Indexed8: palette entry (x + y) mod 256).
std::uint32_t CoordinateColour(int x, int y) {
    // Packs x into the low 12 bits and y into the next 12, under kBlackPixel; for example (3, 2)
    // puts 0x002003 into those 24 bits, and PointOfColour undoes it with 12-bit masks.
    return kBlackPixel | static_cast<std::uint32_t>(y) << 12 | static_cast<std::uint32_t>(x);
}
// Gives a source coordinate back only for pixels read from an Rgb888 or Rgb32 source; a black or
// palette pixel decodes to no real position.
PixelPoint PointOfColour(std::uint32_t colour) {
    return {static_cast<int>(colour & 0xfff), static_cast<int>(colour >> 12 & 0xfff)};
}

struct TestSource {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256);
    SourcePixels pixels;

    // padding adds unused bytes at the end of each line, so bytesPerLine differs from width times
    // bytes per pixel and the renderer must step by the stride.
    TestSource(SourceFormat format, int width, int height, int padding = 0) {
        const int bytesPerPixel = format == SourceFormat::Indexed8 ? 1
                                  : format == SourceFormat::Rgb888 ? 3
                                                                   : 4;
        // For example, Rgb888 at width 50 with padding 2 gives 50 * 3 + 2 = 152 bytes per line.
        const std::ptrdiff_t bytesPerLine = width * bytesPerPixel + padding;
        bytes.assign(bytesPerLine * height, 0);
        for (int i = 0; i < 256; ++i)
            palette[i] = 0x00102030u * static_cast<std::uint32_t>(i % 8) + std::uint32_t(i);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = bytes.data() + y * bytesPerLine + x * bytesPerPixel;
                const std::uint32_t colour = CoordinateColour(x, y);
                if (format == SourceFormat::Indexed8) {
                    *p = static_cast<std::uint8_t>(x + y);
                } else if (format == SourceFormat::Rgb888) {
                    // The colour's bytes are stored from most significant to least: bits 16..23,
                    // then 8..15, then 0..7.
                    p[0] = colour >> 16 & 0xff, p[1] = colour >> 8 & 0xff, p[2] = colour & 0xff;
                } else {
                    // memcpy stores the 32-bit value in the machine's byte order, with the top
                    // byte cleared.
                    const std::uint32_t withoutAlpha = colour & 0xffffff;  // alpha is ignored
                    std::memcpy(p, &withoutAlpha, 4);
                }
            }
        // pixels points into this object's own bytes and palette vectors, so it stays valid only
        // while this TestSource lives where it was built.
        pixels = {bytes.data(), width, height, bytesPerLine, format, palette.data()};
    }
};

// Each call renders into a fresh buffer, so nothing from an earlier rendering can show through.
ResultBuffer Rendered(const SourcePixels& source, int focalIndex, int lensX, int lensY) {
    ResultBuffer result;
    RenderLensView(source, Carried(), focalIndex, lensX, lensY, result.view());
    return result;
}

ResultBuffer RenderedLiterally(const SourcePixels& source, int focalIndex, int lensX, int lensY) {
    ResultBuffer result;
    RenderLensViewLiteral(source, Carried(), focalIndex, lensX, lensY, result.view());
    return result;
}

TEST(RenderLensView, EqualsTheLiteralRendering) {
    struct Case {
        SourceFormat format;
        int width, height, padding, focalIndex, lensX, lensY;
    };
    // The fifth case puts the lens so far left that every read falls outside the picture, so both
    // renderers must give all black.
    const Case cases[] = {
        {SourceFormat::Rgb888, 600, 600, 0, 6, 300, 300},   // inside the picture throughout
        {SourceFormat::Rgb32, 600, 600, 0, 1, 100, 500},    // partly outside
        {SourceFormat::Indexed8, 600, 600, 2, 10, 0, 599},  // lens in a corner
        {SourceFormat::Rgb888, 50, 40, 2, 3, 10, 10},       // a small picture
        {SourceFormat::Rgb32, 600, 600, 0, 8, -5000, 7},    // nothing of the picture in view
    };
    for (const Case& c : cases) {
        const TestSource source(c.format, c.width, c.height, c.padding);
        EXPECT_EQ(Rendered(source.pixels, c.focalIndex, c.lensX, c.lensY).pixels(),
                  RenderedLiterally(source.pixels, c.focalIndex, c.lensX, c.lensY).pixels())
            << "focal index " << c.focalIndex << ", lens (" << c.lensX << ", " << c.lensY << ")";
    }
}

TEST(RenderLensView, ShowsTheSourcePixelOfTheWorkedExamples) {
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    const ResultBuffer centred = Rendered(source.pixels, 6, 300, 300);
    // At focal index 6, output (1, 1) reads the offset (-42, +187) from the lens centre, and the
    // centre (300, 300) reads the source under the lens itself.
    EXPECT_EQ(PointOfColour(centred.at(1, 1)), (PixelPoint{258, 487}));
    EXPECT_EQ(PointOfColour(centred.at(599, 300)), (PixelPoint{342, 168}));
    EXPECT_EQ(PointOfColour(centred.at(300, 300)), (PixelPoint{300, 300}));
    const ResultBuffer low = Rendered(source.pixels, 1, 100, 500);
    // Output (1, 1) reads the offset (+164, +81); output (599, 599) mirrors it through the centre
    // at (-164, -81), which lands at x = -64.
    EXPECT_EQ(PointOfColour(low.at(1, 1)), (PixelPoint{264, 581}));
    EXPECT_EQ(low.at(599, 599), kBlackPixel);  // reads (-64, 419)
}

TEST(RenderLensView, ReadsEveryFormatAsItsColour) {
    const TestSource rgb888(SourceFormat::Rgb888, 600, 600, 1);
    const TestSource rgb32(SourceFormat::Rgb32, 600, 600);
    const TestSource indexed(SourceFormat::Indexed8, 600, 600);
    const ResultBuffer from888 = Rendered(rgb888.pixels, 6, 300, 300);
    const ResultBuffer from32 = Rendered(rgb32.pixels, 6, 300, 300);
    const ResultBuffer fromIndexed = Rendered(indexed.pixels, 6, 300, 300);
    // Every seventh row and fifth column, to keep the three-way comparison quick.
    for (int y = 1; y < kViewSize; y += 7)
        for (int x = 1; x < kViewSize; x += 5) {
            const PixelPoint p = PointOfColour(from888.at(x, y));
            // The rendered value is the source colour exactly, including the kBlackPixel bits that
            // CoordinateColour sets.
            ASSERT_EQ(from888.at(x, y), CoordinateColour(p.x, p.y));
            ASSERT_EQ(from32.at(x, y), from888.at(x, y));
            // The coordinate comes from the Rgb888 rendering, because the palette colour cannot be
            // decoded; the expected value is the palette entry with kBlackPixel's bits added.
            ASSERT_EQ(fromIndexed.at(x, y), indexed.palette[(p.x + p.y) % 256] | kBlackPixel);
        }
}

TEST(RenderLensView, GivesBlackOutsideTheSource) {
    const TestSource small(SourceFormat::Rgb32, 20, 20);
    const ResultBuffer result = Rendered(small.pixels, 6, 10, 10);
    // The offset map is rebuilt here to predict each pixel independently: source = lens + offset,
    // taking the colour inside the 20 x 20 picture and black outside it.
    const SourceOffsetMap map = BuildSourceOffsetMap(Carried(), 6);
    int black = 0;
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            const int sx = 10 + map.at(x, y).dx, sy = 10 + map.at(x, y).dy;
            const bool inside = sx >= 0 && sy >= 0 && sx < 20 && sy < 20;
            ASSERT_EQ(result.at(x, y), inside ? CoordinateColour(sx, sy) : kBlackPixel);
            black += !inside;
        }
    // The view has 599 * 599 = 358801 drawn pixels, so more than 300000 black ones means most of
    // it falls outside the small source.
    EXPECT_GT(black, 300000);

    const TestSource full(SourceFormat::Rgb888, 600, 600);
    // With the lens on the corner, every offset that leads to a negative coordinate must come out
    // black.
    const ResultBuffer corner = Rendered(full.pixels, 6, 0, 0);
    int cornerBlack = 0;
    for (std::uint32_t colour : corner.pixels()) cornerBlack += colour == kBlackPixel;
    EXPECT_GT(cornerBlack, 100000);
}

TEST(RenderLensView, LeavesRowAndColumnZeroWhiteAndOverwritesTheRest) {
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    ResultBuffer result;
    for (const PixelPoint lens : {PixelPoint{300, 300}, PixelPoint{0, 0}, PixelPoint{599, 20}})
        RenderLensView(source.pixels, Carried(), 4, lens.x, lens.y, result.view());
    for (int i = 0; i < kViewSize; ++i) {
        EXPECT_EQ(result.at(i, 0), kWhitePixel) << i;
        EXPECT_EQ(result.at(0, i), kWhitePixel) << i;
    }
    // This holds only if each rendering overwrites every pixel with x and y of at least 1,
    // whatever an earlier rendering left there.
    EXPECT_EQ(result.pixels(), Rendered(source.pixels, 4, 599, 20).pixels())
        << "the last rendering decides every drawn pixel";
}

TEST(RenderLensView, GivesTheSamePictureASecondTime) {
    const TestSource source(SourceFormat::Indexed8, 600, 600);
    ResultBuffer result;
    RenderLensView(source.pixels, Carried(), 2, 250, 350, result.view());
    const std::vector<std::uint32_t> first = result.pixels();
    // The second rendering into the same buffer must change nothing.
    RenderLensView(source.pixels, Carried(), 2, 250, 350, result.view());
    EXPECT_EQ(result.pixels(), first);
}

TEST(RenderLensView, MovingTheLensMovesEverySourcePointAlike) {
    // The lens at 700 moves by up to 300, so every read stays inside the 1500 x 1500 picture and
    // every colour decodes.
    const TestSource source(SourceFormat::Rgb32, 1500, 1500);  // large: no black
    for (const PixelPoint move : {PixelPoint{7, -5}, PixelPoint{-300, 120}}) {
        const ResultBuffer before = Rendered(source.pixels, 9, 700, 700);
        const ResultBuffer after = Rendered(source.pixels, 9, 700 + move.x, 700 + move.y);
        for (int y = 1; y < kViewSize; ++y)
            for (int x = 1; x < kViewSize; ++x) {
                const PixelPoint p = PointOfColour(before.at(x, y));
                // Offsets depend only on the focal index, so moving the lens shifts every source
                // point by the same move.
                ASSERT_EQ(PointOfColour(after.at(x, y)), (PixelPoint{p.x + move.x, p.y + move.y}))
                    << x << ", " << y;
            }
    }
}

TEST(RenderLensView, ReadsTheLastPixelOfATightlyPackedPictureAndNoFurther) {
    // The view just reaches the last row and column of a picture without row padding.
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    const SourceOffsetMap& map = *CachedSourceOffsetMap(Carried(), 6);
    // Placing the lens at 599 minus greatest makes the farthest read land on (599, 599), which is
    // the last pixel of a buffer without padding.
    const int lensX = 599 - map.greatest.dx, lensY = 599 - map.greatest.dy;
    EXPECT_EQ(Rendered(source.pixels, 6, lensX, lensY).pixels(),
              RenderedLiterally(source.pixels, 6, lensX, lensY).pixels());
}

TEST(RenderLensView, ReportsEachRowWhenItIsDone) {
    const TestSource source(SourceFormat::Rgb888, 600, 600);
    for (const PixelPoint lens : {PixelPoint{300, 300}, PixelPoint{0, 0}}) {
        ResultBuffer result;
        std::vector<int> rows;
        // At each report, the last column of row y is already drawn and the first pixel of the
        // next row is still white, so each row is reported right after it is done and before the
        // next one starts.
        auto rowDone = [&](int y) {
            rows.push_back(y);
            EXPECT_NE(result.at(kViewSize - 1, y), kWhitePixel) << y;
            if (y + 1 < kViewSize) {
                EXPECT_EQ(result.at(1, y + 1), kWhitePixel) << y;
            }
        };
        RenderLensView(source.pixels, Carried(), 5, lens.x, lens.y, result.view(), rowDone);
        // Rows 1 to 599 are reported in order; row 0 is never drawn and never reported.
        ASSERT_EQ(rows.size(), 599u);
        for (int i = 0; i < 599; ++i) EXPECT_EQ(rows[i], i + 1);

        rows.clear();
        // The literal renderer reports the same number of rows, into a temporary buffer.
        RenderLensViewLiteral(source.pixels, Carried(), 5, lens.x, lens.y, ResultBuffer().view(),
                              [&](int y) { rows.push_back(y); });
        EXPECT_EQ(rows.size(), 599u);
    }
}

TEST(RenderLensView, RefusesFocalIndicesOutsideTheTable) {
    const TestSource source(SourceFormat::Rgb32, 10, 10);
    ResultBuffer result;
    // Focal indices 0 and 11 are just outside the 1 to 10 used above, and both renderers throw
    // std::invalid_argument for them.
    EXPECT_THROW(RenderLensView(source.pixels, Carried(), 0, 0, 0, result.view()),
                 std::invalid_argument);
    EXPECT_THROW(RenderLensViewLiteral(source.pixels, Carried(), 11, 0, 0, result.view()),
                 std::invalid_argument);
    // The buffer still equals a fresh one, so neither renderer wrote anything before throwing.
    EXPECT_EQ(result.pixels(), ResultBuffer().pixels());
}

}  // namespace
