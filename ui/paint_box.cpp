/*
 * Holds the image of a running render and the count of its finished top rows. It repaints only the
 * newly finished band at once and paints those rows, scaled when the layout is scaled.
 */
#include "ui/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

void PaintBox::ShowLiveRows(const QImage& image, int firstRow, int lastRow) {
    live_ = image;
    liveRows_ = lastRow + 1;
    const double f = scale_.factor;
    // Rows become widget pixels at the layout scale, rounded outwards so partial pixels are
    // included. With factor 1.5, rows 10 to 19 repaint y 15 up to 30.
    const int top = int(std::floor(firstRow * f));
    repaint(0, top, width(), int(std::ceil((lastRow + 1) * f)) - top);
}

void PaintBox::EndLiveRows() {
    live_ = QImage();
    liveRows_ = 0;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    if (live_.isNull()) return;
    if (scale_.isScaled()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(event->rect());
        painter.scale(scale_.factor, scale_.factor);
        painter.drawImage(QPoint(0, 0), live_, QRect(0, 0, live_.width(), liveRows_));
        return;
    }
    const QRect shown = event->rect() & QRect(0, 0, live_.width(), liveRows_);
    if (shown.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(shown.topLeft(), live_, shown);
}
