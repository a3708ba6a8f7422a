/*
 * Fills the background with the given colour through the palette and draws a one-pixel bevel,
 * white on the top and left edges and grey on the bottom and right.
 */
#include "ui/panel.h"

#include <QPainter>

Panel::Panel(const QColor& colour, QWidget* parent) : QWidget(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // The grey lines start at 1, so the white top-left corner pixels are left as they are.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(1, bottom, right, bottom);
    painter.drawLine(right, 1, right, bottom);
}
