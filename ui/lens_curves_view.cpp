/*
 * Draws two Qt charts, side by side or stacked: Radial and Tangential displacement against the
 * view radius, and the image's turning in degrees. The displacement chart can also show a lens
 * table row as scatter points. The constructor adds every series before calling MakeChartView,
 * because MakeChartView attaches only the series already in a chart to its axes. Show replaces
 * each series' points from one row of paths, then refits both vertical axes to what is shown.
 */
#include "ui/lens_curves_view.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Every this many radii a carried entry is marked: all 425 would hide the curves.
constexpr int kCarriedPointSpacing = 10;
// The first radius with a direction: radius 1 looks along the axis.
constexpr int kFirstTurnedRadius = 2;

const QColor kRadialColour(31, 119, 180);
const QColor kTangentialColour(214, 39, 40);

// Ticks are anchored at 0, so they fall on multiples of interval whatever the range, and the
// labels show whole numbers.
QValueAxis* MakeAxis(const QString& title, double from, double to, double interval) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(from, to);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(interval);
    return axis;
}

template <typename Series>
Series* AddSeries(QChart* chart, const QString& name, const QColor& colour) {
    auto* series = new Series;
    series->setName(name);
    series->setColor(colour);
    chart->addSeries(series);
    return series;
}

QChartView* MakeChartView(QChart* chart, const QString& title, const QString& yTitle, double yFrom,
                          double yTo, double yInterval) {
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->addAxis(
        MakeAxis(QCoreApplication::translate("LensCurvesView", "Blickradius (Pixel)"), 0, 425, 50),
        Qt::AlignBottom);
    chart->addAxis(MakeAxis(yTitle, yFrom, yTo, yInterval), Qt::AlignLeft);
    // Each series is attached to both axes here, so a series added to the chart after this call
    // would not be attached.
    for (QAbstractSeries* series : chart->series())
        for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The range of a chart's vertical axis that holds every value shown and 0, in whole ticks of
// the first step that needs at most five of them, so that the labels of a low chart still fit
// (degrees: multiples of 45 or 90).
void FitVerticalAxis(QChart* chart, const std::vector<const QList<QPointF>*>& shown,
                     std::initializer_list<double> steps) {
    // Both start at 0, so the range always holds 0, and with nothing shown it becomes 0 to the
    // first step.
    double least = 0, greatest = 0;
    for (const QList<QPointF>* points : shown)
        for (const QPointF& p : *points)
            least = std::min(least, p.y()), greatest = std::max(greatest, p.y());
    // If no step fits within five ticks, the last and largest one is used.
    double step = *(steps.end() - 1);
    // For values from -30 to 190, step 20 spans 10 - (-2) = 12 ticks and step 40 spans 6. Step 50
    // spans 4 - (-1) = 5, so 50 is taken and the range becomes -50 .. 200.
    for (double s : steps)
        if (std::ceil(greatest / s) - std::floor(least / s) <= 5) {
            step = s;
            break;
        }
    // The one vertical axis MakeChartView added, which MakeAxis made as a QValueAxis.
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    // The max with 1 keeps at least one step above 0 when no value is positive.
    axis->setRange(std::floor(least / step) * step,
                   std::max(std::ceil(greatest / step), 1.0) * step);
    axis->setTickInterval(step);
}

void ScatterStyle(QScatterSeries* points) {
    points->setMarkerSize(6);
    // The border is derived from the fill colour AddSeries set, so this must run after it.
    points->setBorderColor(points->color().darker(150));
}

}  // namespace

LensCurvesView::LensCurvesView(QWidget* parent) : QWidget(parent) {
    auto* displacement = new QChart;
    radial_ = AddSeries<QLineSeries>(displacement, tr("Radial"), kRadialColour);
    tangential_ = AddSeries<QLineSeries>(displacement, tr("Tangential"), kTangentialColour);
    radialPoints_ =
        AddSeries<QScatterSeries>(displacement, tr("Radial (Tabelle)"), kRadialColour.lighter(140));
    tangentialPoints_ = AddSeries<QScatterSeries>(displacement, tr("Tangential (Tabelle)"),
                                                  kTangentialColour.lighter(140));
    ScatterStyle(radialPoints_);
    ScatterStyle(tangentialPoints_);
    // These vertical ranges hold only until the first Show refits them.
    displacementView_ =
        MakeChartView(displacement, tr("Linsenkurven"), tr("Verschiebung (Pixel)"), -80, 240, 40);

    auto* turning = new QChart;
    turning_ = AddSeries<QLineSeries>(turning, tr("Drehung atan2(Tangential, Radial)"),
                                      QColor(44, 160, 44));
    turningView_ = MakeChartView(turning, tr("Bilddrehung"), tr("Drehung (Grad)"), -90, 180, 45);

    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(displacementView_);
    layout_->addWidget(turningView_);
}

void LensCurvesView::SetStacked(bool stacked) {
    layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, each chart gets its own least height, 2 × 320 = 640; side by side, both share 220.
    setMinimumHeight(stacked ? 2 * kChartHeight : kSideBySideHeight);
}

void LensCurvesView::Show(const lens::optics::LensPaths& paths, const lens::TLensRow* carried,
                          bool mirrored) {
    QList<QPointF> radial, tangential, turning, radialPoints, tangentialPoints;
    // paths.row and the carried row are both indexed by the radius itself, from 1 to kLensRadii
    // inclusive.
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        const lens::optics::ModelEntry& entry = paths.row[radius];
        radial.append({double(radius), entry.radial});
        tangential.append({double(radius), entry.tangential});
        if (radius >= kFirstTurnedRadius)
            turning.append({double(radius), lens::optics::TurningDegrees(entry)});
        // Only every tenth radius, 10, 20 and so on, gets a table point.
        if (carried && radius % kCarriedPointSpacing == 0) {
            radialPoints.append({double(radius), double((*carried)[radius].Radial)});
            const double tangential = (*carried)[radius].Tangential;
            // Only the table's Tangential is negated; the model's curves are drawn as paths gives
            // them.
            tangentialPoints.append({double(radius), mirrored ? -tangential : tangential});
        }
    }
    radial_->replace(radial);
    tangential_->replace(tangential);
    turning_->replace(turning);
    radialPoints_->replace(radialPoints);
    tangentialPoints_->replace(tangentialPoints);
    // Without a carried row the point lists stay empty and both point series are hidden.
    radialPoints_->setVisible(carried != nullptr);
    tangentialPoints_->setVisible(carried != nullptr);
    // The displacement axis is fitted to curves and points together, so no table point falls
    // outside it.
    FitVerticalAxis(radial_->chart(), {&radial, &tangential, &radialPoints, &tangentialPoints},
                    {20, 40, 50, 100, 200, 500, 1000, 5000});
    FitVerticalAxis(turning_->chart(), {&turning}, {45, 90});
}
