/*
 * Turns pointer moves over the watched chart viewports into whole radii. Each viewport position is
 * mapped to the scene, then to the chart, then to data values. A radius is reported only when the
 * pointer is inside the plot area and the radius is in range.
 */
#include "ui/pointed_radius.h"

#include <QChart>
#include <QChartView>
#include <QMouseEvent>
#include <cmath>

#include "lens/lens_table.h"

PointedRadius::PointedRadius(std::initializer_list<QChartView*> charts, QObject* parent)
    : QObject(parent), charts_(charts) {
    for (QChartView* chart : charts_) {
        chart->viewport()->setMouseTracking(true);
        chart->viewport()->installEventFilter(this);
    }
}

bool PointedRadius::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return false;
    for (QChartView* view : charts_) {
        if (view->viewport() != watched) continue;
        const QPointF scene =
            view->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        const QPointF inChart = view->chart()->mapFromScene(scene);
        if (!view->chart()->plotArea().contains(inChart)) return false;
        // The x value is rounded half away from zero, so 12.5 gives 13; values outside 1 ..
        // kLensRadii are dropped.
        const int radius = static_cast<int>(std::lround(view->chart()->mapToValue(inChart).x()));
        if (radius >= 1 && radius <= lens::kLensRadii) emit pointedAt(radius);
    }
    return false;
}
