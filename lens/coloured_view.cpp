/*
 * Renders the coloured view by one of three routes. If the three rows are equal, it renders the
 * plain green view alone. If the rows are new both to every channel's kept map and to the last
 * one-pass view, it renders them in one combined pass. Otherwise it renders three plain views and
 * merges them pixel by pixel. onePassRows_ remembers the rows of the last one-pass view, so the
 * same rows on the next call go to the three renderers, which build and keep their maps.
 */
#include "lens/coloured_view.h"

namespace lens::optics {

namespace {

// Each mask keeps one channel's byte: the merge takes red from the red view, green from the result
// and blue from the blue view.
constexpr std::uint32_t kRedBits = 0x00ff0000;
constexpr std::uint32_t kGreenBits = 0x0000ff00;
constexpr std::uint32_t kBlueBits = 0x000000ff;

}  // namespace

// Each channel's map and view are made on both threads (with bands), one channel after another.
void ColouredViewRenderer::RenderChannels(const SourcePixels& source, const ChannelRows& rows,
                                          std::int32_t lensX, std::int32_t lensY,
                                          ResultPixels green) {
    red_.Render(source, rows.red, lensX, lensY, redView_.view());
    blue_.Render(source, rows.blue, lensX, lensY, blueView_.view());
    green_.Render(source, rows.green, lensX, lensY, green);
}

bool ColouredViewRenderer::KeepsMapsOf(const ChannelRows& rows) const {
    return red_.KeepsMapOf(rows.red) && green_.KeepsMapOf(rows.green) &&
           blue_.KeepsMapOf(rows.blue);
}

void ColouredViewRenderer::RenderInOnePass(const ColouredOnePass& pass, ResultPixels result,
                                           const RowDone& rowDone) {
    // Built on the first one-pass view and reused after it; it depends only on instructions_,
    // which never changes.
    if (!geometry_) geometry_.emplace(instructions_);
    const auto rows = [&](int yBegin, int yEnd) { pass.Render(*geometry_, yBegin, yEnd, result); };
    if (bands_)
        bands_->Split(1, kViewSize, rows);
    else
        rows(1, kViewSize);
    // rowDone runs only after every band has finished, because the bands fill rows on other
    // threads.
    if (rowDone)
        for (int y = 1; y < kViewSize; ++y) rowDone(y);
}

void ColouredViewRenderer::Render(const SourcePixels& source, const ChannelRows& rows,
                                  std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                                  const RowDone& rowDone) {
    // Equal rows mean spread 0, and the plain view needs no extra buffers or merge.
    if (rows.red == rows.green && rows.blue == rows.green)
        return green_.Render(source, rows.green, lensX, lensY, result, rowDone);
    // For example, a slider drag gives new rows, and if For offers a pass they are rendered in one
    // pass. A lens drag repeats those rows, so onePassRows_ matches and the three renderers build
    // their maps; KeepsMapsOf then holds for later calls. If For returns nothing, the view falls
    // through to the three renderers.
    if (!KeepsMapsOf(rows) && onePassRows_ != rows) {
        const auto pass = ColouredOnePass::For(rows.red, rows.green, rows.blue, source, lensX,
                                               lensY, instructions_);
        if (pass) {
            onePassRows_ = rows;
            return RenderInOnePass(*pass, result, rowDone);
        }
    }
    // The green view is rendered into the result itself; each of its rows then takes the red and
    // blue of the other two views.
    RenderChannels(source, rows, lensX, lensY, result);
    const ResultPixels red = redView_.view();
    const ResultPixels blue = blueView_.view();
    for (int y = 1; y < kViewSize; ++y) {
        std::uint32_t* out = result.row(y);
        const std::uint32_t* redRow = red.row(y);
        const std::uint32_t* blueRow = blue.row(y);
        // Column 0 and row 0 are left as the renderers wrote them.
        for (int x = 1; x < kViewSize; ++x)
            out[x] = kBlackPixel | (redRow[x] & kRedBits) | (out[x] & kGreenBits) |
                     (blueRow[x] & kBlueBits);
        if (rowDone) rowDone(y);
    }
}

}  // namespace lens::optics
