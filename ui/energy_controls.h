#pragma once
// The electron-path window's lens in real units: the accelerating voltage (editable), the
// ampere-turns the focal length amounts to at that voltage, and the energy spread of the
// coloured view, labelled as exaggerated beside realistic figures, with the view radius whose
// paths are drawn at the three energies.

#include <QWidget>
#include <vector>

#include "lens/energy_paths.h"
#include "lens/lens_model.h"

class LensSettings;
class QBoxLayout;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class EnergyControls : public QWidget {
    Q_OBJECT
public:
    // The ampere-turns and paths of the lens model.
    explicit EnergyControls(const lens::optics::LensModel& model, QWidget* parent = nullptr);

    // In a narrow window the paths' radius goes below the energy spread, not beside it.
    void SetStacked(bool stacked);

    // Setting a value that the controls already show emits nothing.
    void SetVoltageKV(double kilovolts);
    void SetEnergySpreadPercent(double percent);
    // The view radius whose paths are drawn at the three energies, 1 to 425.
    void SetPathsRadius(int radius);
    // The focal length (1 to 10) whose ampere-turns are shown.
    void SetFocalLength(double focalLength);
    // The lens model whose ampere-turns and paths are shown.
    void SetModel(const lens::optics::LensModel& model);

    double voltageKV() const;
    double energySpreadPercent() const;
    int pathsRadius() const;

    // Above a spread of 0, the paths of the three energies at pathsRadius() at the focal
    // length; none at 0.
    std::vector<lens::optics::EnergyPath> EnergyPaths() const;

    QDoubleSpinBox* voltageBox() const { return voltageBox_; }
    QDoubleSpinBox* spreadBox() const { return spreadBox_; }
    QSpinBox* radiusBox() const { return radiusBox_; }
    QLabel* ampereTurnsLabel() const { return ampereTurns_; }
    QLabel* realisticSpreads() const { return realistic_; }

signals:
    void voltageChanged(double kilovolts);
    void energySpreadChanged(double percent);
    void pathsRadiusChanged(int radius);

private:
    void ShowAmpereTurns();

    QBoxLayout* spreadAndPaths_;
    lens::optics::LensModel model_;
    double focalLength_ = 5;
    QDoubleSpinBox* voltageBox_;
    QDoubleSpinBox* spreadBox_;
    QSpinBox* radiusBox_;
    QLabel* ampereTurns_;
    QLabel* realistic_;
};

// The controls show the settings' voltage and energy spread and write their changes to them.
void FollowLensSettings(EnergyControls& controls, LensSettings& settings);
