#include "pictures/focal_view.h"

#include "pictures/picture_pixels.h"

namespace pictures {

QImage FocalView::Render(double focalLength) {
    QImage result = NewResultBitmap();
    view_.focalLength = focalLength;
    std::visit([&](const auto& rows) { renderer_.Render(view_, rows, ResultPixelsOf(result)); },
               rows_);
    return result;
}

}  // namespace pictures
