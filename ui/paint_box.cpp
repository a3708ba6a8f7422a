#include "ui/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

void PaintBox::ShowLiveRows(const QImage& image, int firstRow, int lastRow) {
    live_ = image;
    liveRows_ = lastRow + 1;
    repaint(0, firstRow, width(), lastRow - firstRow + 1);
}

void PaintBox::EndLiveRows() {
    live_ = QImage();
    liveRows_ = 0;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    if (live_.isNull()) return;
    const QRect shown = event->rect() & QRect(0, 0, live_.width(), liveRows_);
    if (shown.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(shown.topLeft(), live_, shown);
}
