#pragma once
// Electron optics of a magnetic lens: the field of a circular current loop and electron
// trajectories through it.  Lengths are in units of the loop radius, the field in units of
// its value at the loop's centre.  The loop lies in the plane z = 0, centred on the z axis.

#include <vector>

namespace lens::optics {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// The magnetic field of the loop at point p.
Vec3 LoopField(const Vec3& p);

struct CompleteElliptic {
    double k;  // K(m)
    double e;  // E(m)
};

// The complete elliptic integrals of the first and second kind of parameter m = k^2,
// 0 <= m < 1, by the arithmetic-geometric mean.
CompleteElliptic CompleteEllipticIntegrals(double m);

struct LandingPoint {
    double x = 0, y = 0;
};

struct TraceSetup {
    double startZ;   // the electron starts on the axis at (0, 0, startZ), startZ < 0
    double screenZ;  // and is followed until it crosses the plane z = screenZ
    double step = 0.004;
};

// Follows an electron of unit speed from (0, 0, startZ) with direction (sin alpha, 0, cos alpha)
// through the loop's field, dv/ds = kappa * (v x B), with classical fourth-order Runge-Kutta
// steps in path length, and returns where it crosses the screen plane (linear interpolation
// between the two steps around the crossing).  Throws std::runtime_error for an electron
// that the field keeps from the screen.
LandingPoint TraceElectron(double alpha, double kappa, const TraceSetup& setup);

// The same electron's path: the point after every step, from the start to the crossing of the
// screen plane (the last point, on the plane).
std::vector<Vec3> TraceElectronPath(double alpha, double kappa, const TraceSetup& setup);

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
LandingPoint TraceElectronAdaptive(double alpha, double kappa, const AdaptiveTraceSetup& setup);

// The parameters that turn trajectories into the program's lens table.
struct LensTableModel {
    double l1 = 1.793745202;           // pinhole distance before the loop
    double l2 = 2.006697487;           // picture distance behind the loop
    double f = 1213.523843;            // view radius in pixels per radian of launch angle
    double s = 174.3907955;            // picture pixels per loop radius
    double kappa1 = 2.512810934;       // lens strength of row 1
    double deltaKappa = 0.1885743230;  // strength added per row
    friend bool operator==(const LensTableModel&, const LensTableModel&) = default;
};

struct ModelEntry {
    double radial;      // S * X
    double tangential;  // -S * Y
};

// The lens strength kappa of a table row; rows between the whole ones (row = 11 - focal
// length, for any focal length from 1 to 10) follow the same straight line.
double LensStrengthOfRow(double row, const LensTableModel& model = {});

// The launch angle of the electron seen at a view radius (in pixels, 1 on the axis).
double LaunchAngle(double radius, const LensTableModel& model = {});

// The unrounded entry (row 1..10, radius 1..425) that the model gives.
ModelEntry ComputeModelEntry(int row, int radius, const LensTableModel& model = {});

}  // namespace lens::optics
