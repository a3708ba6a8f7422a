// The scenes of an animation's frames: the focal length, the voltage at a fixed coil (faster
// electrons, a weaker lens: the strength falls as the momentum grows), the current through zero
// and the lens along a line.  The strengths expected come from the textbook momentum.

#include "lens/scene_sweep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "textbook_electrons.h"

namespace {

using Kind = lens::SceneSweep::Kind;

lens::Scene StartScene() {
    lens::Scene scene;
    scene.lensX = 250;
    scene.lensY = 320;
    scene.focalLength = 4;
    scene.energySpreadPercent = 2;
    return scene;
}

TEST(SceneSweep, TheFocalLengthRunsEvenlyAndNothingElseChanges) {
    const lens::SceneSweep sweep{Kind::FocalLength, 10, 1, 0, 0, 0, 0, 4};
    for (int frame = 0; frame < 4; ++frame) {
        lens::Scene expected = StartScene();
        expected.focalLength = 10 - 3 * frame;
        EXPECT_EQ(lens::SceneOfFrame(StartScene(), sweep, frame), expected) << frame;
    }
}

// The coil keeps its ampere-turns; the strength e mu0 NI / (2 p) falls as p(U) grows.
TEST(SceneSweep, TheVoltageRunsAtAFixedCoil) {
    const lens::SceneSweep sweep{Kind::Voltage, 10, 40, 0, 0, 0, 0, 4};
    const double coil = lens::CoilAmpereTurns(StartScene());
    for (int frame = 0; frame < 4; ++frame) {
        const lens::Scene scene = lens::SceneOfFrame(StartScene(), sweep, frame);
        const double kilovolts = 10 + 10 * frame;
        EXPECT_EQ(scene.voltageKV, kilovolts);
        EXPECT_EQ(scene.ampereTurns, coil);
        const double kappa = textbook::StrengthOfFocalLength(4) *
                             textbook::MomentumOfKineticEnergy(10e3) /
                             textbook::MomentumOfKineticEnergy(kilovolts * 1e3);
        EXPECT_NEAR(scene.focalLength, textbook::FocalLengthOfStrength(kappa), 1e-6) << frame;
        EXPECT_EQ(scene.lensX, 250);
        EXPECT_EQ(scene.energySpreadPercent, 2);
    }
    EXPECT_NEAR(lens::SceneOfFrame(StartScene(), sweep, 0).focalLength, 4, 1e-9);
}

TEST(SceneSweep, TheCurrentRunsThroughZeroAndReversesTheCoil) {
    const lens::SceneSweep sweep{Kind::AmpereTurns, 2000, -2000, 0, 0, 0, 0, 5};
    const double expected[] = {2000, 1000, 0, -1000, -2000};
    for (int frame = 0; frame < 5; ++frame) {
        const lens::Scene scene = lens::SceneOfFrame(StartScene(), sweep, frame);
        EXPECT_EQ(scene.ampereTurns, expected[frame]);
        EXPECT_EQ(scene.reversedCurrent, expected[frame] < 0);
        const double kappa = std::abs(expected[frame]) * textbook::kElementaryCharge *
                             textbook::kVacuumPermeability /
                             (2 * textbook::MomentumOfKineticEnergy(10e3));
        EXPECT_NEAR(scene.focalLength, textbook::FocalLengthOfStrength(kappa), 1e-6) << frame;
    }
    EXPECT_FALSE(lens::FirstFrameOutOfRange(StartScene(), sweep));
}

TEST(SceneSweep, TheLensMovesAlongALineToWholePixels) {
    const lens::SceneSweep sweep{Kind::LensCentre, 0, 0, 100, 300, 500, 201, 5};
    const int xs[] = {100, 200, 300, 400, 500};
    // 300 + (201 - 300) k / 4: 300, 275.25, 250.5, 225.75, 201; 250.5 goes to the even 250.
    const int ys[] = {300, 275, 250, 226, 201};
    for (int frame = 0; frame < 5; ++frame) {
        const lens::Scene scene = lens::SceneOfFrame(StartScene(), sweep, frame);
        EXPECT_EQ(scene.lensX, xs[frame]);
        EXPECT_EQ(scene.lensY, ys[frame]);
        EXPECT_EQ(scene.focalLength, 4);
    }
}

// At 1 kV the coil of focal length 1 at 10 kV is beyond three times focal length 1 there.
TEST(SceneSweep, TellsTheFirstFrameBeyondTheCoilsRange) {
    lens::Scene focalOne = StartScene();
    focalOne.focalLength = 1;
    const lens::SceneSweep slower{Kind::Voltage, 10, 1, 0, 0, 0, 0, 10};
    const std::optional<int> frame = lens::FirstFrameOutOfRange(focalOne, slower);
    ASSERT_TRUE(frame);
    const double coil = lens::CoilAmpereTurns(focalOne);
    for (int k = 0; k < 10; ++k) {
        const double kilovolts = 10 - k;
        const double strongest = 3 * 2 * textbook::MomentumOfKineticEnergy(kilovolts * 1e3) *
                                 textbook::StrengthOfFocalLength(1) /
                                 (textbook::kElementaryCharge * textbook::kVacuumPermeability);
        if (coil > strongest) {
            EXPECT_EQ(*frame, k);
            break;
        }
    }
    EXPECT_FALSE(lens::FirstFrameOutOfRange(StartScene(), slower)) << "focal length 4 fits";
    const lens::SceneSweep tooStrong{Kind::AmpereTurns, 0, 7000, 0, 0, 0, 0, 3};
    EXPECT_EQ(lens::FirstFrameOutOfRange(StartScene(), tooStrong), 2);
}

}  // namespace
