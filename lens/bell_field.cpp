#include "lens/bell_field.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace lens::optics {

// The on-axis profile is b(z) = Im 1/(z - i).  An axially symmetric field whose axial values
// are b(z) is B_z(rho, z) = (1/pi) integral over 0..pi of b(z + i rho cos t) dt (Whittaker),
// which with c = z - i and s = sqrt(c^2 + rho^2) (the root that is c on the axis) is
//     B_z = Im 1/s,   B_rho = rho Im 1/(s (s + c)),   rho A_phi = Im rho^2/(s + c).
// The written forms keep their digits near the axis, where 1 - c/s would cancel.  The power
// series in rho of the same field (B_rho = -rho/2 b' + rho^3/16 b''' - ...) converges only
// slowly at the half loop radius the widest paths reach.

namespace {

using Complex = std::complex<double>;

struct Roots {
    Complex c, s;
};

Roots RootsAt(double rho, double z) {
    const Complex c(z, -1);
    const Complex s = std::sqrt(c * c + rho * rho);
    // Of the two roots the one that continues c from the axis; they swap only across the
    // plane z = 0 outside the ring rho = 1.
    return {c, (s * std::conj(c)).real() >= 0 ? s : -s};
}

}  // namespace

Vec3 BellField::At(const Vec3& p) const {
    const double rho = std::hypot(p.x, p.y);
    const auto [c, s] = RootsAt(rho, p.z);
    const double bz = (1.0 / s).imag();
    if (rho == 0) return {0, 0, bz};
    const double bRhoOverRho = (1.0 / (s * (s + c))).imag();
    return {bRhoOverRho * p.x, bRhoOverRho * p.y, bz};
}

double BellField::OnAxis(double z) const { return 1 / (1 + z * z); }

double BellField::AxialIntegral(double z) const { return std::atan(z); }

double BellField::Flux(double rho, double z) const {
    const auto [c, s] = RootsAt(rho, z);
    return (rho * rho / (s + c)).imag();
}

double BellField::CentreFieldPerAmpereTurns() const { return 1 / std::numbers::pi; }

bool BellField::IsSameFieldAs(const LensField& other) const {
    return dynamic_cast<const BellField*>(&other) != nullptr;
}

}  // namespace lens::optics
