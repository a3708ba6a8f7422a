#pragma once
// Makes every view through the lens from its ViewDescription: the whole-pixel view (through the
// source offset maps) or the smooth view, each colour channel at its own energy where there is
// an energy spread.

#include <memory>
#include <optional>

#include "lens/coloured_view.h"
#include "lens/lens_rows.h"
#include "lens/row_bands.h"
#include "lens/smooth_view.h"
#include "lens/view_description.h"
#include "lens/view_rows.h"

namespace lens {

// Keeps what the views before have made, for views that differ little from them: the maps of
// the rows used last, the rows of the focal lengths used last and the mipmap of the picture
// used last (by its key).  Not to be shared between threads; one made on one thread may be used
// on another.
class ViewRenderer {
public:
    // Each view is made on two threads: the caller's and a helper of the renderer's own.
    explicit ViewRenderer(Instructions instructions = AvailableInstructions())
        : bands_(std::make_unique<RowBands>()),
          coloured_(instructions, bands_.get()),
          smooth_(bands_.get()) {}

    // Writes the view into result with rows of the focal lengths its channels see, rows of the
    // view's field (LensRows of its lens model), for the current's direction the view names.  The
    // whole-pixel view writes rows and columns 1 .. 599, each channel the pixels that
    // LensViewRenderer::Render gives with its row; the smooth view writes every pixel, each
    // channel that of the smooth view of its row.  rowDone is told each row once written.
    void Render(const ViewDescription& view, const LensRows& rows, ResultPixels result,
                const RowDone& rowDone = {});
    // The same with the rows of the view's field (or of its column of two lenses), of all rows.
    void Render(const ViewDescription& view, const ViewRows& rows, ResultPixels result,
                const RowDone& rowDone = {}) {
        Render(view, rows.Of(view), result, rowDone);
    }

private:
    void RenderWholePixels(const ViewDescription& view, const LensRows& rows,
                           const ChannelFocalLengths& focal, ResultPixels result,
                           const RowDone& rowDone);
    void RenderSmooth(const ViewDescription& view, const LensRows& rows,
                      const ChannelFocalLengths& focal, ResultPixels result,
                      const RowDone& rowDone);
    // The smooth view of one row of the kept mipmap, made of view's picture first if needed.
    void RenderSmoothChannel(const ViewDescription& view, const optics::ModelRow& row,
                             ResultPixels result);

    // The rows of the last views, with what they were made for.
    struct RowsKey {
        LensRows rows;  // kept, so that its table and grid are the same ones while it is
        ChannelFocalLengths focal;
        bool operator==(const RowsKey& other) const {
            return rows.SameSourcesAs(other.rows) && focal == other.focal;
        }
    };
    template <class Rows>
    struct KeptRows {
        RowsKey key;
        Rows rows;
    };
    struct ModelChannelRows {
        optics::ModelRow red, green, blue;
    };
    std::optional<KeptRows<optics::ChannelRows>> wholePixelRows_;
    std::optional<KeptRows<ModelChannelRows>> modelRows_;

    std::unique_ptr<RowBands> bands_;  // first: the renderers below use it
    optics::ColouredViewRenderer coloured_;
    SmoothViewRenderer smooth_;
    std::optional<std::uint64_t> mipmapKey_;
    std::optional<ResultBuffer> redView_, blueView_;  // the smooth views of red and blue
};

}  // namespace lens
