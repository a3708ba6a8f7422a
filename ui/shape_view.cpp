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
    // With the keyboard focus, a broad orange band inside the frame, plain on any picture and
    // on a projector.
    if (hasFocus()) {
        painter.setPen(
            QPen(kFocusColour, kFocusWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = kPenWidth + kFocusWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

void ShapeView::mousePressEvent(QMouseEvent* event) {
    EmitMouseDown(event, scale_, [this](Qt::MouseButton b, QPoint p) { emit mouseDown(b, p); });
}

void ShapeView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
