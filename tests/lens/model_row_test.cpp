// The lens model at run time: the fast row against the careful trace, the turning of the image
// against Busch's law, and the rows the program shows against the carried table.

#include "lens/model_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <utility>

#include "lens/current_loop_field.h"
#include "lens/pixel_arithmetic.h"
#include "resources/carried_table.h"
#include "tools/lens_table_recipe.h"

using namespace lens;
using namespace lens::optics;

namespace {

const LensModel& Loop() {
    static const LensModel model = CurrentLoopLens();
    return model;
}

const lens::TLensTable& Carried() {
    static const lens::TLensTable table = lens::LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// Near m = 1 the standard library's result loses digits of its own (it takes k = sqrt(m)):
// at m = 0.9999 its E is off by 3e-13, the mean's by 1e-16.
TEST(CompleteEllipticIntegrals, AgreeWithTheStandardLibrary) {
    for (double m : {0.0, 1e-9, 1e-4, 0.1, 0.5, 0.9, 0.99, 0.9999}) {
        const CompleteElliptic ke = CompleteEllipticIntegrals(m);
        const double k = std::sqrt(m);
        EXPECT_NEAR(ke.k / std::comp_ellint_1(k), 1.0, 1e-12) << "m = " << m;
        EXPECT_NEAR(ke.e / std::comp_ellint_2(k), 1.0, 1e-12) << "m = " << m;
    }
}

TEST(TableRowOfFocalLength, IsElevenLessTheFocalLengthFromOneToTen) {
    EXPECT_EQ(TableRowOfFocalLength(1.0), 10.0);
    EXPECT_EQ(TableRowOfFocalLength(3.7), 11 - 3.7);
    EXPECT_EQ(TableRowOfFocalLength(10.0), 1.0);
    for (double outside : {0.99, 10.01, -5.0, std::nan("")})
        EXPECT_THROW(TableRowOfFocalLength(outside), std::invalid_argument) << outside;
}

// The careful trace takes a quarter of a second a row; these rows cover every whole focal
// length and some between them.
class FastModelRow : public testing::TestWithParam<double> {};

TEST_P(FastModelRow, IsWithinAHundredthOfAPixelOfTheCarefulTrace) {
    const double focalLength = GetParam();
    const ModelRow fast = ComputeModelRow(focalLength, Loop());
    const ModelRow careful = ComputeModelRowCarefully(focalLength, Loop());
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        EXPECT_NEAR(fast[radius].radial, careful[radius].radial, 0.01) << radius;
        EXPECT_NEAR(fast[radius].tangential, careful[radius].tangential, 0.01) << radius;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAndTenths, FastModelRow,
                         testing::Values(1.0, 1.3, 2.0, 3.0, 3.7, 4.0, 5.0, 5.5, 6.0, 7.0, 8.0, 9.0,
                                         9.9, 10.0));

TEST(ModelRow, AtAWholeFocalLengthIsTheModelOfTheTableRow) {
    const ModelRow careful = ComputeModelRowCarefully(3.0, Loop());
    for (int radius : {1, 2, 100, 300, 425}) {
        const ModelEntry entry = ComputeModelEntry(8, radius, Loop());
        EXPECT_EQ(careful[radius].radial, entry.radial) << radius;
        EXPECT_EQ(careful[radius].tangential, entry.tangential) << radius;
    }
}

// Near the axis a magnetic lens turns the image by Busch's angle (kappa / 2) * integral of B_z
// along the axis; for the loop, from the pinhole at -l1 to the picture at l2, the integral is
// l2 / sqrt(1 + l2^2) + l1 / sqrt(1 + l1^2).  The electron also crosses the axis once (the
// image in the air), which turns its landing point by a further half turn.
double BuschAngle(double focalLength) {
    const LensModel& model = Loop();
    const double integral = model.l2 / std::sqrt(1 + model.l2 * model.l2) +
                            model.l1 / std::sqrt(1 + model.l1 * model.l1);
    return LensStrengthOfRow(TableRowOfFocalLength(focalLength), model) / 2 * integral;
}

TEST(ModelRow, TurnsTheImageNearTheAxisByBuschsAngle) {
    for (double focalLength : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 7.0, 7.5, 8.0, 9.0, 10.0}) {
        const ModelRow row = ComputeModelRow(focalLength, Loop());
        for (int radius = 2; radius <= 5; ++radius) {
            // The landing point (x, y) in loop radii is (radial, -tangential) / S.
            const double landing = std::atan2(-row[radius].tangential, row[radius].radial);
            const double expected = std::numbers::pi - BuschAngle(focalLength);
            const double degrees =
                std::remainder(landing - expected, 2 * std::numbers::pi) * 180 / std::numbers::pi;
            EXPECT_NEAR(degrees, 0.0, 0.02)
                << "focal length " << focalLength << ", radius " << radius;
        }
    }
}

// The entries the carried table takes as fixed entries rather than from the model.
std::set<std::pair<int, int>> PinnedEntries() {
    std::set<std::pair<int, int>> pinned;
    for (const PinnedEntry& pin : FixedEntries()) pinned.insert({pin.row, pin.radius});
    for (const RenderingExample& e : RenderingExamples())
        pinned.insert({e.row, lens::ViewRadius(e.outX, e.outY)});
    return pinned;
}

// Within the fast row's accuracy of a half, the careful trace may round the other way.
bool NearAHalf(double value) { return std::abs(value - std::floor(value) - 0.5) < 0.01; }

TEST(RoundedModelRow, AtAWholeFocalLengthIsTheCarriedRowWhereTheTableFollowsTheModel) {
    const auto pinned = PinnedEntries();
    int nearHalves = 0;
    for (int row = 1; row <= lens::kLensRows; ++row) {
        const ModelRow model = ComputeModelRow(11 - row, Loop());
        const lens::TLensRow rounded = RoundedModelRow(model);
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            if (pinned.contains({row, radius})) continue;
            if (NearAHalf(model[radius].radial) || NearAHalf(model[radius].tangential)) {
                ++nearHalves;
                continue;
            }
            EXPECT_EQ(rounded[radius], Carried()[row][radius]) << row << ", " << radius;
        }
    }
    EXPECT_LT(nearHalves, 400);  // of 4250 entries, about 170 expected
}

