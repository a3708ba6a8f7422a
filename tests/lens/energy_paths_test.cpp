// The paths of the three energies: each the path of a nominal electron at its energy's strength.

#include "lens/energy_paths.h"

#include <gtest/gtest.h>

#include "lens/model_row.h"
#include "textbook_electrons.h"

namespace {

using namespace lens::optics;

// Each of the three paths is checked against its own adaptive trace from the pinhole at -l1 to the
// screen at l2, so its end must match to 1e-6.
TEST(EnergyPaths, EndWhereElectronsOfTheirStrengthLand) {
    const LensModel model = CurrentLoopLens();
    const double volts = 20e3, spread = 0.08, radius = 300;
    const auto paths = ComputeEnergyPaths(6.5, radius, volts, spread, model);
    ASSERT_EQ(paths.size(), 3u);
    const double kappa = textbook::StrengthOfFocalLength(6.5);
    const double p = textbook::MomentumOfKineticEnergy(volts);
    for (const EnergyPath& path : paths) {
        // The strength scales with the inverse momentum, kappa * p(U) / p(U (1 + e)): at e = -0.08
        // the momentum is smaller, so the lens is stronger.
        const double strength =
            kappa * p / textbook::MomentumOfKineticEnergy(volts * (1 + path.relativeEnergy));
        const LandingPoint expected = TraceElectronAdaptive(
            *model.field, LaunchAngle(radius, model), strength, {-model.l1, model.l2, 1e-10});
        EXPECT_NEAR(path.points.back().x, expected.x, 1e-6) << path.relativeEnergy;
        EXPECT_NEAR(path.points.back().y, expected.y, 1e-6) << path.relativeEnergy;
        EXPECT_EQ(path.points.front().z, -model.l1);
        EXPECT_EQ(path.points.back().z, model.l2);
    }
    // The paths run from the lowest energy to the highest, and the middle one has as many points
    // as the nominal electron's path.
    EXPECT_EQ(paths[0].relativeEnergy, -spread);
    EXPECT_EQ(paths[1].points.size(), ElectronPathAt(6.5, radius, model).size());
    EXPECT_EQ(paths[2].relativeEnergy, spread);
}

}  // namespace
