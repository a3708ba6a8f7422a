#include "pictures/focal_view.h"

#include "pictures/picture_pixels.h"

namespace pictures {

QImage FocalView::Render(double focalLength) {
    QImage result = NewResultBitmap();
    view_.focalLength = focalLength;
    renderer_.Render(view_, rows_, ResultPixelsOf(result));
    return result;
}

}  // namespace pictures
