// The mipmap of a source picture: each level the means of the one below, sampled bilinearly
// with the colour of the edge beyond it.

#include "lens/source_mipmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A 5 x 3 picture (odd both ways) of 32-bit pixels: red is 10 x, green 20 y, blue 7.
struct SmallPicture {
    std::vector<std::uint32_t> words;
    lens::SourcePixels pixels;
    SmallPicture() {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                words.push_back(lens::kBlackPixel | std::uint32_t(10 * x) << 16 |
                                std::uint32_t(20 * y) << 8 | 7);
        pixels = {reinterpret_cast<const std::uint8_t*>(words.data()), 5, 3, 5 * 4,
                  lens::SourceFormat::Rgb32};
    }
};

TEST(SourceMipmap, HalvesThePictureDownToOnePixelEachLevelTheMeanOfTheOneBelow) {
    const SmallPicture picture;
    const lens::SourceMipmap mipmap(picture.pixels);
    ASSERT_EQ(mipmap.levels(), 4);  // 5 x 3, 3 x 2, 2 x 1, 1 x 1
    const struct {
        float x, y;
        int level;
        float red, green;
    } cases[] = {
        {2, 1, 0, 20, 20},         // a pixel itself
        {2.5f, 1.25f, 0, 25, 25},  // between four
        {-3, 9, 0, 0, 40},         // beyond the edge: the edge's colour
        {0.5f, 0.5f, 1, 5, 10},    // level 1 pixel 0: the mean of pixels (0..1, 0..1)
        // Level 1 pixel (2, 1) stands for source pixel (4, 2) alone, counted four times.
        {4.5f, 2.5f, 1, 40, 40},
        {1.5f, 1.5f, 3, 27.5f, 25},  // the one pixel of level 3: odd levels weigh unevenly
    };
    for (const auto& c : cases) {
        const lens::Channels sample = mipmap.Sample(c.x, c.y, c.level);
        EXPECT_FLOAT_EQ(sample[0], c.red) << c.x << ", " << c.y << " at " << c.level;
        EXPECT_FLOAT_EQ(sample[1], c.green) << c.x << ", " << c.y << " at " << c.level;
        EXPECT_FLOAT_EQ(sample[2], 7) << c.x << ", " << c.y << " at " << c.level;
    }
}

}  // namespace
