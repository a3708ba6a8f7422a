#pragma once
// The lens model: a field, where the pinhole and the picture stand on its axis, and the scales
// that turn electron paths into the program's lens table (pixels of the view and of the
// picture, lens strengths of the table's rows).  Every computation of the lens is given one.

#include <memory>

#include "lens/lens_field.h"

namespace lens::optics {

struct LensModel {
    std::shared_ptr<const LensField> field;
    double l1;          // pinhole distance before the lens's centre, in the field's length unit
    double l2;          // picture distance behind it
    double f;           // view radius in pixels per radian of launch angle
    double s;           // picture pixels per length unit
    double kappa1;      // lens strength of table row 1
    double deltaKappa;  // strength added per row

    // The same field (IsSameFieldAs) and the same numbers.
    friend bool operator==(const LensModel& a, const LensModel& b);
};

// The program's lens: the current loop, with the places and scales of the lens table.
LensModel CurrentLoopLens();

// Glaser's bell-shaped field of the same half-width, with the same places and scales: at each
// focal length on the program's scale its coil carries the loop's ampere-turns, so its own
// strengths (e B0 a / p with its centre field B0) are 2/pi of the loop's.
LensModel BellShapedLens();

// The fields the program offers.
enum class LensFieldKind { CurrentLoop, Bell };
LensModel LensOfField(LensFieldKind kind);

// The same lens with the current through its coil reversed: the field and every strength
// change sign.  The electrons are focused as before and turned the other way.
LensModel WithReversedCurrent(const LensModel& model);
bool HasReversedCurrent(const LensModel& model);

// The lens strength kappa of a table row; rows between the whole ones (row = 11 - focal
// length, for any focal length from 1 to 10) follow the same straight line.
double LensStrengthOfRow(double row, const LensModel& model);

// The lens strength of a focal length on the same line (row = 11 - focal length), also beyond
// the scale of 1 to 10: above 10 a weaker lens, down to none, below 1 a stronger one.
double LensStrengthOfFocalLength(double focalLength, const LensModel& model);

// The launch angle of the electron seen at a view radius (in pixels, 1 on the axis).
double LaunchAngle(double radius, const LensModel& model);

}  // namespace lens::optics
