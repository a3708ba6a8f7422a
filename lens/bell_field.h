#pragma once
// Glaser's bell-shaped field, B(z) = B0 / (1 + (z/a)^2), in units of its half-width a (the
// loop's radius) and of its centre field B0.  Its excitation is that of the loop with the same
// ampere-turns: B0 = mu0 NI / (pi a), so that both fields integrate to mu0 NI along the axis.

#include "lens/lens_field.h"

namespace lens::optics {

class BellField final : public LensField {
public:
    // The field in space whose values on the axis are OnAxis: the harmonic continuation of the
    // profile off the axis, in closed form (below).  It is finite everywhere but on the ring
    // rho = 1 in the plane z = 0, and its radial component jumps across that plane outside the
    // ring, by 2 / (rho sqrt(rho^2 - 1)): the field of a flat winding in that plane, its turns
    // densest at the ring, which the paths window draws.
    Vec3 At(const Vec3& p) const override;
    // 1 / (1 + z^2).
    double OnAxis(double z) const override;
    // atan(z).
    double AxialIntegral(double z) const override;
    // rho * A_phi, zero on the axis.
    double Flux(double rho, double z) const override;
    // 1 / pi.
    double CentreFieldPerAmpereTurns() const override;
    bool IsSameFieldAs(const LensField& other) const override;
};

}  // namespace lens::optics
