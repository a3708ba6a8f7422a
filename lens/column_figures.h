#pragma once
// The figures of a column of two lenses (lens/lens_column.h), from its paraxial rays in the
// frame that turns with the electrons (Larmor's): h'' = -beta^2 h with beta = the sum of each
// lens's kappa * OnAxis(z - centre) / 2.  The field is the sum of the two; no lens is taken
// thin and nothing of their tails is cut off.  Every length is in loop radii along the
// column's own axis (the electrons' travel from the picture, the first lens at 0), every angle
// in radians, positive where the forward currents turn (Busch's turning).

#include <optional>

#include "lens/lens_column.h"

namespace lens::optics {

struct ColumnFigures {
    // Of the ray entering from far before the column parallel to the axis at height 1, G: the
    // focal length -1 / G'(infinity) and where G's asymptote crosses the axis.  For the strong
    // lenses of the program the rays cross inside the fields, and the focal length is often
    // negative.
    double focalLength = 0;
    double focalPoint = 0;
    // The Larmor angle of the whole column: the integral of beta along the whole axis.
    double rotation = 0;
};
ColumnFigures ComputeColumnFigures(const Column& column);

struct ColumnImage {
    // Where the ray from the object's axial point first crosses the axis again: the image the
    // first lens (with what the second adds to its field) makes; none if it never does.
    std::optional<double> intermediateImage;
    // The image of the whole column: where the asymptote of that ray behind the column crosses
    // the axis, and the height there, over the object's, of the asymptote of the ray that
    // leaves the object's point at height 1 parallel to the axis (negative: inverted).
    double finalImage = 0;
    double magnification = 0;
    // How far the image is turned against the object: the integral of beta from the object
    // to infinity.
    double rotation = 0;
};
// The images of an object at objectZ (negative: before the first lens).
ColumnImage ComputeColumnImage(const Column& column, double objectZ);

}  // namespace lens::optics
