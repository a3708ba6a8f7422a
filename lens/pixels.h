#pragma once
// The pixels the renderer reads and writes: a source picture of any size in one of three
// layouts, and the 600 x 600 result picture.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "lens/pixel_arithmetic.h"

namespace lens {

enum class SourceFormat {
    Indexed8,  // one byte a pixel, an index into the palette
    Rgb888,    // three bytes a pixel: red, green, blue
    Rgb32,     // one 32-bit word a pixel, 0xffRRGGBB
};

// A read-only view of the pixels of a source picture of any size, rows top to bottom.
struct SourcePixels {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t bytesPerLine = 0;
    SourceFormat format = SourceFormat::Rgb32;
    const std::uint32_t* palette = nullptr;  // Indexed8: 256 colours 0xAARRGGBB, alpha ignored
};

inline constexpr std::uint32_t kWhitePixel = 0xffffffff;
inline constexpr std::uint32_t kBlackPixel = 0xff000000;

// The colour 0xffRRGGBB of the source pixel (x, y), black outside the source.
inline std::uint32_t ColourAt(const SourcePixels& source, std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return kBlackPixel;
    const std::uint8_t* line = source.bits + y * source.bytesPerLine;
    switch (source.format) {
        case SourceFormat::Indexed8:
            return source.palette[line[x]] | kBlackPixel;
        case SourceFormat::Rgb888: {
            const std::uint8_t* p = line + 3 * x;
            return kBlackPixel | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
        case SourceFormat::Rgb32: {
            std::uint32_t word;
            std::memcpy(&word, line + 4 * x, 4);
            return word | kBlackPixel;
        }
    }
    return kBlackPixel;
}

// The 600 x 600 result picture, one 32-bit word 0xffRRGGBB a pixel, rows top to bottom.
struct ResultPixels {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t bytesPerLine = kViewSize * 4;

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(bits) +
                                                y * bytesPerLine);
    }
};

// A 600 x 600 result picture of its own, white to begin with.
class ResultBuffer {
public:
    ResultBuffer() : pixels_(kViewSize * kViewSize, kWhitePixel) {}
    ResultPixels view() { return {pixels_.data(), kViewSize * 4}; }
    std::uint32_t at(int x, int y) const { return pixels_[y * kViewSize + x]; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint32_t> pixels_;
};

// Called with y after output row y has been written.
using RowDone = std::function<void(int y)>;

}  // namespace lens
