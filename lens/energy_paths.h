#pragma once
// The paths of electrons of the three energies of the coloured view, seen at one view radius:
// at the same current, slower electrons are bent more.

#include <vector>

#include "lens/electron_optics.h"
#include "lens/lens_model.h"

namespace lens::optics {

struct EnergyPath {
    double relativeEnergy;  // d of the energy U (1 + d): -spread (red), 0 (green), +spread (blue)
    std::vector<Vec3> points;  // loop radii, from the pinhole to the picture plane
};

// The paths at a view radius (pixels, 1 .. 425), launched towards +x, of electrons of energy
// U (1 - spread), U and U (1 + spread) in that order, at the current of a focal length (1 .. 10, or
// beyond) for electrons of U; voltage in volts, spread dU/U.
std::vector<EnergyPath> ComputeEnergyPaths(double focalLength, double radius, double voltage,
                                           double spread, const LensModel& model);

}  // namespace lens::optics
