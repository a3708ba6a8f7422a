#include "lens/electron_optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lens/current_loop_field.h"
#include "lens/model_row.h"

using namespace lens::optics;

namespace {

const CurrentLoopField kLoop;

Vec3 LoopField(const Vec3& p) { return kLoop.At(p); }

TEST(LoopField, OnTheAxisIsTheTextbookField) {
    for (double z : {-3.0, -1.0, -0.25, 0.0, 0.5, 2.0}) {
        const Vec3 b = LoopField({0, 0, z});
        EXPECT_NEAR(b.z, std::pow(1 + z * z, -1.5), 1e-12) << "z = " << z;
        EXPECT_EQ(b.x, 0);
        EXPECT_EQ(b.y, 0);
    }
}

TEST(LoopField, RadialComponentNearTheAxisFollowsItsExpansion) {
    // B_rho = -rho/2 Bz'(z) + rho^3/16 Bz'''(z) + O(rho^5), either side of the switch from the
    // closed form to the expansion.
    for (double z : {-1.2, 0.3, 0.7}) {
        for (double rho : {1e-6, 5e-4, 0.99e-3, 1.01e-3, 2e-3}) {
            const double w = 1 + z * z;
            const double expected =
                1.5 * rho * z / std::pow(w, 2.5) +
                std::pow(rho, 3) / 16 * (45 * z - 60 * z * z * z) / std::pow(w, 4.5);
            const Vec3 b = LoopField({rho, 0, z});
            EXPECT_NEAR(b.x / expected, 1.0, 1e-8) << "rho = " << rho << ", z = " << z;
        }
    }
}

TEST(LoopField, IsSymmetricAboutTheAxisAndTheLoopPlane) {
    const Vec3 b = LoopField({0.3, 0.4, 0.8});
    const Vec3 turned = LoopField({-0.4, 0.3, 0.8});  // the same point turned by 90 degrees
    EXPECT_NEAR(turned.x, -b.y, 1e-14);
    EXPECT_NEAR(turned.y, b.x, 1e-14);
    EXPECT_NEAR(turned.z, b.z, 1e-14);
    const Vec3 mirrored = LoopField({0.3, 0.4, -0.8});
    EXPECT_NEAR(mirrored.z, b.z, 1e-14);
    EXPECT_NEAR(mirrored.x, -b.x, 1e-14);
}

TEST(TraceElectron, WithoutFieldFliesStraight) {
    const TraceSetup setup{-1.5, 2.0};
    for (double alpha : {0.0, 0.1, 0.3}) {
        const LandingPoint p = TraceElectron(kLoop, alpha, 0.0, setup);
        EXPECT_NEAR(p.x, 3.5 * std::tan(alpha), 1e-12);
        EXPECT_EQ(p.y, 0);
    }
}

TEST(TraceElectronAdaptive, WithoutFieldFliesStraightOntoTheScreen) {
    for (double alpha : {0.0, 0.1, 0.3}) {
        const LandingPoint p = TraceElectronAdaptive(kLoop, alpha, 0.0, {-1.5, 2.0, 1e-9});
        EXPECT_NEAR(p.x, 3.5 * std::tan(alpha), 1e-9);
        EXPECT_EQ(p.y, 0);
    }
}

TEST(TraceElectronAdaptive, GivesUpOnAnElectronThatNeverReachesTheScreen) {
    EXPECT_THROW(TraceElectronAdaptive(kLoop, std::numbers::pi, 0.0, {-1.5, 2.0, 1e-9}),
                 std::runtime_error);
}

TEST(TraceElectronPath, WithoutFieldIsAStraightLineEndingOnTheScreen) {
    const auto path = TraceElectronPath(kLoop, 0.2, 0.0, {-1.5, 2.0});
    ASSERT_GT(path.size(), 800u);
    for (const Vec3& p : path) {
        EXPECT_NEAR(p.x, (p.z + 1.5) * std::tan(0.2), 1e-12);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(path.back().z, 2.0);
}

TEST(ComputeModelEntry, GivesTheCheckValues) {
    struct Case {
        int row, radius;
        double radial, tangential;
    };
    const Case cases[] = {
        {1, 100, 6.333, -8.010}, {3, 300, 100.469, -31.678}, {4, 100, 25.499, -10.536},
        {6, 212, 85.837, 7.540}, {8, 377, 67.247, 140.604},  {10, 425, -12.184, 20.664},
    };
    const LensModel model = CurrentLoopLens();
    for (const Case& c : cases) {
        const ModelEntry e = ComputeModelEntry(c.row, c.radius, model);
        EXPECT_NEAR(e.radial, c.radial, 0.0005) << c.row << ", " << c.radius;
        EXPECT_NEAR(e.tangential, c.tangential, 0.0005) << c.row << ", " << c.radius;
    }
}

TEST(TraceElectron, GivesUpOnAnElectronThatNeverReachesTheScreen) {
    EXPECT_THROW(TraceElectron(kLoop, std::numbers::pi, 0.0, {-1.5, 2.0}), std::runtime_error);
}

}  // namespace
