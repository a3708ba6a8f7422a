// The coloured view of an energy spread: each channel is the plain view at the strength that
// electrons of its energy see, computed here from the textbook momentum.

#include "lens/coloured_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "test_support.h"
#include "textbook_electrons.h"

namespace {

using namespace lens::optics;
using lens::kViewSize;

// A picture of random colours, or of random greys.
struct NoiseSource {
    std::vector<std::uint32_t> words;
    lens::SourcePixels pixels;

    NoiseSource(int width, int height, bool grey) : words(std::size_t(width) * height) {
        std::mt19937 random(7);
        for (std::uint32_t& word : words) {
            const std::uint32_t v = random();
            word = grey ? (v & 0xff) * 0x010101u : v & 0xffffff;
        }
        pixels = {reinterpret_cast<const std::uint8_t*>(words.data()),
                  width,
                  height,
                  width * 4,
                  lens::SourceFormat::Rgb32,
                  nullptr};
    }
};

lens::ResultBuffer PlainView(const lens::SourcePixels& source, const lens::TLensRow& row) {
    lens::ResultBuffer view;
    lens::LensViewRenderer().Render(source, row, 350, 340, view.view());
    return view;
}

// The pixels (1..599 each way) where the masked channel of two views differs.
int ChannelDifferences(const lens::ResultBuffer& a, const lens::ResultBuffer& b,
                       std::uint32_t mask) {
    int differences = 0;
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x)
            differences += (a.at(x, y) & mask) != (b.at(x, y) & mask);
    return differences;
}

// The row a focal length of this strength renders with: the table's or the model's.
lens::TLensRow RowOfStrength(double kappa) {
    const double f = textbook::FocalLengthOfStrength(kappa);
    if (f >= 1 && f <= 10) return LensRowAtFocalLength(Carried(), f);
    return RoundedModelRow(ComputeModelRowOfStrength(kappa));
}

TEST(ColouredView, AtNoSpreadIsThePlainView) {
    const NoiseSource source(700, 650, false);
    ColouredViewRenderer renderer;
    for (double f : {3.0, 6.4}) {
        const ChannelRows rows = ChannelRowsAt(Carried(), f, 10e3, 0.0);
        lens::ResultBuffer coloured;
        renderer.Render(source.pixels, rows, 350, 340, coloured.view());
        EXPECT_EQ(coloured.pixels(),
                  PlainView(source.pixels, LensRowAtFocalLength(Carried(), f)).pixels())
            << f;
    }
}

// Red at U (1 - s), blue at U (1 + s); a strength beyond focal length 1 is the model's.
TEST(ColouredView, EachChannelIsThePlainViewAtItsEnergysStrength) {
    struct Case {
        double focalLength, volts, spread;
    };
    const Case cases[] = {{5.0, 10e3, 0.05}, {1.3, 10e3, 0.1}, {9.5, 300e3, 0.02}};
    const NoiseSource source(700, 650, false);
    ColouredViewRenderer renderer;
    for (const Case& c : cases) {
        const double kappa = textbook::StrengthOfFocalLength(c.focalLength);
        const double p = textbook::MomentumOfKineticEnergy(c.volts);
        const double redKappa =
            kappa * p / textbook::MomentumOfKineticEnergy(c.volts * (1 - c.spread));
        const double blueKappa =
            kappa * p / textbook::MomentumOfKineticEnergy(c.volts * (1 + c.spread));
        int rowsDone = 0;
        lens::ResultBuffer coloured;
        renderer.Render(source.pixels, ChannelRowsAt(Carried(), c.focalLength, c.volts, c.spread),
                        350, 340, coloured.view(), [&rowsDone](int) { ++rowsDone; });
        EXPECT_EQ(rowsDone, kViewSize - 1);
        const auto red = PlainView(source.pixels, RowOfStrength(redKappa));
        const auto green = PlainView(source.pixels, LensRowAtFocalLength(Carried(), c.focalLength));
        const auto blue = PlainView(source.pixels, RowOfStrength(blueKappa));
        EXPECT_EQ(ChannelDifferences(coloured, red, 0xff0000), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(coloured, green, 0x00ff00), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(coloured, blue, 0x0000ff), 0) << c.focalLength;
        // The channels do differ: the strengths are far enough apart.
        EXPECT_GT(ChannelDifferences(red, green, 0xff0000), 10000) << c.focalLength;
    }
}

// A grey picture is grey near the axis and fringed in colour far from it.
TEST(ColouredView, FringesAGreyPictureAwayFromTheAxis) {
    const NoiseSource source(700, 650, true);
    lens::ResultBuffer coloured;
    ColouredViewRenderer().Render(source.pixels, ChannelRowsAt(Carried(), 4.0, 10e3, 0.03), 350,
                                  340, coloured.view());
    const auto isGrey = [](std::uint32_t c) {
        return (c >> 16 & 0xff) == (c & 0xff) && (c >> 8 & 0xff) == (c & 0xff);
    };
    int greyNear = 0, greyFar = 0, near = 0, far = 0;
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            const int r2 = (x - 300) * (x - 300) + (y - 300) * (y - 300);
            if (r2 < 5 * 5) ++near, greyNear += isGrey(coloured.at(x, y));
            if (r2 > 250 * 250) ++far, greyFar += isGrey(coloured.at(x, y));
        }
    EXPECT_EQ(greyNear, near);
    EXPECT_LT(greyFar, far / 10);
}

}  // namespace
