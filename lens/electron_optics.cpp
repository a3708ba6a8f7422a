#include "lens/electron_optics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lens::optics {

namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The adaptive trace stops this close before the screen, in loop radii (about 2e-8 pixels).
constexpr double kLandingGap = 1e-10;
// Steps shorter than this are taken whatever their error estimate says.
constexpr double kMinStep = 1e-9;

struct State {
    Vec3 r, v;
};

// What bends the electron: the field, at the strength kappa.
struct Force {
    const LensField& field;
    double kappa;
};

State Derivative(const State& s, const Force& force) {
    return {s.v, force.kappa * Cross(s.v, force.field.At(s.r))};
}

State Advance(const State& s, const State& d, double h) { return {s.r + h * d.r, s.v + h * d.v}; }

// One classical fourth-order Runge-Kutta step of length h, from s with derivative k1 there.
State RungeKuttaStep(const State& s, const State& k1, const Force& force, double h) {
    const State k2 = Derivative(Advance(s, k1, h / 2), force);
    const State k3 = Derivative(Advance(s, k2, h / 2), force);
    const State k4 = Derivative(Advance(s, k3, h), force);
    return {s.r + (h / 6) * (k1.r + 2 * k2.r + 2 * k3.r + k4.r),
            s.v + (h / 6) * (k1.v + 2 * k2.v + 2 * k3.v + k4.v)};
}

State RungeKuttaStep(const State& s, const Force& force, double h) {
    return RungeKuttaStep(s, Derivative(s, force), force, h);
}

// Follows the electron with fixed steps until a step crosses the screen plane; returns the
// states on either side of the crossing.  Each state reached is handed to visit.
template <typename Visit>
std::pair<State, State> StepToScreen(const Force& force, double alpha, const TraceSetup& setup,
                                     Visit&& visit) {
    State s{{0, 0, setup.startZ}, {std::sin(alpha), 0, std::cos(alpha)}};
    visit(s);
    // An electron the field turns back never reaches the screen; give up after a path far
    // longer than any that does.
    const double maxPath = 100 * (setup.screenZ - setup.startZ);
    for (double path = 0; path < maxPath; path += setup.step) {
        const State next = RungeKuttaStep(s, force, setup.step);
        if (next.r.z >= setup.screenZ) return {s, next};
        s = next;
        visit(s);
    }
    throw std::runtime_error("the electron does not reach the screen");
}

Vec3 CrossingOfScreen(const std::pair<State, State>& around, double screenZ) {
    const auto& [before, after] = around;
    const double t = (screenZ - before.r.z) / (after.r.z - before.r.z);
    return {before.r.x + t * (after.r.x - before.r.x), before.r.y + t * (after.r.y - before.r.y),
            screenZ};
}

// The step-doubling error of one step of length h: the difference between one full step and
// two half steps, in position, and in velocity times the lever (the path still ahead, over
// which a wrong direction becomes a wrong landing point).  The two half steps, improved by
// Richardson extrapolation, are the step's result.
struct CheckedStep {
    State result;
    double error;
};

CheckedStep DoubledRungeKuttaStep(const State& s, const Force& force, double h, double lever) {
    const State k1 = Derivative(s, force);
    const State full = RungeKuttaStep(s, k1, force, h);
    const State half = RungeKuttaStep(RungeKuttaStep(s, k1, force, h / 2), force, h / 2);
    const Vec3 dr = half.r - full.r;
    const Vec3 dv = half.v - full.v;
    const double error =
        std::max({std::abs(dr.x), std::abs(dr.y), std::abs(dr.z), lever * std::abs(dv.x),
                  lever * std::abs(dv.y), lever * std::abs(dv.z)}) /
        15;
    return {{half.r + (1.0 / 15) * dr, half.v + (1.0 / 15) * dv}, error};
}

}  // namespace

LandingPoint TraceElectron(const LensField& field, double alpha, double kappa,
                           const TraceSetup& setup) {
    const Vec3 p = CrossingOfScreen(StepToScreen({field, kappa}, alpha, setup, [](const State&) {}),
                                    setup.screenZ);
    return {p.x, p.y};
}

std::vector<Vec3> TraceElectronPath(const LensField& field, double alpha, double kappa,
                                    const TraceSetup& setup) {
    std::vector<Vec3> path;
    const auto around = StepToScreen({field, kappa}, alpha, setup,
                                     [&path](const State& s) { path.push_back(s.r); });
    path.push_back(CrossingOfScreen(around, setup.screenZ));
    return path;
}

std::optional<LandingPoint> TryTraceElectronAdaptive(const LensField& field, double alpha,
                                                     double kappa,
                                                     const AdaptiveTraceSetup& setup) {
    const Force force{field, kappa};
    State s{{0, 0, setup.startZ}, {std::sin(alpha), 0, std::cos(alpha)}};
    const double maxPath = 100 * (setup.screenZ - setup.startZ);
    double h = setup.firstStep;
    for (double path = 0; path < maxPath;) {
        const double remaining = setup.screenZ - s.r.z;
        if (std::abs(remaining) <= kLandingGap) return LandingPoint{s.r.x, s.r.y};
        // A step that would end on the screen if the path were straight from here; the path
        // bends, so the electron ends a little before or beyond the screen, and the next step
        // (backwards if need be) closes the shrinking gap.
        const double step = s.v.z > 0 ? std::min(h, remaining / s.v.z) : h;
        const CheckedStep next = DoubledRungeKuttaStep(s, force, step, std::abs(remaining));
        if (next.error <= setup.tolerance || std::abs(step) < kMinStep) {
            s = next.result;
            path += std::abs(step);
        }
        const double grow = next.error > 0 ? 0.9 * std::pow(setup.tolerance / next.error, 0.2) : 4;
        h = std::max(std::abs(step) * std::clamp(grow, 0.2, 4.0), kMinStep);
    }
    return std::nullopt;
}

LandingPoint TraceElectronAdaptive(const LensField& field, double alpha, double kappa,
                                   const AdaptiveTraceSetup& setup) {
    const std::optional<LandingPoint> landing =
        TryTraceElectronAdaptive(field, alpha, kappa, setup);
    if (!landing) throw std::runtime_error("the electron does not reach the screen");
    return *landing;
}

}  // namespace lens::optics
