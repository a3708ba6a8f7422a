#pragma once
// Electron optics of a magnetic lens: the field of a circular current loop and electron
// trajectories through it.  Lengths are in units of the loop radius, the field in units of
// its value at the loop's centre.  The loop lies in the plane z = 0, centred on the z axis.

namespace optics {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// The magnetic field of the loop at point p.
Vec3 LoopField(const Vec3& p);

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

// The parameters that turn trajectories into the program's lens table.
struct LensTableModel {
    double l1 = 1.793745202;           // pinhole distance before the loop
    double l2 = 2.006697487;           // picture distance behind the loop
    double f = 1213.523843;            // view radius in pixels per radian of launch angle
    double s = 174.3907955;            // picture pixels per loop radius
    double kappa1 = 2.512810934;       // lens strength of row 1
    double deltaKappa = 0.1885743230;  // strength added per row
};

struct ModelEntry {
    double radial;      // S * X
    double tangential;  // -S * Y
};

// The unrounded entry (row 1..10, radius 1..425) that the model gives.
ModelEntry ComputeModelEntry(int row, int radius, const LensTableModel& model = {});

}  // namespace optics
