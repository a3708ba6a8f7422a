/*
 * Chooses between the whole-pixel view and the smooth view, and keeps the rows of the last focal
 * lengths and the mipmap of the last picture, so a view that changes only the lens position reuses
 * them. Render turns the rows to the current's direction and works out the channels' focal lengths
 * before either path runs. Both paths rebuild their kept rows only when the rows' sources or any
 * channel's focal length differ.
 */
#include "lens/view_renderer.h"

namespace lens {

namespace {

constexpr std::uint32_t kRedBits = 0x00ff0000;
constexpr std::uint32_t kGreenBits = 0x0000ff00;
constexpr std::uint32_t kBlueBits = 0x000000ff;

}  // namespace

void ViewRenderer::Render(const ViewDescription& view, const LensRows& forwardRows,
                          ResultPixels result, const RowDone& rowDone) {
    const LensRows rows = forwardRows.ForCurrent(view.reversedCurrent);
    const ChannelFocalLengths focal = ChannelFocalLengthsOf(view, rows.model());
    if (view.smooth)
        RenderSmooth(view, rows, focal, result, rowDone);
    else
        RenderWholePixels(view, rows, focal, result, rowDone);
}

void ViewRenderer::RenderWholePixels(const ViewDescription& view, const LensRows& rows,
                                     const ChannelFocalLengths& focal, ResultPixels result,
                                     const RowDone& rowDone) {
    const RowsKey key{rows, focal};
    if (!wholePixelRows_ || !(wholePixelRows_->key == key)) {
        wholePixelRows_.reset();  // its memory first
        // With no energy spread all three channels share the green row, so only one row is made.
        TLensRow green = rows.WholePixelRow(focal.green);
        optics::ChannelRows channels =
            focal.allEqual() ? optics::ChannelRows{green, green, green}
                             : optics::ChannelRows{rows.WholePixelRow(focal.red), green,
                                                   rows.WholePixelRow(focal.blue)};
        wholePixelRows_.emplace(KeptRows<optics::ChannelRows>{key, std::move(channels)});
    }
    coloured_.Render(view.picture.pixels, wholePixelRows_->rows, view.lensX, view.lensY, result,
                     rowDone);
}

void ViewRenderer::RenderSmoothChannel(const ViewDescription& view, const optics::ModelRow& row,
                                       ResultPixels result) {
    const std::uint64_t key = view.picture.key;
    // Key 0 means unknown, so such a picture rebuilds the mipmap every time; a known key equal to
    // the last one reuses it.
    if (key != 0 && mipmapKey_ == key) {
        smooth_.RenderKeptSource(row, view.lensX, view.lensY, result);
        return;
    }
    smooth_.Render(row, view.picture.pixels, view.lensX, view.lensY, result);
    mipmapKey_ = key;
}

void ViewRenderer::RenderSmooth(const ViewDescription& view, const LensRows& rows,
                                const ChannelFocalLengths& focal, ResultPixels result,
                                const RowDone& rowDone) {
    const RowsKey key{rows, focal};
    if (!modelRows_ || !(modelRows_->key == key)) {
        modelRows_.reset();
        optics::ModelRow green = rows.ModelRow(focal.green);
        ModelChannelRows channels =
            focal.allEqual()
                ? ModelChannelRows{green, green, green}
                : ModelChannelRows{rows.ModelRow(focal.red), green, rows.ModelRow(focal.blue)};
        modelRows_.emplace(KeptRows<ModelChannelRows>{key, std::move(channels)});
    }
    const ModelChannelRows& channels = modelRows_->rows;
    // Green is drawn first, into result; with the same picture key, the red and blue calls then
    // reuse the mipmap this call built.
    RenderSmoothChannel(view, channels.green, result);
    if (!focal.allEqual()) {
        // Both buffers are made together and kept for later views with a spread.
        if (!redView_) redView_.emplace(), blueView_.emplace();
        RenderSmoothChannel(view, channels.red, redView_->view());
        RenderSmoothChannel(view, channels.blue, blueView_->view());
        const ResultPixels red = redView_->view(), blue = blueView_->view();
        for (int y = 0; y < kViewSize; ++y) {
            std::uint32_t* out = result.row(y);
            const std::uint32_t *redRow = red.row(y), *blueRow = blue.row(y);
            // Each output pixel takes red from the red view, green from what result already holds
            // and blue from the blue view, over kBlackPixel.
            for (int x = 0; x < kViewSize; ++x)
                out[x] = kBlackPixel | (redRow[x] & kRedBits) | (out[x] & kGreenBits) |
                         (blueRow[x] & kBlueBits);
        }
    }
    // rowDone is told of every row from 1 on, and only after all of them are written.
    if (rowDone)
        for (int y = 1; y < kViewSize; ++y) rowDone(y);
}

}  // namespace lens
