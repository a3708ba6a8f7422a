/*
 * Builds the mipmap of a source picture. Level 0 converts the source's pixels from one of three
 * formats into float channels, and each further level averages 2 x 2 blocks of the level below
 * until a single pixel remains. SetSize gives every level one spare column and one spare line.
 * CopyEdges fills them once the level's pixels are written, so that Bilinear can read the pixel to
 * the right and below of any point in range. Rebuilding resizes the existing vectors rather than
 * making new ones.
 */
#include "lens/source_mipmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace lens {

namespace {

// Red comes from bits 16..23 of a palette colour, green from 8..15 and blue from 0..7; the fourth
// channel is 0.
Channels ChannelsOf(std::uint32_t colour) {
    return Channels{static_cast<float>(colour >> 16 & 0xff), static_cast<float>(colour >> 8 & 0xff),
                    static_cast<float>(colour & 0xff), 0};
}

// channelsAt(p) are the channels of the pixel whose bytes begin at p.
template <typename ChannelsAt>
void Convert(const SourcePixels& source, int bytesPerPixel, ChannelsAt channelsAt,
             std::vector<Channels>& out) {
    for (int y = 0; y < source.height; ++y) {
        // Source lines are bytesPerLine apart. Output lines are width + 1 apart, which leaves each
        // line's last slot for CopyEdges, so out must already be sized by SetSize.
        const std::uint8_t* p = source.bits + y * source.bytesPerLine;
        Channels* line = &out[static_cast<std::size_t>(y) * (source.width + 1)];
        for (int x = 0; x < source.width; ++x, p += bytesPerPixel) line[x] = channelsAt(p);
    }
}

Channels ChannelsOfBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Channels{static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                    0};
}

void ConvertSource(const SourcePixels& source, std::vector<Channels>& pixels) {
    switch (source.format) {
        case SourceFormat::Indexed8: {
            std::array<Channels, 256> palette;
            // The palette is converted once, so each pixel costs a single lookup by its index
            // byte.
            for (int i = 0; i < 256; ++i) palette[i] = ChannelsOf(source.palette[i]);
            Convert(
                source, 1, [&](const std::uint8_t* p) { return palette[*p]; }, pixels);
            break;
        }
        case SourceFormat::Rgb888:
            Convert(
                source, 3, [](const std::uint8_t* p) { return ChannelsOfBytes(p[0], p[1], p[2]); },
                pixels);
            break;
        case SourceFormat::Rgb32:  // 0xffRRGGBB in memory: blue, green, red, alpha
            Convert(
                source, 4, [](const std::uint8_t* p) { return ChannelsOfBytes(p[2], p[1], p[0]); },
                pixels);
            break;
    }
}

}  // namespace

void SourceMipmap::Build(const SourcePixels& source) {
    if (source.width <= 0 || source.height <= 0) {
        levels_.clear();
        return;
    }
    // There is one level per halving, rounding up, until both sides are 1: a 5 x 3 source gives 5
    // x 3, 3 x 2, 2 x 1 and 1 x 1, four levels.
    int count = 1;
    for (int w = source.width, h = source.height; w > 1 || h > 1; w = (w + 1) / 2, h = (h + 1) / 2)
        ++count;
    // resize keeps the levels that already exist, so their pixel vectors reuse their memory where
    // it fits.
    levels_.resize(count);
    SetSize(levels_[0], source.width, source.height, 1);
    ConvertSource(source, levels_[0].pixels);
    CopyEdges(levels_[0]);
    for (int k = 1; k < count; ++k) {
        const Level& below = levels_[k - 1];
        Level& level = levels_[k];
        SetSize(level, (below.width + 1) / 2, (below.height + 1) / 2, below.scale / 2);
        // A level of odd size has no partner for its last line or column: it counts twice.
        for (int y = 0; y < level.height; ++y) {
            const int y0 = 2 * y, y1 = std::min(2 * y + 1, below.height - 1);
            for (int x = 0; x < level.width; ++x) {
                // For example, with below.width 5, level column 2 reads columns 4 and min(5, 4) =
                // 4, the same column twice.
                const int x0 = 2 * x, x1 = std::min(2 * x + 1, below.width - 1);
                level.at(x, y) =
                    (below.at(x0, y0) + below.at(x1, y0) + below.at(x0, y1) + below.at(x1, y1)) *
                    0.25f;
            }
        }
        CopyEdges(level);
    }
}

void SourceMipmap::CopyEdges(Level& level) {
    // The right column is copied first, so the bottom line, copied for x up to width, also fills
    // the corner with the last pixel.
    for (int y = 0; y < level.height; ++y) level.at(level.width, y) = level.at(level.width - 1, y);
    for (int x = 0; x <= level.width; ++x)
        level.at(x, level.height) = level.at(x, level.height - 1);
}

void SourceMipmap::SetSize(Level& level, int width, int height, float scale) {
    level.width = width;
    level.height = height;
    level.scale = scale;
    level.lastX = static_cast<float>(width - 1);
    level.lastY = static_cast<float>(height - 1);
    level.stride = width + 1;
    level.pixels.resize(static_cast<std::size_t>(width + 1) * (height + 1));
}

}  // namespace lens
