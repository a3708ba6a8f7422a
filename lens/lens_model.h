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

// The lens strength kappa of a table row; rows between the whole ones (row = 11 - focal
// length, for any focal length from 1 to 10) follow the same straight line.
double LensStrengthOfRow(double row, const LensModel& model);

// The launch angle of the electron seen at a view radius (in pixels, 1 on the axis).
double LaunchAngle(double radius, const LensModel& model);

}  // namespace lens::optics
