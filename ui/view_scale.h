#pragma once
// How a picture view is shown when the window's layout is scaled: by one factor, its picture
// drawn smoothly at that scale and every pointer position mapped back to the picture pixel
// under it.  At factor 1 nothing changes.

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <cmath>

struct ViewScale {
    double factor = 1;
    QSize designSize;  // the control's size in the window's layout; invalid: its own size

    bool isScaled() const { return factor != 1; }
    // The picture point under a point of the scaled control: the pixel whose scaled square
    // holds it.
    QPoint DesignPoint(QPointF position) const {
        if (!isScaled()) return position.toPoint();
        return {int(std::floor(position.x() / factor)), int(std::floor(position.y() / factor))};
    }
};
