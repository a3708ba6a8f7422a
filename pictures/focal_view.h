#pragma once
// Views through the lens at any focal length, or of any scene of the same picture, one after
// another: the frames of an animation, and magnetlinse-render's views.

#include <QImage>

#include "lens/scene.h"
#include "lens/view_description.h"
#include "lens/view_renderer.h"
#include "lens/view_rows.h"

namespace pictures {

// The view a description gives, at any focal length it may be changed to.  Not to be shared
// between threads; one made on one thread may be used on another.
class FocalView {
public:
    FocalView(lens::ViewDescription view, lens::ViewRows rows)
        : view_(std::move(view)), rows_(std::move(rows)) {}

    // The 600 x 600 view, white where it writes nothing, at focalLength.
    QImage Render(double focalLength);
    // The view of scene, whose picture is this view's (the scene's source is not read), through
    // this view's rows: the view "Start" shows of that scene.
    QImage Render(const lens::Scene& scene);

private:
    QImage RenderView();

    lens::ViewDescription view_;
    lens::ViewRows rows_;
    lens::ViewRenderer renderer_;
};

}  // namespace pictures
