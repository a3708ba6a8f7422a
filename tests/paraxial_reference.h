#pragma once
// Paraxial optics of the two lenses written for the tests, independent of the program: Glaser's
// closed forms for the bell-shaped field and the loop's parallel ray integrated step by step.
// Lengths in the loop's radius a.

#include <cmath>
#include <numbers>

namespace reference {

// Glaser's bell-shaped field B0 / (1 + z^2): with omega = sqrt(1 + k^2),
// k^2 = e B0^2 a^2 / (8 m U*), which at the loop's ampere-turns is kappa^2 / pi^2 with the
// loop's kappa = e mu0 NI / (2p).
struct GlaserFigures {
    double zF, fo, fp, zFp;
};

inline GlaserFigures Glaser(double k) {
    const double w = std::sqrt(1 + k * k);
    return {-1 / std::tan(std::numbers::pi / w), 1 / std::sin(std::numbers::pi / w),
            -w / std::sin(std::numbers::pi * w), w / std::tan(std::numbers::pi * w)};
}

// The loop's axial field (1 + z^2)^(-3/2); the parallel ray G'' = -beta^2 G,
// beta = kappa / 2 b(z), integrated here in z.
inline double Loop(double z) { return std::pow(1 + z * z, -1.5); }

struct Paraxial {
    double zF, fo, fp, zFp;
};

// Fixed Runge-Kutta steps in z from -100 to +100; the loop's beta^2 falls as 1/z^6.
inline Paraxial ParaxialLoopRay(double kappa) {
    const auto beta2 = [kappa](double z) { return kappa * kappa / 4 * Loop(z) * Loop(z); };
    double z = -100, g = 1, gp = 0;
    const double h = 1e-3;
    Paraxial result{};
    bool crossed = false;
    while (z < 100) {
        const auto accel = [&](double at, double height) { return -beta2(at) * height; };
        const double k1g = gp, k1p = accel(z, g);
        const double k2g = gp + h / 2 * k1p, k2p = accel(z + h / 2, g + h / 2 * k1g);
        const double k3g = gp + h / 2 * k2p, k3p = accel(z + h / 2, g + h / 2 * k2g);
        const double k4g = gp + h * k3p, k4p = accel(z + h, g + h * k3g);
        const double ng = g + h / 6 * (k1g + 2 * k2g + 2 * k3g + k4g);
        const double np = gp + h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
        if (!crossed && ng <= 0) {
            // Cubic Hermite interpolation across the step.
            double lo = 0, hi = 1;
            for (int i = 0; i < 60; ++i) {
                const double t = (lo + hi) / 2;
                const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t,
                             h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
                const double value = h00 * g + h10 * h * gp + h01 * ng + h11 * h * np;
                (value > 0 ? lo : hi) = t;
            }
            const double t = lo;
            result.zF = z + t * h;
            const double slope = ((6 * t * t - 6 * t) * g + (3 * t * t - 4 * t + 1) * h * gp +
                                  (-6 * t * t + 6 * t) * ng + (3 * t * t - 2 * t) * h * np) /
                                 h;
            result.fo = -1 / slope;
            crossed = true;
        }
        z += h, g = ng, gp = np;
    }
    result.fp = -1 / gp;
    result.zFp = z - g / gp;
    return result;
}

}  // namespace reference
