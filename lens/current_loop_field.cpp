#include "lens/current_loop_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lens::optics {

namespace {

// Near the axis the closed form of the radial component loses its digits to cancellation
// (K and E almost cancel); there its expansion in rho, -rho/2 Bz' + rho^3/16 Bz''' with
// Bz = (1 + z^2)^(-3/2), is exact to about rho^4.
constexpr double kNearAxis = 1e-3;

double RadialFieldNearAxis(double rho, double z) {
    const double w = 1 + z * z;
    return 1.5 * rho * z / std::pow(w, 2.5) +
           rho * rho * rho / 16 * (45 * z - 60 * z * z * z) / std::pow(w, 4.5);
}

}  // namespace

CompleteElliptic CompleteEllipticIntegrals(double m) {
    // The arithmetic-geometric mean of 1 and sqrt(1 - m) gives K; the squared half
    // differences met on the way give E (Abramowitz and Stegun 17.6).
    double a = 1;
    double b = std::sqrt(1 - m);
    double sum = m / 2;  // 2^(n-1) c_n^2 summed from n = 0, with c_0^2 = m
    double weight = 0.5;
    for (int n = 1; n < 40; ++n) {
        const double c = (a - b) / 2;
        const double mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
        weight *= 2;
        sum += weight * c * c;
        if (c <= 1e-15 * a) break;
    }
    const double bigK = std::numbers::pi / (2 * a);
    return {bigK, bigK * (1 - sum)};
}

Vec3 CurrentLoopField::At(const Vec3& p) const {
    const double rho = std::sqrt(p.x * p.x + p.y * p.y);
    const double z = p.z;
    const double q = (1 + rho) * (1 + rho) + z * z;
    const double m = 4 * rho / q;
    const auto [bigK, bigE] = CompleteEllipticIntegrals(m);
    const double near = (1 - rho) * (1 - rho) + z * z;
    const double bz =
        (bigK + (1 - rho * rho - z * z) / near * bigE) / (std::numbers::pi * std::sqrt(q));
    double bRho;
    if (rho < kNearAxis)
        bRho = RadialFieldNearAxis(rho, z);
    else
        bRho = z / (rho * std::sqrt(q)) * (-bigK + (1 + rho * rho + z * z) / near * bigE) /
               std::numbers::pi;
    if (rho == 0) return {0, 0, bz};
    return {bRho * p.x / rho, bRho * p.y / rho, bz};
}

double CurrentLoopField::OnAxis(double z) const { return std::pow(1 + z * z, -1.5); }

double CurrentLoopField::AxialIntegral(double z) const { return z / std::sqrt(1 + z * z); }

// rho * A_phi up to a constant factor, from the loop's vector potential in elliptic integrals.
double CurrentLoopField::Flux(double rho, double z) const {
    if (rho < 1e-12) return 0;
    const double m = std::min(4 * rho / ((1 + rho) * (1 + rho) + z * z), 1 - 1e-15);
    const auto [bigK, bigE] = CompleteEllipticIntegrals(m);
    return std::sqrt(rho / m) * ((2 - m) * bigK - 2 * bigE);
}

bool CurrentLoopField::IsSameFieldAs(const LensField& other) const {
    return dynamic_cast<const CurrentLoopField*>(&other) != nullptr;
}

}  // namespace lens::optics
