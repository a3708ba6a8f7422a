#pragma once
// The lens curves of the electron-path window: Radial and Tangential against the view radius,
// and the turning of the image against the view radius, as two Qt charts.

#include <QWidget>

#include "lens/lens_paths.h"
#include "lens/lens_table.h"

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;

class LensCurvesView : public QWidget {
    Q_OBJECT
public:
    explicit LensCurvesView(QWidget* parent = nullptr);

    // Shows the model's row of paths; carried, when given, is the table's row of the same focal
    // length, shown as points beside the model's curves.
    void Show(const lens::optics::LensPaths& paths, const lens::TLensRow* carried);

    QLineSeries* radialCurve() const { return radial_; }
    QLineSeries* tangentialCurve() const { return tangential_; }
    QLineSeries* turningCurve() const { return turning_; }
    QScatterSeries* radialPoints() const { return radialPoints_; }
    QChartView* displacementView() const { return displacementView_; }
    QChartView* turningView() const { return turningView_; }

private:
    QChartView* displacementView_;
    QChartView* turningView_;
    QLineSeries* radial_;
    QLineSeries* tangential_;
    QScatterSeries* radialPoints_;
    QScatterSeries* tangentialPoints_;
    QLineSeries* turning_;
};
