#include "lens/electron_optics.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace optics {

namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Near the axis the closed form of the radial component loses its digits to cancellation
// (K and E almost cancel); there its expansion in rho, -rho/2 Bz' + rho^3/16 Bz''' with
// Bz = (1 + z^2)^(-3/2), is exact to about rho^4.
constexpr double kNearAxis = 1e-3;

double RadialFieldNearAxis(double rho, double z) {
    const double w = 1 + z * z;
    return 1.5 * rho * z / std::pow(w, 2.5) +
           rho * rho * rho / 16 * (45 * z - 60 * z * z * z) / std::pow(w, 4.5);
}

struct State {
    Vec3 r, v;
};

State Derivative(const State& s, double kappa) { return {s.v, kappa * Cross(s.v, LoopField(s.r))}; }

State Advance(const State& s, const State& d, double h) { return {s.r + h * d.r, s.v + h * d.v}; }

State RungeKuttaStep(const State& s, double kappa, double h) {
    const State k1 = Derivative(s, kappa);
    const State k2 = Derivative(Advance(s, k1, h / 2), kappa);
    const State k3 = Derivative(Advance(s, k2, h / 2), kappa);
    const State k4 = Derivative(Advance(s, k3, h), kappa);
    return {s.r + (h / 6) * (k1.r + 2 * k2.r + 2 * k3.r + k4.r),
            s.v + (h / 6) * (k1.v + 2 * k2.v + 2 * k3.v + k4.v)};
}

}  // namespace

Vec3 LoopField(const Vec3& p) {
    const double rho = std::hypot(p.x, p.y);
    const double z = p.z;
    const double q = (1 + rho) * (1 + rho) + z * z;
    const double m = 4 * rho / q;
    const double k = std::sqrt(m);
    const double bigK = std::comp_ellint_1(k);
    const double bigE = std::comp_ellint_2(k);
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

LandingPoint TraceElectron(double alpha, double kappa, const TraceSetup& setup) {
    State s{{0, 0, setup.startZ}, {std::sin(alpha), 0, std::cos(alpha)}};
    // An electron the field turns back never reaches the screen; give up after a path far
    // longer than any that does.
    const double maxPath = 100 * (setup.screenZ - setup.startZ);
    for (double path = 0; path < maxPath; path += setup.step) {
        const State next = RungeKuttaStep(s, kappa, setup.step);
        if (next.r.z >= setup.screenZ) {
            const double t = (setup.screenZ - s.r.z) / (next.r.z - s.r.z);
            return {s.r.x + t * (next.r.x - s.r.x), s.r.y + t * (next.r.y - s.r.y)};
        }
        s = next;
    }
    throw std::runtime_error("the electron does not reach the screen");
}

ModelEntry ComputeModelEntry(int row, int radius, const LensTableModel& model) {
    const double alpha = (radius - 1) / model.f;
    const double kappa = model.kappa1 + model.deltaKappa * (row - 1);
    const LandingPoint p = TraceElectron(alpha, kappa, {-model.l1, model.l2});
    return {model.s * p.x, -model.s * p.y};
}

}  // namespace optics
