/*
 * Traces, at one view radius, the paths of three electrons that differ only in energy through the
 * lens field, all at the one current that focuses the nominal energy at the given focal length.
 */
#include "lens/energy_paths.h"

#include "lens/electron_energy.h"

namespace lens::optics {

std::vector<EnergyPath> ComputeEnergyPaths(double focalLength, double radius, double voltage,
                                           double spread, const LensModel& model) {
    // The current is fixed once, for energy U; each path then rescales this strength to its own
    // energy.
    const double kappa = LensStrengthOfFocalLength(focalLength, model);
    const double alpha = LaunchAngle(radius, model);
    std::vector<EnergyPath> paths;
    // Order -spread, 0, +spread gives red, green, blue; each path runs from z = -l1 to the plane z
    // = l2.
    for (double relativeEnergy : {-spread, 0.0, spread})
        paths.push_back(
            {relativeEnergy, TraceElectronPath(*model.field, alpha,
                                               LensStrengthAtEnergy(kappa, voltage, relativeEnergy),
                                               {-model.l1, model.l2})});
    return paths;
}

}  // namespace lens::optics
