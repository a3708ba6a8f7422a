// The grid of model rows: interpolated rows against the careful trace between the grid's
// focal lengths, its own rows on them, and the rows the program shows.

#include "lens/model_row_grid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "lens/electron_energy.h"
#include "lens/lens_rows.h"
#include "resources/carried_table.h"

using namespace lens;
using namespace lens::optics;

namespace {

// One grid for all cases: filling it traces 131 rows.
class ModelRowGridTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        grid_ = new ModelRowGrid(CurrentLoopLens(), [] { ++filledCalls_; });
        grid_->WaitUntilReady();
    }
    static void TearDownTestSuite() {
        delete grid_;
        grid_ = nullptr;
    }
    static ModelRowGrid* grid_;
    static std::atomic<int> filledCalls_;
};
ModelRowGrid* ModelRowGridTest::grid_ = nullptr;
std::atomic<int> ModelRowGridTest::filledCalls_ = 0;

// Focal lengths off the grid, near both ends (where the interpolation leans on one side) and
// between; a careful row takes a quarter of a second.
TEST_F(ModelRowGridTest, IsWithinAHundredthOfAPixelOfTheCarefulTraceBetweenGridRows) {
    EXPECT_EQ(filledCalls_, 1);
    for (double focalLength : {1.01, 1.95, 3.74, 5.555, 8.333, 9.99}) {
        const ModelRow interpolated = *grid_->RowIfReady(focalLength);
        const ModelRow careful = ComputeModelRowCarefully(focalLength, CurrentLoopLens());
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            ASSERT_NEAR(interpolated[radius].radial, careful[radius].radial, 0.01)
                << focalLength << ", " << radius;
            ASSERT_NEAR(interpolated[radius].tangential, careful[radius].tangential, 0.01)
                << focalLength << ", " << radius;
        }
    }
}

TEST_F(ModelRowGridTest, OnTheGridIsTheFastRowItself) {
    for (double focalLength : {1.0, 1.1, 3.7, 6.1, 8.3, 9.9, 10.0}) {
        const ModelRow own = *grid_->RowIfReady(focalLength);
        const ModelRow fast = ComputeModelRow(focalLength, CurrentLoopLens());
        for (int radius : {1, 2, 50, 300, 425}) {
            EXPECT_EQ(own[radius].radial, fast[radius].radial) << focalLength << ", " << radius;
            EXPECT_EQ(own[radius].tangential, fast[radius].tangential) << focalLength;
        }
    }
}

bool SameRow(const ModelRow& a, const ModelRow& b) {
    for (int radius = 1; radius <= lens::kLensRadii; ++radius)
        if (a[radius].radial != b[radius].radial || a[radius].tangential != b[radius].tangential)
            return false;
    return true;
}

// Between the table's rows LensRows gives the row computed for exactly the focal length: the
// grid's own row at one of its tenths (the same row), never one interpolated between them.
TEST_F(ModelRowGridTest, GivesLensRowsItsOwnRowsAtItsTenthsAndNoneBetween) {
    const auto table =
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes()));
    const std::shared_ptr<const ModelRowGrid> grid(grid_, [](const ModelRowGrid*) {});
    const lens::LensRows rows(CurrentLoopLens(), table, grid);
    for (int focalLength = 1; focalLength <= 10; ++focalLength)
        EXPECT_EQ(rows.WholePixelRow(focalLength), (*table)[11 - focalLength]) << focalLength;
    EXPECT_TRUE(SameRow(rows.ModelRow(4.2), *grid_->ExactRow(4.2)));
    EXPECT_TRUE(SameRow(rows.ModelRow(4.2), ComputeModelRow(4.2, CurrentLoopLens())));
    EXPECT_FALSE(grid_->ExactRow(4.25));
    EXPECT_TRUE(SameRow(rows.ModelRow(4.25), ComputeModelRow(4.25, CurrentLoopLens())));
    EXPECT_EQ(rows.WholePixelRow(4.25),
              RoundedModelRow(ComputeModelRow(4.25, CurrentLoopLens())));
}


