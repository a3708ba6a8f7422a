/*
 * Renders the view through the lens of one source picture at a given focal length into a new
 * result bitmap. With a lens table it goes through the coloured-view renderer and the table's
 * channel rows at the electrons' energy; without one it draws the smooth view from the lens
 * model's row.
 */
#include "platform/focal_view.h"

#include <utility>

#include "lens/model_row.h"
#include "lens/smooth_view.h"

namespace platform {

FocalView::FocalView(const Picture& source, std::optional<lens::TLensTable> table,
                     std::int32_t lensX, std::int32_t lensY, ElectronEnergy energy)
    : pixels_(source), table_(std::move(table)), lensX_(lensX), lensY_(lensY), energy_(energy) {}

QImage FocalView::Render(double focalLength) {
    // Each call returns a bitmap of its own; renderer_ is the same object on every call.
    QImage result = NewResultBitmap();
    if (table_) {
        renderer_.Render(
            pixels_.pixels(),
            lens::optics::ChannelRowsAt(*table_, focalLength, energy_.voltage, energy_.spread),
            lensX_, lensY_, ResultPixelsOf(result));
    } else {
        lens::RenderSmoothView(lens::optics::ComputeModelRow(focalLength), pixels_.pixels(), lensX_,
                               lensY_, ResultPixelsOf(result));
    }
    return result;
}

}  // namespace platform
