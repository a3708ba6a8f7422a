/*
 * Keeps a picture and the layout's scale, repaints on every change of either, and passes each
 * press, with the scale, to EmitMouseDown, which emits it as mouseDown.
 */
#include "ui/image_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/mouse_down.h"

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setPicture(pictures::Picture picture) {
    picture_ = std::move(picture);
    update();
}

void ImageView::setViewScale(const ViewScale& scale) {
    scale_ = scale;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    if (picture_.image.isNull()) return;
    QPainter painter(this);
    // Unscaled, the image is drawn pixel for pixel; scaled, the painter's transform stretches it
    // by factor, smoothed.
    if (!scale_.isScaled()) {
        painter.drawImage(QPoint(0, 0), picture_.image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale_.factor, scale_.factor);
    painter.drawImage(QPoint(0, 0), picture_.image);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    EmitMouseDown(event, scale_, [this](Qt::MouseButton b, QPoint p) { emit mouseDown(b, p); });
}

// The second press of a double click arrives here, not in mousePressEvent, so it counts as one
// more press.
void ImageView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
