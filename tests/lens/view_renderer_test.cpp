// Views made from their descriptions: the whole-pixel view is the reference view of the row
// its focal length shows (the table's own at a whole one, the rounded model row between), the
// smooth view that of the model row; with an energy spread each channel is the view at the
// strength that electrons of its energy see, computed here from the textbook momentum.

#include "lens/view_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "lens/smooth_view.h"
#include "test_support.h"
#include "textbook_electrons.h"

namespace {

using namespace lens::optics;
using lens::kViewSize;

const LensModel kModel = CurrentLoopLens();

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
    lens::ViewDescription View(double focalLength, double volts = 10e3, double spread = 0,
                               bool smooth = false) const {
        return {{pixels, nullptr, 1}, 350, 340, focalLength, volts, spread, smooth};
    }
};

// The carried table's rows, and the model's computed rows, without a grid.
lens::LensRows TableRows() {
    return lens::LensRows(kModel, std::make_shared<const lens::TLensTable>(Carried()), nullptr);
}

lens::ResultBuffer Rendered(const lens::ViewDescription& view, const lens::LensRows& rows) {
    lens::ResultBuffer result;
    lens::ViewRenderer().Render(view, rows, result.view());
    return result;
}

lens::ResultBuffer LiteralView(const lens::SourcePixels& source, const lens::TLensRow& row) {
    lens::ResultBuffer view;
    lens::RenderLensViewLiteral(source, row, 350, 340, view.view());
    return view;
}

lens::ResultBuffer SmoothView(const lens::SourcePixels& source, const ModelRow& row) {
    lens::ResultBuffer view;
    lens::RenderSmoothView(row, source, 350, 340, view.view());
    return view;
}

// The pixels where the masked channel of two views differs.
int ChannelDifferences(const lens::ResultBuffer& a, const lens::ResultBuffer& b,
                       std::uint32_t mask) {
    int differences = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i)
        differences += (a.pixels()[i] & mask) != (b.pixels()[i] & mask);
    return differences;
}

// The model's row of a strength, computed, and rounded as the table's entries are.
ModelRow ModelRowOfStrength(double kappa) { return ComputeModelRowOfStrength(kappa, kModel); }

TEST(LensRows, TakeTheTablesOwnRowAtAWholeFocalLengthAndTheRoundedModelElsewhere) {
    lens::TLensTable table;
    for (int row = 1; row <= lens::kLensRows; ++row) table[row][7] = {row, -row};
    const lens::LensRows rows(kModel, std::make_shared<const lens::TLensTable>(table), nullptr);
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(rows.WholePixelRow(f)[7], (lens::TLensEntry{11 - f, f - 11})) << f;
    for (double f : {4.5, 0.5, 11.0}) {  // between, and beyond the table's rows
        const ModelRow model = ModelRowOfStrength(textbook::StrengthOfFocalLength(f));
        EXPECT_EQ(rows.WholePixelRow(f), RoundedModelRow(model)) << f;
        EXPECT_EQ(rows.ModelRow(f)[300].radial, model[300].radial) << f;
    }
    const lens::LensRows withoutTable(kModel, nullptr, nullptr);
    EXPECT_EQ(withoutTable.WholePixelRow(5),
              RoundedModelRow(ModelRowOfStrength(textbook::StrengthOfFocalLength(5))));
}

TEST(ViewRenderer, ShowsTheReferenceViewOfTheRowOfItsFocalLength) {
    const NoiseSource source(700, 650, false);
    const lens::LensRows rows = TableRows();
    lens::ViewRenderer renderer;  // one for all: what it keeps must follow each description
    for (double f : {3.0, 6.4, 3.0, 1.0}) {
        lens::ResultBuffer view;
        renderer.Render(source.View(f), rows, view.view());
        EXPECT_EQ(view.pixels(), LiteralView(source.pixels, rows.WholePixelRow(f)).pixels()) << f;
    }
    lens::ResultBuffer smooth;
    renderer.Render(source.View(6.4, 10e3, 0, true), rows, smooth.view());
    EXPECT_EQ(smooth.pixels(),
              SmoothView(source.pixels, ModelRowOfStrength(textbook::StrengthOfFocalLength(6.4)))
                  .pixels());
}

