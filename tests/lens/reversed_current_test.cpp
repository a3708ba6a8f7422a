// A reversed current: the same focusing, the turning the other way.  Mirroring every path across
// the plane it starts in is what reversing the field does to dv/ds = kappa v x B, so each row is
// the forward one with its tangential entries negated: the table's at whole focal lengths too.

#include <gtest/gtest.h>

#include <memory>

#include "lens/electron_energy.h"
#include "lens/lens_model.h"
#include "lens/lens_rows.h"
#include "lens/model_row.h"
#include "resources/carried_table.h"

namespace {

using namespace lens::optics;

lens::TLensRow Mirrored(lens::TLensRow row) {
    for (auto& entry : row.entries) entry.Tangential = -entry.Tangential;
    return row;
}

TEST(ReversedCurrentTest, TheTablesRowsHaveTheirTangentialEntriesNegated) {
    const auto table =
        std::make_shared<const lens::TLensTable>(lens::LensTableFromBytes(CarriedLensTableBytes()));
    const lens::LensRows reversed =
        lens::LensRows(CurrentLoopLens(), table, nullptr).ForCurrent(true);
    for (int focal = 1; focal <= 10; ++focal)
        EXPECT_EQ(reversed.WholePixelRow(focal), Mirrored((*table)[11 - focal]));
}

// The electrons traced through the reversed field land where the forward ones land, mirrored.
TEST(ReversedCurrentTest, ElectronsThroughTheReversedFieldLandMirrored) {
    for (const LensModel& model : {CurrentLoopLens(), BellShapedLens()}) {
        const ModelRow traced = ComputeModelRow(3.4, WithReversedCurrent(model));
        const ModelRow rows =
            lens::LensRows(model, nullptr, nullptr).ForCurrent(true).ModelRow(3.4);
        for (int radius : {2, 100, 425}) {
            EXPECT_NEAR(traced[radius].radial, rows[radius].radial, 1e-9);
            EXPECT_NEAR(traced[radius].tangential, rows[radius].tangential, 1e-9);
            EXPECT_LT(traced[radius].tangential * ComputeModelRow(3.4, model)[radius].tangential,
                      0);
        }
    }
}

TEST(ReversedCurrentTest, TurnsTheOtherWayAtNegativeAmpereTurns) {
    const LensModel reversed = WithReversedCurrent(BellShapedLens());
    EXPECT_TRUE(HasReversedCurrent(reversed));
    const double ampereTurns = AmpereTurnsOfFocalLength(4, 1e4, reversed);
    EXPECT_LT(ampereTurns, 0);
    EXPECT_NEAR(FocalLengthOfAmpereTurns(ampereTurns, 1e4, reversed), 4, 1e-12);
    EXPECT_NEAR(BuschTurning(LensStrengthOfFocalLength(4, reversed), reversed),
                -BuschTurning(LensStrengthOfFocalLength(4, BellShapedLens()), BellShapedLens()),
                1e-12);
}

}  // namespace
