#pragma once
// The electron-path window's second lens, behind the first towards the pinhole, as the
// projector of an electron microscope's column stands behind its objective: on or off (off at
// start), its field, its strength on the focal-length scale of its own field, its current's
// direction and its distance from the first lens in loop radii.

#include <QGroupBox>
#include <optional>

#include "lens/lens_column.h"
#include "ui/paths_drawing.h"

class LensSettings;
class QComboBox;
class QDoubleSpinBox;

class SecondLensControls : public QGroupBox {
    Q_OBJECT
public:
    explicit SecondLensControls(QWidget* parent = nullptr);

    // Shows the second lens (none: off, the values of the last one kept), emitting nothing.
    void SetSecondLens(const std::optional<lens::optics::SecondLens>& second);
    // The second lens the controls show; none while it is off.
    std::optional<lens::optics::SecondLens> secondLens() const;

    QComboBox* fieldBox() const { return fieldBox_; }
    QDoubleSpinBox* focalBox() const { return focalBox_; }
    QComboBox* directionBox() const { return directionBox_; }
    QDoubleSpinBox* distanceBox() const { return distanceBox_; }

signals:
    // The user has switched the second lens on or off or changed one of its values.
    void secondLensChosen();

private:
    void ShowValues(const lens::optics::SecondLens& second);

    QComboBox* fieldBox_;
    QDoubleSpinBox* focalBox_;
    QComboBox* directionBox_;
    QDoubleSpinBox* distanceBox_;
    QWidget* controls_ = nullptr;  // shown while the second lens is on
};

// The controls show the settings' second lens and write their changes to it.
void FollowLensSettings(SecondLensControls& controls, LensSettings& settings);

// How the side view of the paths draws the settings' second lens, if one is on: where it
// stands, and where the intermediate image of the picture's centre lies.
std::optional<SecondLensDrawing> SecondLensDrawingOf(const LensSettings& settings);
