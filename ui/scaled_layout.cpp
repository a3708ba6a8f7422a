/*
 * Keeps each placed control's layout rectangle in a map and derives what is shown from it:
 * geometry, picture view scale and font, all at the one factor, or at a presentation spot where
 * one names the control. SetFactor and Present change the factor or the arrangement and then
 * reshow every placed control through ShowAll. Fonts are kept unscaled, the window's on the first
 * ShowAll and a control's when it first needs scaling, and each factor is applied to that kept
 * copy, so successive factors never compound.
 */
#include "ui/scaled_layout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/image_view.h"
#include "ui/paint_box.h"
#include "ui/shape_view.h"

namespace {

// Rounds to the nearest pixel: a height of 745 at factor 0.8 gives 596.
int Scaled(int length, double factor) { return int(std::lround(length * factor)); }

// Position and size are rounded one by one, so the right edge can land a pixel from the scaled
// edge: x 3 and width 3 at 0.5 give 2 and 2, an edge at 4 where 6 scaled is 3.
QRect ScaledRect(const QRect& r, double factor) {
    return {Scaled(r.x(), factor), Scaled(r.y(), factor), Scaled(r.width(), factor),
            Scaled(r.height(), factor)};
}

// Rounded down, so that a text keeps fitting the control it was laid out for: glyphs do not
// shrink exactly with their pixel size.
QFont ScaledFont(QFont font, double factor) {
    // A point-sized font reports no pixel size and is scaled without rounding; for a pixel size
    // the tiny addend keeps an exact product such as 14 × 0.5 = 7 from flooring to 6.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * factor + 1e-9))));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// The picture views draw at the factor and map pointer positions back.
void ScaleView(QWidget* control, const ViewScale& scale) {
    // A control of none of these kinds gets only its geometry and font.
    if (auto* image = qobject_cast<ImageView*>(control)) image->setViewScale(scale);
    if (auto* shape = qobject_cast<ShapeView*>(control)) shape->setViewScale(scale);
    if (auto* box = qobject_cast<PaintBox*>(control)) box->setViewScale(scale);
}

}  // namespace

double ScaledLayout::FittingScale(QSize area, bool mayGrow) {
    // An area of 980×745 gives min(0.8, 1.0) = 0.8; an area of 2450×1490 gives 2, which is capped
    // to 1 unless mayGrow.
    const double factor = std::min(double(area.width()) / kDesignSize.width(),
                                   double(area.height()) / kDesignSize.height());
    return mayGrow ? factor : std::min(factor, 1.0);
}

void ScaledLayout::Place(QWidget* control, const QRect& geometry) {
    // Placing a control again replaces its geometry but keeps the layout font already saved for
    // it.
    Placed& placed = placed_[control];
    placed.geometry = geometry;
    Show(control, placed);
}

void ScaledLayout::Move(QWidget* control, QPoint topLeft) {
    // Throws std::out_of_range for a control never placed.
    Placed& placed = placed_.at(control);
    placed.geometry.moveTopLeft(topLeft);
    control->move(ScaledRect(placed.geometry, factor_).topLeft());
}

QRect ScaledLayout::LayoutGeometry(const QWidget* control) const {
    return placed_.at(control).geometry;
}

void ScaledLayout::SetFactor(QWidget* window, double factor) {
    // The negated test also turns away NaN. The same factor still reshows everything while a
    // presentation is on, which ends it.
    if ((factor == factor_ && !presentation_) || !(factor > 0)) return;
    factor_ = factor;
    presentation_.reset();
    ShowAll(window);
}

void ScaledLayout::Present(QWidget* window, const Presentation& presentation) {
    // Presentations compare their spot maps by pointer.
    if (presentation_ == presentation || !(presentation.pictureFactor > 0)) return;
    factor_ = presentation.pictureFactor;
    presentation_ = presentation;
    ShowAll(window);
}

void ScaledLayout::ShowAll(QWidget* window) {
    // Saved once, before any scaling, so later calls scale the layout font and not one already
    // scaled.
    if (!windowFont_) windowFont_ = window->font();
    window->setFont(ScaledFont(*windowFont_, factor_));
    for (auto& [control, placed] : placed_) Show(const_cast<QWidget*>(control), placed);
}

const PresentationSpot* ScaledLayout::SpotOf(const QWidget* control) const {
    if (!presentation_ || !presentation_->spots) return nullptr;
    const auto spot = presentation_->spots->find(control->objectName());
    return spot == presentation_->spots->end() ? nullptr : &spot->second;
}

void ScaledLayout::Show(QWidget* control, Placed& placed) {
    if (const PresentationSpot* spot = SpotOf(control)) return ShowAtSpot(control, placed, *spot);
    control->setGeometry(ScaledRect(placed.geometry, factor_));
    ScaleView(control, {factor_, placed.geometry.size()});
    // At factor 1 a control whose font was never saved keeps whatever it has; once saved, the font
    // is set back even at 1.
    if (factor_ == 1 && !placed.layoutFont) return;
    if (!placed.layoutFont) {
        // Setting a font here would scale it a second time, on top of the window's.
        if (!control->testAttribute(Qt::WA_SetFont)) return;  // it follows the window's font
        placed.layoutFont = control->font();
    }
    control->setFont(ScaledFont(*placed.layoutFont, factor_));
}

// The font a control was laid out with: its own, or the window's that it follows.  Once a
// presentation has given it a font of its own, it is kept to go back to.
QFont ScaledLayout::LayoutFont(const QWidget* control, Placed& placed) const {
    if (!placed.layoutFont)
        placed.layoutFont = control->testAttribute(Qt::WA_SetFont) ? control->font()
                                                                    : windowFont_.value_or(control->font());
    return *placed.layoutFont;
}

void ScaledLayout::ShowAtSpot(QWidget* control, Placed& placed, const PresentationSpot& spot) {
    using In = PresentationSpot::In;
    // Only Pictures spots follow the picture factor; only Strip spots are shifted down by
    // stripTop.
    const double scale = spot.in == In::Pictures ? factor_ : presentation_->stripScale;
    QRect geometry = ScaledRect(spot.geometry, scale);
    if (spot.in == In::Strip) geometry.translate(0, presentation_->stripTop);
    control->setGeometry(geometry);
    ScaleView(control, {scale, spot.geometry.size()});
    if (spot.textPixels == 0) return;
    QFont font = LayoutFont(control, placed);
    // Text height always follows the strip scale, for Pictures spots too: 30 pixels at 0.75 gives
    // 22.
    font.setPixelSize(
        std::max(1, int(std::floor(spot.textPixels * presentation_->stripScale + 1e-9))));
    control->setFont(font);
}
