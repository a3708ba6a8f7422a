// The smooth view: a uniform picture stays uniform inside and black outside, in every source
// format, and every output pixel shows the source point the per-pixel arithmetic finds there.

#include "lens/smooth_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "lens/model_row.h"
#include "lens/pixel_arithmetic.h"

namespace {

constexpr double kFocalLength = 3.0;

const lens::optics::ModelRow& Row() {
    static const lens::optics::ModelRow row =
        lens::optics::ComputeModelRow(kFocalLength, lens::optics::CurrentLoopLens());
    return row;
}

// The rounded row as a table, for the per-pixel arithmetic (row 8 is focal length 3).
const lens::TLensTable& RoundedTable() {
    static const lens::TLensTable table = [] {
        lens::TLensTable t;
        t[8] = lens::optics::RoundedModelRow(Row());
        return t;
    }();
    return table;
}
constexpr int kRow = 8;

// A 600 x 600 picture in one of the three formats whose pixel (x, y) has colour(x, y).
struct TestPicture {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> palette;
    lens::SourcePixels pixels;

    TestPicture(lens::SourceFormat format, const std::function<std::uint32_t(int, int)>& colour) {
        const int bytesPerPixel = format == lens::SourceFormat::Indexed8 ? 1
                                  : format == lens::SourceFormat::Rgb888 ? 3
                                                                         : 4;
        const std::ptrdiff_t bytesPerLine = lens::kViewSize * bytesPerPixel + 2;  // with padding
        bytes.assign(bytesPerLine * lens::kViewSize, 0);
        for (int y = 0; y < lens::kViewSize; ++y)
            for (int x = 0; x < lens::kViewSize; ++x) {
                std::uint8_t* p = bytes.data() + y * bytesPerLine + x * bytesPerPixel;
                const std::uint32_t c = colour(x, y) & 0xffffff;
                if (format == lens::SourceFormat::Indexed8) {
                    // Every pixel its own palette entry would need 360000 entries: the
                    // indexed picture is uniform, one entry with alpha bits that are ignored.
                    palette.assign(256, 0x7f000000u | c);
                    *p = 17;
                } else if (format == lens::SourceFormat::Rgb888) {
                    p[0] = c >> 16 & 0xff, p[1] = c >> 8 & 0xff, p[2] = c & 0xff;
                } else {
                    std::memcpy(p, &c, 4);
                }
            }
        pixels = {bytes.data(), lens::kViewSize, lens::kViewSize,
                  bytesPerLine, format,          palette.data()};
    }
};

lens::ResultBuffer SmoothView(const lens::SourcePixels& source, int lensX, int lensY) {
    lens::ResultBuffer result;
    lens::RenderSmoothView(Row(), source, lensX, lensY, result.view());
    return result;
}

// How far the source point the per-pixel arithmetic finds at (x, y) lies inside the picture
// (negative: outside).
int DepthInside(int x, int y, int lensX, int lensY) {
    const lens::PixelPoint p = lens::ViewSourcePoint(x, y, RoundedTable()[kRow], lensX, lensY);
    return std::min({p.x, p.y, lens::kViewSize - 1 - p.x, lens::kViewSize - 1 - p.y});
}

// A pixel's patch of the picture reaches a little way around the point its centre sees, most
// where the lens shrinks the picture; the rounded table is up to a pixel off the model.
constexpr int kMargin = 8;
// Where the lens magnifies (up to radius 350 at focal length 3), a pixel whose point lies a
// pixel inside the picture is not darkened by the black beyond the edge.
constexpr int kMagnifiedMargin = 2;
constexpr int kMagnifyingRadius = 350;

class UniformPicture : public testing::TestWithParam<lens::SourceFormat> {};

TEST_P(UniformPicture, StaysUniformInsideAndBlackOutside) {
    constexpr std::uint32_t kColour = 0xff12a4c7;
    const TestPicture picture(GetParam(), [](int, int) { return kColour; });
    const int lensX = 120, lensY = 480;  // near a corner: much of the view falls outside
    const lens::ResultBuffer view = SmoothView(picture.pixels, lensX, lensY);
    int inside = 0, outside = 0;
    for (int y = 0; y < lens::kViewSize; ++y)
        for (int x = 0; x < lens::kViewSize; ++x) {
            const int depth = DepthInside(x, y, lensX, lensY);
            const bool magnified = lens::ViewRadius(x, y) <= kMagnifyingRadius;
            if (depth >= (magnified ? kMagnifiedMargin : kMargin)) {
                ++inside;
                ASSERT_EQ(view.at(x, y), kColour) << x << ", " << y;
            } else if (depth <= -kMargin) {
                ++outside;
                ASSERT_EQ(view.at(x, y), lens::kBlackPixel) << x << ", " << y;
            }
        }
    EXPECT_GT(inside, 50000);
    EXPECT_GT(outside, 30000);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, UniformPicture,
                         testing::Values(lens::SourceFormat::Indexed8, lens::SourceFormat::Rgb888,
                                         lens::SourceFormat::Rgb32));

// Red grows with x and green with y, a level every 2.35 pixels; a linear picture is sampled
// exactly by bilinear weights, so the view's colour tells the source point it shows.
std::uint32_t Gradient(int x, int y) {
    return lens::kBlackPixel | static_cast<std::uint32_t>(x * 255 / 599) << 16 |
           static_cast<std::uint32_t>(y * 255 / 599) << 8;
}

TEST(SmoothView, ShowsWhereThePerPixelArithmeticLooksInEveryQuadrant) {
    const TestPicture picture(lens::SourceFormat::Rgb32, Gradient);
    const int lensX = 300, lensY = 300;
    const lens::ResultBuffer view = SmoothView(picture.pixels, lensX, lensY);
    int compared = 0;
    for (int y = 0; y < lens::kViewSize; y += 3)
        for (int x = 0; x < lens::kViewSize; x += 3) {
            if (DepthInside(x, y, lensX, lensY) < kMargin) continue;
            ++compared;
            const lens::PixelPoint p =
                lens::ViewSourcePoint(x, y, RoundedTable()[kRow], lensX, lensY);
            const std::uint32_t expected = Gradient(p.x, p.y);
            const std::uint32_t seen = view.at(x, y);
            ASSERT_LE(std::abs(int(seen >> 16 & 0xff) - int(expected >> 16 & 0xff)), 2)
                << x << ", " << y;
            ASSERT_LE(std::abs(int(seen >> 8 & 0xff) - int(expected >> 8 & 0xff)), 2)
                << x << ", " << y;
        }
    EXPECT_GT(compared, 30000);
}

// A chequerboard of single pixels, black and white.  Where the lens shrinks the picture (the
// view's corners, beyond radius 405 at focal length 3: more than 1.5 source pixels a view
// pixel radially), each pixel takes the mean over its patch and is grey, within a quarter of
// the swing; one bilinear read a pixel there shows near black and white, the moiré.
TEST(SmoothView, AveragesPatternsFinerThanItsPixelsWhereTheLensShrinksThePicture) {
    const TestPicture picture(lens::SourceFormat::Rgb32, [](int x, int y) {
        return (x + y) % 2 ? lens::kWhitePixel : lens::kBlackPixel;
    });
    const lens::ResultBuffer view = SmoothView(picture.pixels, 300, 300);
    int shrunk = 0;
    for (int y = 0; y < lens::kViewSize; ++y)
        for (int x = 0; x < lens::kViewSize; ++x) {
            if (lens::ViewRadius(x, y) < 405) continue;
            ++shrunk;
            ASSERT_NEAR(view.at(x, y) & 0xff, 127.5, 64) << x << ", " << y;
        }
    EXPECT_GT(shrunk, 500);
}

// A renderer keeps the last source's mipmap: its views are the function's, also after a
// source of another size, and a source without pixels gives a black view.
TEST(SmoothViewRenderer, GivesTheViewsOfTheFunctionForOneSourceAfterAnother) {
    const TestPicture gradient(lens::SourceFormat::Rgb888, Gradient);
    const std::vector<std::uint32_t> small(7 * 5, 0xff336699u);
    const lens::SourcePixels smallPixels{reinterpret_cast<const std::uint8_t*>(small.data()), 7, 5,
                                         7 * 4, lens::SourceFormat::Rgb32};
    lens::SmoothViewRenderer renderer;
    for (const lens::SourcePixels& source : {gradient.pixels, smallPixels, gradient.pixels}) {
        lens::ResultBuffer view;
        renderer.Render(Row(), source, 3, 2, view.view());
        EXPECT_EQ(view.pixels(), SmoothView(source, 3, 2).pixels());
        lens::ResultBuffer again;
        renderer.RenderKeptSource(Row(), 3, 2, again.view());
        EXPECT_EQ(again.pixels(), view.pixels());
    }
    lens::ResultBuffer empty;
    renderer.Render(Row(), lens::SourcePixels{}, 3, 2, empty.view());
    for (std::uint32_t pixel : empty.pixels()) ASSERT_EQ(pixel, lens::kBlackPixel);
}

TEST(SmoothView, WritesEveryPixel) {
    const TestPicture picture(lens::SourceFormat::Rgb32, [](int, int) { return 0xff808080u; });
    lens::ResultBuffer view;  // white to begin with
    lens::RenderSmoothView(Row(), picture.pixels, 300, 300, view.view());
    for (std::uint32_t pixel : view.pixels()) ASSERT_NE(pixel, lens::kWhitePixel);
}

}  // namespace