// A grid filled by its owner (the browser edition's) takes the rows it is given, from the
// filled grid here, and gives them only at exactly their focal lengths; every other row is
// computed, also once it is full: never interpolated.
TEST_F(ModelRowGridTest, FilledByItsOwnerGivesItsRowsOnlyOnTheGridAndNeverInterpolates) {
    ModelRowGrid owned(CurrentLoopLens(), ModelRowGrid::FilledByOwner{});
    const int of37 = 37 - ModelRowGrid::kShortestTenths;
    EXPECT_EQ(ModelRowGrid::GridFocalLength(of37), 3.7);
    ModelRow marked = *grid_->RowIfReady(3.7);
    marked[100].radial += 1;  // so that the row given back is seen to be the one taken
    owned.SetRow(of37, marked);
    EXPECT_TRUE(owned.HasRow(of37));
    EXPECT_FALSE(owned.HasRow(of37 + 1));
    EXPECT_FALSE(owned.ready());
    for (int i = 0; i < ModelRowGrid::kGridRows; ++i)
        if (i != of37) owned.SetRow(i, *grid_->RowIfReady(ModelRowGrid::GridFocalLength(i)));
    EXPECT_TRUE(owned.ready());
    owned.WaitUntilReady();

    const struct {
        double focalLength;
        bool own;  // the grid's row, else computed
    } cases[] = {{3.7, true},  {3.7 + 1e-12, false}, {3.75, false},  {1.1, true},
                 {-1.5, true}, {11.5, true},         {11.51, false}, {3.8, true}};
    for (const auto& c : cases) {
        const ModelRow computed = ComputeModelRowOfStrength(
            LensStrengthOfRow(11 - c.focalLength, CurrentLoopLens()), CurrentLoopLens());
        const ModelRow given = owned.RowAt(c.focalLength);
        EXPECT_EQ(owned.RowIfReady(c.focalLength).has_value(), c.own) << c.focalLength;
        if (c.focalLength == 3.7) {
            EXPECT_TRUE(SameRow(given, marked));
            continue;
        }
        EXPECT_TRUE(SameRow(given, computed)) << c.focalLength;
    }
}

// Beyond 1 .. 10 as far as the colour channels of the largest energy spread reach, at the
// lowest and highest voltage; no further.
TEST_F(ModelRowGridTest, ReachesTheChannelsOfTheLargestSpread) {
    const double spread = kLargestEnergySpreadPercent / 100;
    for (double kilovolts : {kLowestVoltageKV, kHighestVoltageKV})
        for (double focalLength : {1.0, 10.0}) {
            const ChannelStrengths strengths = ChannelStrengthsAt(
                LensStrengthOfFocalLength(focalLength, CurrentLoopLens()), kilovolts * 1e3, spread);
            for (double kappa : {strengths.red, strengths.blue})
                EXPECT_TRUE(grid_->RowIfReady(FocalLengthOfLensStrength(kappa, CurrentLoopLens())))
                    << kilovolts << " kV, " << focalLength;
        }
    for (double outside : {-1.51, 11.51}) EXPECT_FALSE(grid_->RowIfReady(outside)) << outside;
    const ModelRow beyond = grid_->RowAt(11.51);
    EXPECT_EQ(beyond[300].radial,
              ComputeModelRowOfStrength(LensStrengthOfRow(11 - 11.51, CurrentLoopLens()),
                                        CurrentLoopLens())[300]
                  .radial);
}

// While the grid fills, a row off the grid is computed on request, as ComputeModelRow computes
// it; once filled, the grid interpolates it instead, which differs in the last digits.  A grid
// destroyed while it fills stops its thread.
TEST(ModelRowGrid, ComputesRowsOffTheGridWhileItFills) {
    constexpr double kOffTheGrid = 3.75;
    const ModelRowGrid grid(CurrentLoopLens());
    const bool filledBefore = grid.ready();
    const ModelRow asked = grid.RowAt(kOffTheGrid);
    if (filledBefore) GTEST_SKIP() << "the grid was filled before the first row was asked for";
    const ModelRow computed = ComputeModelRow(kOffTheGrid, CurrentLoopLens());
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        ASSERT_EQ(asked[radius].radial, computed[radius].radial) << radius;
        ASSERT_EQ(asked[radius].tangential, computed[radius].tangential) << radius;
    }
    grid.WaitUntilReady();
    const ModelRow interpolated = grid.RowAt(kOffTheGrid);
    int differing = 0;
    for (int radius = 1; radius <= lens::kLensRadii; ++radius)
        differing += interpolated[radius].radial != computed[radius].radial;
    EXPECT_GT(differing, 0) << "the rows asked for while filling are not the grid's";
}

}  // namespace
