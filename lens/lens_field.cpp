/*
 * Integrals of the axial field between two points, as a difference of its integrals from the
 * centre.
 */
#include "lens/lens_field.h"

namespace lens::optics {

double IntegralOfAxialField(const LensField& field, double from, double to) {
    return field.AxialIntegral(to) - field.AxialIntegral(from);
}

}  // namespace lens::optics
