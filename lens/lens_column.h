#pragma once
// A column of two coaxial lenses, as in an electron microscope: the first (the objective)
// stands where the program's one lens stands, near the picture; the second (the projector) a
// distance behind it towards the pinhole, which stands as far behind the second lens as it
// stands behind one lens alone.  Their fields are added (lens/column_field.h) and the
// electrons are traced through the sum, as through one lens's field.

#include <memory>

#include "lens/lens_field.h"
#include "lens/lens_model.h"

namespace lens::optics {

// The distances between the two lenses the program offers, in loop radii.
inline constexpr double kShortestLensDistance = 0.5;
inline constexpr double kLongestLensDistance = 20;

struct SecondLens {
    LensFieldKind field = LensFieldKind::CurrentLoop;
    double focalLength = 5;        // on the program's scale of its own field, 1 .. 10
    bool reversedCurrent = false;  // its current runs the other way than the forward one
    double distance = 5;           // behind the first lens, in loop radii
    friend bool operator==(const SecondLens&, const SecondLens&) = default;
};

// One lens of the column in the column's own frame: z along the electrons' travel from the
// picture, the first lens at 0.  kappa is negative for a reversed current.
struct ColumnLens {
    std::shared_ptr<const LensField> field;
    double kappa = 0;
    double centre = 0;
};

struct Column {
    ColumnLens first, second;  // the second at centre = the distance
};

// The column of the first lens (its forward model, its focal length on its scale and its
// current's direction) and the second lens.
Column ColumnOf(const LensModel& firstForward, double firstFocalLength, bool firstReversed,
                const SecondLens& second);

// The model that the views through the column are made with: traced from the pinhole, the
// field is the first lens's plus the second's, at its strength relative to the first's, centred
// the distance nearer the pinhole; the pinhole stands that much farther away.  Its scales and
// strengths are the first lens's, and its forward current is the first lens's: rows for a
// reversed first current are this model's mirrored (LensRows::ForCurrent), the second current
// reversed with it.  Valid at the first lens's focal length given (and at the strengths of an
// energy spread around it, which scale both lenses alike).
LensModel ColumnLensModel(const LensModel& firstForward, double firstFocalLength,
                          bool firstReversed, const SecondLens& second);

}  // namespace lens::optics
