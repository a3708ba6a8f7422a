#pragma once
// The lens curves of the electron-path window: Radial and Tangential against the view radius,
// and the turning of the image against the view radius, as two Qt charts.

#include <QWidget>

#include "lens/lens_paths.h"
#include "lens/lens_table.h"

class QChart;
class QBoxLayout;
class QChartView;
class QLineSeries;
class QScatterSeries;

class LensCurvesView : public QWidget {
    Q_OBJECT
public:
    explicit LensCurvesView(QWidget* parent = nullptr);

    // Shows the model's row of paths; carried, when given, is the table's row of the same focal
    // length, shown as points beside the model's curves, its Tangential negated where mirrored
    // (a reversed current turns the view the other way).
    void Show(const lens::optics::LensPaths& paths, const lens::TLensRow* carried,
              bool mirrored = false);

    QLineSeries* radialCurve() const { return radial_; }
    QLineSeries* tangentialCurve() const { return tangential_; }
    QLineSeries* turningCurve() const { return turning_; }
    QScatterSeries* radialPoints() const { return radialPoints_; }
    QScatterSeries* tangentialPoints() const { return tangentialPoints_; }
    // The two charts one above the other, as a narrow window shows them, or side by side.
    void SetStacked(bool stacked);
    // The least height of each chart, stacked, and of both side by side.
    static constexpr int kChartHeight = 320, kSideBySideHeight = 220;

    QChartView* displacementView() const { return displacementView_; }
    QChartView* turningView() const { return turningView_; }

private:
    QBoxLayout* layout_;
    QChartView* displacementView_;
    QChartView* turningView_;
    QLineSeries* radial_;
    QLineSeries* tangential_;
    QScatterSeries* radialPoints_;
    QScatterSeries* tangentialPoints_;
    QLineSeries* turning_;
};
