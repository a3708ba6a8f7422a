/*
 * A proxy over Fusion that replaces the radio indicator and the focus rectangle and adds a
 * two-line focus frame. Line edits, push buttons and sliders get the frame drawn over Fusion's own
 * painting, so it lies on top. DrawFocusFrame is the one helper every focus mark goes through.
 */
#include "ui/window_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_IndicatorRadioButton:
            // Fusion's indicator is not drawn at all, only this one.
            DrawRadioIndicator(option, painter);
            return;
        case PE_FrameFocusRect:
            DrawFocusFrame(option->rect, painter);
            return;
        case PE_PanelLineEdit:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if (option->state & State_HasFocus)
                DrawFocusFrame(option->rect.adjusted(1, 1, -1, -1), painter);
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    // Fusion paints first; the frame is drawn afterwards so it is not covered.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused button only after keyboard use, and faintly.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        DrawFocusFrame(option->rect.adjusted(3, 3, -3, -3), painter);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Fusion marks a focused slider by a faint tint of its groove only.
    if (control == CC_Slider && (option->state & State_HasFocus))
        DrawFocusFrame(option->rect, painter);
}

void WindowStyle::DrawRadioIndicator(const QStyleOption* option, QPainter* painter) {
    // A half-pixel inset puts the 1-pixel antialiased pen on pixel centres, keeping the circle
    // inside the rectangle.
    const QRectF circle = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Saved and restored so that pen, brush and render hint do not leak into the caller's
    // painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    painter->drawEllipse(circle);
    if (option->state & State_On) {
        // The dot is half the circle's diameter, centred: a 13-pixel rectangle gives a 12-wide
        // circle and a 6-wide dot.
        const qreal dot = circle.width() / 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawEllipse(
            QRectF(0, 0, dot, dot).translated(circle.center() - QPointF(dot / 2, dot / 2)));
    }
    painter->restore();
}

// A white line outside a black one: one of the two stands out on any background.
void WindowStyle::DrawFocusFrame(QRect frame, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 1));
    // A 1-pixel pen's drawRect covers one pixel more right and below, hence the -1. The black line
    // sits one pixel inside the white one.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setPen(QPen(Qt::black, 1));
    painter->drawRect(frame.adjusted(1, 1, -2, -2));
    painter->restore();
}

void ApplyWindowStyle(QWidget* window, WindowStyle* style) {
    window->setStyle(style);
    // Only controls that exist at this call get the style, so it is called after the window is
    // built.
    for (QWidget* control : window->findChildren<QWidget*>()) control->setStyle(style);
}
