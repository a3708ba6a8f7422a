// The lens model in real units, against physics computed here from textbook formulas and
// tabulated values, not from the code's own expressions.

#include "lens/electron_energy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "lens/electron_optics.h"
#include "textbook_electrons.h"

using namespace lens::optics;

namespace {

using textbook::MomentumOfKineticEnergy;
using textbook::StrengthOfFocalLength;

constexpr double kPlanckConstant = 6.62607015e-34;  // J s

const LensModel& Loop() {
    static const LensModel model = CurrentLoopLens();
    return model;
}

TEST(ElectronMomentum, GivesTheTabulatedElectronWavelengths) {
    // de Broglie wavelengths h / p of electrons accelerated through U, as electron microscopy
    // tables give them.
    struct Case {
        double volts, picometres;
    };
    const Case cases[] = {{100, 122.6},   {1e3, 38.76},   {10e3, 12.205},
                          {100e3, 3.701}, {200e3, 2.508}, {300e3, 1.969}};
    for (const Case& c : cases)
        EXPECT_NEAR(kPlanckConstant / ElectronMomentum(c.volts) * 1e12 / c.picometres, 1.0, 3e-4)
            << c.volts << " V";
    for (double volts : {100.0, 5e3, 10e3, 80e3, 300e3})
        EXPECT_NEAR(ElectronMomentum(volts) / MomentumOfKineticEnergy(volts), 1.0, 1e-9) << volts;
}

TEST(AmpereTurns, AtTenKilovoltsAreThoseOfTheFocalLengths) {
    struct Case {
        double focalLength, kappa, ampereTurns;
    };
    const Case cases[] = {{10, 2.513, 1355}, {5, 3.456, 1864}, {1, 4.210, 2271}};
    for (const Case& c : cases) {
        EXPECT_NEAR(LensStrengthOfFocalLength(c.focalLength, Loop()), c.kappa, 0.0005);
        EXPECT_NEAR(AmpereTurnsOfFocalLength(c.focalLength, 10e3, Loop()), c.ampereTurns, 1.0);
        EXPECT_NEAR(FocalLengthOfAmpereTurns(c.ampereTurns, 10e3, Loop()), c.focalLength, 0.01);
    }
}

TEST(AmpereTurns, AndLensStrengthGoBothWaysAtAnyVoltage) {
    // kappa = e mu0 NI / (2 p): NI = 2 p kappa / (e mu0).
    const double eMu0 = textbook::kElementaryCharge * textbook::kVacuumPermeability;
    for (double volts : {100.0, 10e3, 300e3})
        for (double kappa : {1.0, 2.513, 3.7008, 4.5}) {
            const double ampereTurns = 2 * MomentumOfKineticEnergy(volts) * kappa / eMu0;
            EXPECT_NEAR(AmpereTurnsOfLensStrength(kappa, volts, *Loop().field) / ampereTurns, 1.0,
                        1e-9);
            EXPECT_NEAR(LensStrengthOfAmpereTurns(ampereTurns, volts, *Loop().field), kappa,
                        1e-9 * kappa);
        }
}

TEST(FocalLength, OfAmpereTurnsGivesBackTheFocalLength) {
    for (double volts : {100.0, 10e3, 300e3})
        for (double f : {1.0, 3.7, 5.0, 9.9, 10.0}) {
            const double ampereTurns =
                2 * MomentumOfKineticEnergy(volts) * StrengthOfFocalLength(f) /
                (textbook::kElementaryCharge * textbook::kVacuumPermeability);
            EXPECT_NEAR(FocalLengthOfAmpereTurns(ampereTurns, volts, Loop()), f, 1e-9) << volts;
            // Written with nine significant digits, a tenth is that tenth.
            char written[32];
            std::snprintf(written, sizeof written, "%.9g", ampereTurns);
            EXPECT_EQ(FocalLengthOfAmpereTurns(std::stod(written), volts, Loop()), f) << written;
        }
    EXPECT_NEAR(FocalLengthOfLensStrength(StrengthOfFocalLength(-0.5), Loop()), -0.5, 1e-12)
        << "strengths beyond the table give focal lengths beyond 1";
    EXPECT_EQ(SnappedFocalLength(3.7000004), 3.7);
    EXPECT_EQ(SnappedFocalLength(3.70001), 3.70001);
}

// Busch's law against the traced electrons: near the axis the landing point is turned by
// (kappa / 2) * integral of B_z, modulo the half turns of crossing the axis.
TEST(BuschTurning, IsTheTurningOfTracedElectronsNearTheAxis) {
    const LensModel& model = Loop();
    for (double kappa : {1.0, 2.513, 3.456, 4.21, 4.6}) {
        const double theta = BuschTurning(kappa, model);
        for (double alpha : {1e-4, 1e-3}) {
            const LandingPoint p =
                TraceElectronAdaptive(*model.field, alpha, kappa, {-model.l1, model.l2, 1e-12});
            const double landing = std::atan2(p.y, p.x);
            const double degrees =
                std::remainder(landing + theta, std::numbers::pi) * 180 / std::numbers::pi;
            EXPECT_NEAR(degrees, 0.0, 0.02) << "kappa " << kappa << ", alpha " << alpha;
        }
    }
    EXPECT_NEAR(BuschTurning(3.4557, model) * 180 / std::numbers::pi, 175.07, 0.01);
}

TEST(LensStrengthAtEnergy, ScalesWithTheInverseMomentum) {
    struct Case {
        double volts, relativeEnergy;
    };
    const Case cases[] = {{100, 0.05}, {10e3, -0.1}, {10e3, 0.1}, {300e3, -0.03}, {300e3, 0.1}};
    for (const Case& c : cases) {
        const double expected = 3.0 * MomentumOfKineticEnergy(c.volts) /
                                MomentumOfKineticEnergy(c.volts * (1 + c.relativeEnergy));
        EXPECT_NEAR(LensStrengthAtEnergy(3.0, c.volts, c.relativeEnergy), expected, 1e-9);
    }
    // Slow electrons: p grows as the square root of the energy.
    EXPECT_NEAR(LensStrengthAtEnergy(3.0, 100, 0.21), 3.0 / 1.1, 1e-4);
    const ChannelStrengths spread = ChannelStrengthsAt(3.0, 10e3, 0.05);
    EXPECT_GT(spread.red, 3.0);
    EXPECT_EQ(spread.green, 3.0);
    EXPECT_LT(spread.blue, 3.0);
    const ChannelStrengths none = ChannelStrengthsAt(3.0, 10e3, 0.0);
    EXPECT_EQ(none.red, 3.0);
    EXPECT_EQ(none.blue, 3.0);
}

}  // namespace
