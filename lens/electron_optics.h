#pragma once
// Electron trajectories through a lens's field, traced from the eye as ray tracing traces rays:
// each is the path of an electron that leaves the picture and reaches the pinhole, run
// backwards in time.  Run backwards, an electron (charge -e) moves as a charge +e does, so
// dv/ds = +kappa (v x B) with kappa > 0 for the forward current.  Lengths are in the field's
// length unit, the field in units of its centre value (lens_field.h); the lens is centred on
// the z axis.

#include <optional>
#include <vector>

#include "lens/lens_field.h"

namespace lens::optics {

struct LandingPoint {
    double x = 0, y = 0;
};

struct TraceSetup {
    double startZ;   // the electron starts on the axis at (0, 0, startZ), startZ < 0
    double screenZ;  // and is followed until it crosses the plane z = screenZ
    double step = 0.004;
};

// Follows the time-reversed electron of unit speed from (0, 0, startZ) with direction
// (sin alpha, 0, cos alpha) through the field, dv/ds = kappa * (v x B), with classical
// fourth-order Runge-Kutta steps in path length, and returns where it crosses the screen plane (linear interpolation
// between the two steps around the crossing).  Throws std::runtime_error for an electron
// that the field keeps from the screen.
LandingPoint TraceElectron(const LensField& field, double alpha, double kappa,
                           const TraceSetup& setup);

// The same electron's path: the point after every step, from the start to the crossing of the
// screen plane (the last point, on the plane).
std::vector<Vec3> TraceElectronPath(const LensField& field, double alpha, double kappa,
                                    const TraceSetup& setup);

struct AdaptiveTraceSetup {
    double startZ;
    double screenZ;
    double tolerance = 1e-9;  // largest estimated error of one step, in loop radii
    double firstStep = 0.02;
};

// The landing point of the same electron, with the same Runge-Kutta steps, their length chosen
// by step doubling so that each step's estimated error stays within the tolerance.  The last
// steps are aimed at the screen plane, and the electron is followed until it lies on it.
// Throws std::runtime_error for an electron that the field keeps from the screen.
LandingPoint TraceElectronAdaptive(const LensField& field, double alpha, double kappa,
                                   const AdaptiveTraceSetup& setup);
// The same without exceptions (the browser edition has none): none for such an electron.
std::optional<LandingPoint> TryTraceElectronAdaptive(const LensField& field, double alpha,
                                                     double kappa,
                                                     const AdaptiveTraceSetup& setup);

}  // namespace lens::optics
