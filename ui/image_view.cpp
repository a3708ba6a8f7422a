#include "ui/image_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/mouse_down.h"

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setPicture(platform::Picture picture) {
    picture_ = std::move(picture);
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    if (picture_.image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_.image);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    EmitMouseDown(event, [this](Qt::MouseButton b, QPoint p) { emit mouseDown(b, p); });
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