// Red at U (1 - s), blue at U (1 + s); a strength beyond focal length 1 is the model's.
TEST(ViewRenderer, ShowsEachChannelAtItsEnergysStrengthWholePixelAndSmooth) {
    struct Case {
        double focalLength, volts, spread;
    };
    const Case cases[] = {{5.0, 10e3, 0.05}, {1.3, 10e3, 0.1}, {9.5, 300e3, 0.02}};
    const NoiseSource source(700, 650, false);
    const lens::LensRows rows = TableRows();
    lens::ViewRenderer renderer;
    for (const Case& c : cases) {
        const double kappa = textbook::StrengthOfFocalLength(c.focalLength);
        const double p = textbook::MomentumOfKineticEnergy(c.volts);
        const auto channelKappa = [&](double relativeEnergy) {
            return kappa * p / textbook::MomentumOfKineticEnergy(c.volts * (1 + relativeEnergy));
        };
        const auto wholePixelRow = [&](double relativeEnergy) {
            return relativeEnergy == 0
                       ? rows.WholePixelRow(c.focalLength)
                       : RoundedModelRow(ModelRowOfStrength(channelKappa(relativeEnergy)));
        };
        int rowsDone = 0;
        lens::ResultBuffer coloured;
        renderer.Render(source.View(c.focalLength, c.volts, c.spread), rows, coloured.view(),
                        [&rowsDone](int) { ++rowsDone; });
        EXPECT_EQ(rowsDone, kViewSize - 1);
        const auto red = LiteralView(source.pixels, wholePixelRow(-c.spread));
        const auto green = LiteralView(source.pixels, wholePixelRow(0));
        const auto blue = LiteralView(source.pixels, wholePixelRow(c.spread));
        EXPECT_EQ(ChannelDifferences(coloured, red, 0xff0000), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(coloured, green, 0x00ff00), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(coloured, blue, 0x0000ff), 0) << c.focalLength;
        // The channels do differ: the strengths are far enough apart.
        EXPECT_GT(ChannelDifferences(red, green, 0xff0000), 10000) << c.focalLength;

        lens::ResultBuffer smooth;
        renderer.Render(source.View(c.focalLength, c.volts, c.spread, true), rows, smooth.view());
        const auto smoothAt = [&](double relativeEnergy) {
            return SmoothView(source.pixels, ModelRowOfStrength(channelKappa(relativeEnergy)));
        };
        EXPECT_EQ(ChannelDifferences(smooth, smoothAt(-c.spread), 0xff0000), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(smooth, smoothAt(0), 0x00ff00), 0) << c.focalLength;
        EXPECT_EQ(ChannelDifferences(smooth, smoothAt(c.spread), 0x0000ff), 0) << c.focalLength;
    }
}

// A grey picture is grey near the axis and fringed in colour far from it.
TEST(ViewRenderer, FringesAGreyPictureAwayFromTheAxis) {
    const NoiseSource source(700, 650, true);
    const lens::ResultBuffer coloured = Rendered(source.View(4.0, 10e3, 0.03), TableRows());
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

// The smooth view keeps the mipmap of a picture by its key: another picture under another key
// is seen as itself, the same key again reuses what was made.
TEST(ViewRenderer, TellsPicturesApartByTheirKeys) {
    const NoiseSource first(700, 650, false), second(640, 480, true);
    const lens::LensRows rows = TableRows();
    lens::ViewRenderer renderer;
    for (const auto& [source, key] :
         {std::pair{&first, 1}, std::pair{&second, 2}, std::pair{&first, 3}}) {
        lens::ViewDescription view = source->View(4.2, 10e3, 0, true);
        view.picture.key = key;
        lens::ResultBuffer result;
        renderer.Render(view, rows, result.view());
        EXPECT_EQ(result.pixels(), Rendered(view, rows).pixels()) << key;
    }
}

}  // namespace
