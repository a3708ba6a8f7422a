#pragma once
// The look of the window's controls, made to be read on a projector: the checked radio button
// has a black dot in a white circle, and every control with the keyboard focus has a frame of
// a white and a black line, which shows on the dark panels as well as on light buttons and
// fields.  Built over the Fusion style.

#include <QProxyStyle>

class WindowStyle : public QProxyStyle {
public:
    WindowStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    static void DrawRadioIndicator(const QStyleOption* option, QPainter* painter);
    static void DrawFocusFrame(QRect frame, QPainter* painter);
};

// Gives the window and every control in it the window's style.
void ApplyWindowStyle(QWidget* window, WindowStyle* style);
