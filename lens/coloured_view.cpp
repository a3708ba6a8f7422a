#include "lens/coloured_view.h"

#include <future>

namespace lens::optics {

namespace {

constexpr std::uint32_t kRedBits = 0x00ff0000;
constexpr std::uint32_t kGreenBits = 0x0000ff00;
constexpr std::uint32_t kBlueBits = 0x000000ff;

}  // namespace

// A map takes as long as three gathers; with a new focal length (a slider frame) all three
// change.  The three channels are made side by side, maps and gathers; the browser build has no
// threads.
void ColouredViewRenderer::RenderChannels(const SourcePixels& source, const ChannelRows& rows,
                                          std::int32_t lensX, std::int32_t lensY,
                                          ResultPixels green) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    red_.Render(source, rows.red, lensX, lensY, redView_.view());
    blue_.Render(source, rows.blue, lensX, lensY, blueView_.view());
    green_.Render(source, rows.green, lensX, lensY, green);
#else
    auto red = std::async(std::launch::async,
                          [&] { red_.Render(source, rows.red, lensX, lensY, redView_.view()); });
    auto blue = std::async(std::launch::async,
                           [&] { blue_.Render(source, rows.blue, lensX, lensY, blueView_.view()); });
    green_.Render(source, rows.green, lensX, lensY, green);
    red.get();
    blue.get();
#endif
}

void ColouredViewRenderer::Render(const SourcePixels& source, const ChannelRows& rows,
                                  std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                                  const RowDone& rowDone) {
    if (rows.red == rows.green && rows.blue == rows.green)
        return green_.Render(source, rows.green, lensX, lensY, result, rowDone);
    // The green view is rendered into the result itself; each of its rows then takes the red and
    // blue of the other two views.
    RenderChannels(source, rows, lensX, lensY, result);
    const ResultPixels red = redView_.view();
    const ResultPixels blue = blueView_.view();
    for (int y = 1; y < kViewSize; ++y) {
        std::uint32_t* out = result.row(y);
        const std::uint32_t* redRow = red.row(y);
        const std::uint32_t* blueRow = blue.row(y);
        for (int x = 1; x < kViewSize; ++x)
            out[x] = kBlackPixel | (redRow[x] & kRedBits) | (out[x] & kGreenBits) |
                     (blueRow[x] & kBlueBits);
        if (rowDone) rowDone(y);
    }
}

}  // namespace lens::optics