TEST(RoundedModelRow, RoundsHalvesToEven) {
    ModelRow row;
    row[1] = {0.5, -0.5};
    row[2] = {1.5, -2.5};
    row[3] = {2.4999, 2.5001};
    const lens::TLensRow rounded = RoundedModelRow(row);
    EXPECT_EQ(rounded[1], (lens::TLensEntry{0, 0}));
    EXPECT_EQ(rounded[2], (lens::TLensEntry{2, -2}));
    EXPECT_EQ(rounded[3], (lens::TLensEntry{2, 3}));
}

TEST(ElectronPathAt, RunsFromThePinholeToTheLandingPointInSmallSteps) {
    const LensModel& model = Loop();
    const auto path = ElectronPathAt(3.0, 300, model);
    ASSERT_GT(path.size(), 900u);
    EXPECT_EQ(path.front().x, 0);
    EXPECT_EQ(path.front().y, 0);
    EXPECT_EQ(path.front().z, -model.l1);
    EXPECT_EQ(path.back().z, model.l2);
    const ModelEntry entry = ComputeModelEntry(8, 300, model);
    EXPECT_NEAR(model.s * path.back().x, entry.radial, 1e-9);
    EXPECT_NEAR(-model.s * path.back().y, entry.tangential, 1e-9);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double step = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y,
                                       path[i].z - path[i - 1].z);
        EXPECT_LE(step, 0.004 + 1e-12) << i;
    }
}

}  // namespace
