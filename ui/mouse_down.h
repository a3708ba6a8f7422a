#pragma once
// The mouse-down report that image and shape controls share.

#include <QMouseEvent>

// Takes the press and reports it when it is one of the left, right or middle button.
template <typename Report>
void EmitMouseDown(QMouseEvent* event, Report report) {
    event->accept();
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)
        report(button, event->position().toPoint());
}
