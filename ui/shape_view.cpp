#include "ui/shape_view.h"

#include <QPainter>

#include "ui/mouse_down.h"

ShapeView::ShapeView(Kind kind, Fill fill, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill) {}

void ShapeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.setBrush(fill_ == Fill::Clear ? QBrush(Qt::NoBrush)
                                          : QBrush(Qt::yellow, Qt::DiagCrossPattern));
    // The pen's middle runs one pixel inside the edge, so the whole pen lies within the control.
    const QRectF outline = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (kind_ == Kind::Rectangle)
        painter.drawRect(outline);
    else
        painter.drawEllipse(outline);
    // With the keyboard focus, a white dashed line inside the frame.
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void ShapeView::mousePressEvent(QMouseEvent* event) {
    EmitMouseDown(event, scale_, [this](Qt::MouseButton b, QPoint p) { emit mouseDown(b, p); });
}

void ShapeView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
