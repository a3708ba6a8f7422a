#pragma once
// The field of a circular current loop of radius a in the plane z = 0, centred on the z axis:
// the program's lens.  In units of its radius and of its centre field B0 = mu0 NI / (2a).

#include "lens/lens_field.h"

namespace lens::optics {

class CurrentLoopField final : public LensField {
public:
    // The closed form in complete elliptic integrals; near the axis, where its radial component
    // cancels, the expansion of that component in rho.
    Vec3 At(const Vec3& p) const override;
    // (1 + z^2)^(-3/2).
    double OnAxis(double z) const override;
    // z / sqrt(1 + z^2).
    double AxialIntegral(double z) const override;
    double Flux(double rho, double z) const override;
    // 1/2: along the whole axis the field integrates to mu0 NI (Ampere's law), and the loop's
    // OnAxis to 2.
    double CentreFieldPerAmpereTurns() const override { return 0.5; }
    bool IsSameFieldAs(const LensField& other) const override;
};

struct CompleteElliptic {
    double k;  // K(m)
    double e;  // E(m)
};

// The complete elliptic integrals of the first and second kind of parameter m = k^2,
// 0 <= m < 1, by the arithmetic-geometric mean.
CompleteElliptic CompleteEllipticIntegrals(double m);

}  // namespace lens::optics
