#pragma once
// The electron-path window's choice of lens: its field (the current loop or Glaser's
// bell-shaped field), the current's direction and the loop's radius in millimetres, with the
// lens's own figures in plain words at the focal length shown: the objective and projective
// focal lengths and points, and the coefficients of spherical and chromatic aberration.

#include <QWidget>

#include "lens/lens_model.h"

class LensSettings;
class QBoxLayout;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

class LensChoice : public QWidget {
    Q_OBJECT
public:
    explicit LensChoice(QWidget* parent = nullptr);

    // In a narrow window the loop radius goes below the field and direction, not beside them.
    void SetStacked(bool stacked);

    // Setting a value that the controls already show emits nothing.
    void SetField(lens::optics::LensFieldKind field);
    void SetCurrentReversed(bool reversed);
    void SetLoopRadiusMM(double millimetres);
    // The lens and focal length (1 to 10) whose figures are shown.
    void ShowFiguresOf(const lens::optics::LensModel& model, double focalLength);

    lens::optics::LensFieldKind field() const;
    bool isCurrentReversed() const;
    double loopRadiusMM() const;

    QComboBox* fieldBox() const { return fieldBox_; }
    QComboBox* directionBox() const { return directionBox_; }
    QDoubleSpinBox* radiusBox() const { return radiusBox_; }
    QLabel* figures() const { return figures_; }

signals:
    void fieldChosen();
    void directionChosen();
    void loopRadiusChosen();

private:
    void ShowFigures();

    QBoxLayout* choices_;
    lens::optics::LensModel model_ = lens::optics::CurrentLoopLens();
    double focalLength_ = 5;
    QComboBox* fieldBox_;
    QComboBox* directionBox_;
    QDoubleSpinBox* radiusBox_;
    QLabel* figures_;
};

// The choice shows the settings' field, direction and loop radius and writes its changes to
// them; its figures follow the settings' lens and focal length.
void FollowLensSettings(LensChoice& choice, LensSettings& settings);
