#pragma once
// The mouse-down report that image and shape controls share.

#include <QMouseEvent>

#include "ui/view_scale.h"

// Takes the press and reports it when it is one of the left, right or middle button, at the
// point of the control's layout under the pointer.
template <typename Report>
void EmitMouseDown(QMouseEvent* event, const ViewScale& scale, Report report) {
    event->accept();
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)
        report(button, scale.DesignPoint(event->position()));
}
