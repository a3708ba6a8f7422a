#pragma once
// A source picture as a mipmap: its colours as floating-point channels, and the same picture
// halved again and again down to one pixel, each pixel of a level the mean of the (up to) four
// pixels of the level below it.  Sampled bilinearly at any level, it gives the picture's mean
// colour around a point over a width of 2^level pixels, as graphics hardware filters textures.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "lens/pixels.h"

namespace lens {

// Red, green, blue and an unused channel, each 0 .. 255.
using Channels = float __attribute__((vector_size(16)));

class SourceMipmap {
public:
    SourceMipmap() = default;
    explicit SourceMipmap(const SourcePixels& source) { Build(source); }
    // Makes this the mipmap of source, in the memory of the last one where it fits.  A source
    // without pixels makes an empty mipmap.
    void Build(const SourcePixels& source);

    bool empty() const { return levels_.empty(); }
    int width() const { return levels_[0].width; }
    int height() const { return levels_[0].height; }
    // The levels 0 (the picture itself) .. levels() - 1 (one pixel).
    int levels() const { return static_cast<int>(levels_.size()); }

    // The colour at source point (x, y) (pixel centres on whole coordinates) at a level,
    // bilinear between the four pixels of the level around it; points beyond the picture's
    // edge take the colour of the edge.
    Channels Sample(float x, float y, int level) const {
        const Level& l = levels_[level];
        const float lx = std::clamp((x + 0.5f) * l.scale - 0.5f, 0.0f, l.lastX);
        const float ly = std::clamp((y + 0.5f) * l.scale - 0.5f, 0.0f, l.lastY);
        return Bilinear(l, lx, ly);
    }
    // The same at level 0 for a point that lies within the pixel centres of the picture:
    // 0 <= x <= width - 1, 0 <= y <= height - 1.
    Channels SampleInside(float x, float y) const { return Bilinear(levels_[0], x, y); }

private:
    // Pixel i of a level covers source pixels i / scale .. (i + 1) / scale - 1: its centre lies
    // at source coordinate (i + 0.5) / scale - 0.5.
    // Each level has a copy of its last column to the right and of its last line below it, so
    // that bilinear weights at the edge read four pixels without a test.
    struct Level {
        int width = 0, height = 0, stride = 1;
        float scale = 1, lastX = 0, lastY = 0;
        std::vector<Channels> pixels;
        Channels& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; }
        const Channels& at(int x, int y) const {
            return pixels[static_cast<std::size_t>(y) * stride + x];
        }
    };
    // Bilinear between the pixels around (x, y) of the level, 0 <= x <= lastX, 0 <= y <= lastY.
    static Channels Bilinear(const Level& l, float x, float y) {
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const Channels* p = &l.at(x0, y0);
        const Channels upper = p[0] + (p[1] - p[0]) * fx;
        const Channels lower = p[l.stride] + (p[l.stride + 1] - p[l.stride]) * fx;
        return upper + (lower - upper) * fy;
    }
    static void CopyEdges(Level& level);
    static void SetSize(Level& level, int width, int height, float scale);
    std::vector<Level> levels_;
};

}  // namespace lens
