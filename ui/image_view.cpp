#include "ui/image_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/mouse_down.h"

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setPicture(platform::Picture picture) {
    picture_ = std::move(picture);
    update();
}

const platform::Picture& ImageView::pictureForReading() {
    if (picture_.isEmpty()) {
        QImage white(size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        setPicture({platform::PictureKind::Bitmap, white});
    }
    return picture_;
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
