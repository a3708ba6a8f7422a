#include "lens/lens_figures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lens::optics {

namespace {

// G is followed in u = atan(z), which brings the whole axis into -pi/2 .. pi/2, through the
// parameters of its tangent line, G = q + z g with g = G': then q' = z beta^2 G and
// g' = -beta^2 G, both finite and smooth in u up to z = +-infinity (a bell's tail falls only as
// 1/z^2, and cutting it off would move the projective focal point by about k^2 / (2 Z)).
constexpr int kSteps = 4000;
constexpr int kBisections = 60;

struct RayState {
    double q = 1, g = 0;    // G = q + z g at height 1, parallel
    double csIntegral = 0;  // of 3 beta^4 G^4 + beta'^2 G^4 - beta^2 G^2 G'^2
    double ccIntegral = 0;  // of beta^2 G^2
};

RayState operator+(const RayState& a, const RayState& b) {
    return {a.q + b.q, a.g + b.g, a.csIntegral + b.csIntegral, a.ccIntegral + b.ccIntegral};
}
RayState operator*(double k, const RayState& a) {
    return {k * a.q, k * a.g, k * a.csIntegral, k * a.ccIntegral};
}

struct Lens {
    const LensField& field;
    double kappa;

    double Beta(double z) const { return kappa / 2 * field.OnAxis(z); }
    // beta' by a five-point difference, its step growing with |z| as the field's scale does.
    double BetaSlope(double z) const {
        const double h = 1e-3 * std::max(1.0, std::abs(z));
        return (8 * (Beta(z + h) - Beta(z - h)) - (Beta(z + 2 * h) - Beta(z - 2 * h))) / (12 * h);
    }
};

double AxisPosition(double u) { return std::tan(u); }

// d(state)/du.
RayState Derivative(double u, const RayState& s, const Lens& lens) {
    const double z = AxisPosition(u);
    const double dzdu = 1 / (std::cos(u) * std::cos(u));
    const double beta = lens.Beta(z), slope = lens.BetaSlope(z);
    const double g = s.q + z * s.g;  // G
    const double b2 = beta * beta;
    // beta^2 dz/du stays finite at infinity; written so that no infinity times zero appears.
    const double b2dz =
        lens.kappa * lens.kappa / 4 * lens.field.OnAxis(z) * (lens.field.OnAxis(z) * dzdu);
    const double g2 = g * g, gp2 = s.g * s.g;
    return {z * b2dz * g, -b2dz * g,
            (3 * b2 * b2 * g2 * g2 + slope * slope * g2 * g2 - b2 * g2 * gp2) * dzdu, b2dz * g2};
}

RayState RungeKuttaStep(double u, const RayState& s, double h, const Lens& lens) {
    const RayState k1 = Derivative(u, s, lens);
    const RayState k2 = Derivative(u + h / 2, s + (h / 2) * k1, lens);
    const RayState k3 = Derivative(u + h / 2, s + (h / 2) * k2, lens);
    const RayState k4 = Derivative(u + h, s + h * k3, lens);
    return s + (h / 6) * (k1 + 2 * k2 + 2 * k3 + k4);
}

double HeightAt(double u, const RayState& s) { return s.q + AxisPosition(u) * s.g; }

// The step from u that ends where G crosses the axis, within (0, h].
double StepToCrossing(double u, const RayState& s, double h, const Lens& lens) {
    double lo = 0, hi = h;
    for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2;
        (HeightAt(u + mid, RungeKuttaStep(u, s, mid, lens)) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

LensFigures ComputeLensFigures(double kappa, const LensField& field) {
    const Lens lens{field, kappa};
    // Both ends lie 1e-9 inside +-pi/2, at |z| = 1e9, where tan is finite and what lies
    // beyond moves no figure by more than about 1e-9.
    const double first = -std::numbers::pi / 2 + 1e-9, last = -first;
    const double h = (last - first) / kSteps;
    LensFigures figures;
    RayState s;
    bool crossed = false;
    for (int i = 0; i < kSteps; ++i) {
        const double u = first + i * h;
        RayState next = RungeKuttaStep(u, s, h, lens);
        if (!crossed && HeightAt(u + h, next) <= 0) {
            const double step = StepToCrossing(u, s, h, lens);
            const RayState atFocus = RungeKuttaStep(u, s, step, lens);
            const double fo = -1 / atFocus.g;
            figures.objectiveFocalPoint = AxisPosition(u + step);
            figures.objectiveFocalLength = fo;
            figures.sphericalAberration = std::pow(fo, 4) / 2 * atFocus.csIntegral;
            figures.chromaticAberration = fo * fo * atFocus.ccIntegral;
            crossed = true;
        }
        s = next;
    }
    if (!crossed) throw std::domain_error("the lens does not bring a parallel ray to the axis");
    figures.projectiveFocalLength = -1 / s.g;
    figures.projectiveFocalPoint = -s.q / s.g;
    return figures;
}

}  // namespace lens::optics
