/*
 * Turns a FocalView's description into a new bitmap: each Render overload first changes the stored
 * view, then both share RenderView, which fills one fresh bitmap per call.
 */
#include "pictures/focal_view.h"

#include "pictures/picture_pixels.h"

namespace pictures {

QImage FocalView::Render(double focalLength) {
    view_.focalLength = focalLength;
    return RenderView();
}

QImage FocalView::Render(const lens::Scene& scene) {
    view_ = scene.ViewOf(std::move(view_.picture));
    return RenderView();
}

QImage FocalView::RenderView() {
    QImage result = NewResultBitmap();
    renderer_.Render(view_, rows_, ResultPixelsOf(result));
    return result;
}

}  // namespace pictures
