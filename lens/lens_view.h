#pragma once
// The renderer: the 600 x 600 view through the lens of a source picture, pixel by pixel.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "lens/lens_mapping.h"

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

// The 600 x 600 result picture, one 32-bit word 0xffRRGGBB a pixel, rows top to bottom.
struct ResultPixels {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t bytesPerLine = kViewSize * 4;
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

// Writes the view through the lens into result: each drawn output pixel gets the colour of
// the source pixel the lens shows there, black where that lies outside the source.  Output rows
// and columns run from 1 to 600; row and column 600 lie outside the picture and are not drawn,
// row and column 0 are never written, and nothing is cleared.  Rows are done top to bottom.
// focalIndex is the table row, 1..10.  Uses the cached source offset map of the focal setting.
void RenderLensView(const SourcePixels& source, const TLensTable& table, int focalIndex,
                    std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                    const RowDone& rowDone = {});

// The same view with LiteralSourcePoint at every pixel: the reference, and much slower.
void RenderLensViewLiteral(const SourcePixels& source, const TLensTable& table, int focalIndex,
                           std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                           const RowDone& rowDone = {});
