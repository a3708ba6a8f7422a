#pragma once
// What the figures of the electron-path window mean, one short German line each, for the
// legend under the curves and as tooltips.

#include <QString>

class QLabel;
class QWidget;

struct LensLegend {
    static QString Kappa();
    static QString ViewRadius();
    static QString Radial();
    static QString Tangential();
};

// A label with the four lines, κ, "Blickradius", radial and tangential, in two columns.
QLabel* MakeLensLegendLabel(QWidget* parent);
