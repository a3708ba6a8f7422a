#include "platform/focal_view.h"

#include <utility>

#include "lens/model_row.h"
#include "lens/smooth_view.h"

namespace platform {

FocalView::FocalView(const Picture& source, std::optional<lens::TLensTable> table,
                     std::int32_t lensX, std::int32_t lensY)
    : pixels_(source), table_(std::move(table)), lensX_(lensX), lensY_(lensY) {}

QImage FocalView::Render(double focalLength) {
    QImage result = NewResultBitmap();
    if (table_) {
        renderer_.Render(pixels_.pixels(), lens::optics::LensRowAtFocalLength(*table_, focalLength),
                         lensX_, lensY_, ResultPixelsOf(result));
    } else {
        lens::RenderSmoothView(lens::optics::ComputeModelRow(focalLength), pixels_.pixels(), lensX_,
                               lensY_, ResultPixelsOf(result));
    }
    return result;
}

}  // namespace platform
