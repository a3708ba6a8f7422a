#pragma once
// What the electron-path window draws for one focal length: the electron paths from the
// pinhole to the picture plane at a few view radii, field lines of the lens's field, and the
// lens curves (the model's entries of the row against the view radius).  Plain C++, no Qt.

#include <vector>

#include "lens/electron_optics.h"
#include "lens/lens_model.h"
#include "lens/model_row.h"

namespace lens::optics {

// The view radii, in pixels, whose electron paths are drawn.
inline constexpr int kDrawnPathRadii[] = {50, 100, 150, 200, 250, 300, 350, 400};

struct DrawnPath {
    int radius;                // the view radius in pixels
    std::vector<Vec3> points;  // loop radii, from the pinhole to the picture plane
};

// A point of the drawing plane y = 0: z along the axis, x across it, in loop radii.
struct PlanePoint {
    double z = 0, x = 0;
};

struct PlaneSegment {
    PlanePoint from, to;
};

struct LensPaths {
    double focalLength = 0;
    double kappa = 0;     // the lens strength
    double pinholeZ = 0;  // where the electrons start, before the loop (z < 0)
    double pictureZ = 0;  // the picture plane behind the loop
    double pixelsPerLoopRadius = 0;
    std::vector<DrawnPath> paths;  // one a radius of kDrawnPathRadii, launched towards +x
    ModelRow row;                  // the model's entries of this focal length
};

// The paths and the model row of a focal length on the program's scale of strengths: from 1 to
// 10 (fractional ones too), and beyond it for weaker and stronger lenses (LensStrengthOfRow's
// straight line).
LensPaths ComputeLensPaths(double focalLength, const LensModel& model);

// The entry a path's end gives: the table's Radial = S * x and Tangential = -S * y.
ModelEntry EntryOfPathEnd(const Vec3& end, double pixelsPerLoopRadius);

// The turning of the image at an entry, atan2(Tangential, Radial), in degrees.
double TurningDegrees(const ModelEntry& entry);

// Field lines of a field in the drawing plane within |z| <= zLimit, |x| <= xLimit: the lines
// through (z = 0, x = ±d) for each distance d from the axis (0 < d < 1 for the loop), as short
// segments.  They are contours of the field's flux function, so no field line is stepped along.
std::vector<PlaneSegment> FieldLineSegments(const LensField& field,
                                            const std::vector<double>& distances, double zLimit,
                                            double xLimit);

// The field lines the paths window draws: through 0.3, 0.5, 0.66, 0.79 and 0.9 loop radii from
// the axis in the loop's plane, within |x| <= 1.8 and |z| <= 4, or as much farther as a second
// lens stands (beyondZ).
std::vector<PlaneSegment> DrawnFieldLines(const LensField& field, double beyondZ = 0);

// Where field lines cross the plane z = 0 within |x| < xLimit (one mark where several cross
// within 0.03 loop radii), with the direction of the field there along the axis: +1 along +z,
// -1 against it.
struct FieldLineArrow {
    double x = 0;
    int direction = 0;
};
std::vector<FieldLineArrow> FieldLineArrows(const LensField& field,
                                            const std::vector<PlaneSegment>& fieldLines,
                                            double xLimit);

}  // namespace lens::optics
