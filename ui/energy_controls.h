#pragma once
// The electron-path window's lens in real units: the accelerating voltage, the ampere-turns
// through the coil (those the focal length amounts to at that voltage, or typed: from none to
// three times those of focal length 1, weaker and stronger lenses than the scale's), whether a
// new voltage keeps the strength or the current, and the energy spread of the coloured view,
// labelled as exaggerated beside realistic figures, with the view radius whose paths are drawn
// at the three energies.

#include <QWidget>
#include <vector>

#include "lens/energy_paths.h"
#include "lens/lens_model.h"

class LensSettings;
class QBoxLayout;
class QLayout;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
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
    // The focal length (on the scale or off it) whose ampere-turns are shown.
    void SetFocalLength(double focalLength);
    // Whether a new voltage keeps the current (else the strength).
    void SetVoltageChangeKeepsCurrent(bool keepsCurrent);
    // The lens model whose ampere-turns and paths are shown.
    void SetModel(const lens::optics::LensModel& model);

    double voltageKV() const;
    double energySpreadPercent() const;
    int pathsRadius() const;
    // The ampere-turns shown (their magnitude), and whether a new voltage keeps the current.
    double ampereTurns() const;
    bool voltageChangeKeepsCurrent() const;

    // Above a spread of 0, the paths of the three energies at pathsRadius() at the focal
    // length; none at 0.
    std::vector<lens::optics::EnergyPath> EnergyPaths() const;

    QDoubleSpinBox* voltageBox() const { return voltageBox_; }
    QDoubleSpinBox* spreadBox() const { return spreadBox_; }
    QSpinBox* radiusBox() const { return radiusBox_; }
    QDoubleSpinBox* ampereTurnsBox() const { return ampereTurnsBox_; }
    // Off the scale, what the strength is: "stärker als Brennweite 1".
    QLabel* offScaleLabel() const { return offScale_; }
    QRadioButton* keepStrengthButton() const { return keepStrength_; }
    QRadioButton* keepCurrentButton() const { return keepCurrent_; }
    QLabel* realisticSpreads() const { return realistic_; }

signals:
    void voltageChanged(double kilovolts);
    void energySpreadChanged(double percent);
    void pathsRadiusChanged(int radius);
    // Ampere-turns typed or stepped, not those shown for a focal length.
    void ampereTurnsChosen(double ampereTurns);
    void voltageChangeKeepsChanged(bool keepsCurrent);

private:
    void ShowAmpereTurns();
    QLayout* MakeCoilRow(const QString& ampereTurnsTip);

    QBoxLayout* spreadAndPaths_;
    QBoxLayout* keepsRow_ = nullptr;
    lens::optics::LensModel model_;
    double focalLength_ = 5;
    QDoubleSpinBox* voltageBox_;
    QDoubleSpinBox* spreadBox_;
    QSpinBox* radiusBox_;
    QDoubleSpinBox* ampereTurnsBox_;
    QLabel* offScale_;
    QRadioButton* keepStrength_;
    QRadioButton* keepCurrent_;
    QLabel* realistic_;
};

// The controls show the settings' voltage, energy spread and what a new voltage keeps, and write
// their changes and the ampere-turns chosen to them.
void FollowLensSettings(EnergyControls& controls, LensSettings& settings);
