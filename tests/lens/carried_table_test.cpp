// The carried table: the entries it fixes and the shape of its rows.
// (That it is what make-lens-table makes now is checked by its own test, CarriedTableIsCurrent;
// its size is that of a table by the type of CarriedLensTableBytes.)

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_support.h"
#include "tools/lens_table_recipe.h"

namespace {

TEST(CarriedTable, HoldsEveryFixedEntry) {
    for (const auto& pin : FixedEntries())
        EXPECT_EQ(Carried()[pin.row][pin.radius], pin.entry) << pin.row << ", " << pin.radius;
}

TEST(CarriedTable, StartsAtZeroAndStaysInRange) {
    for (int row = 1; row <= lens::kLensRows; ++row) {
        EXPECT_EQ(Carried()[row][1], lens::TLensEntry{}) << row;
        EXPECT_EQ(Carried()[row][2], lens::TLensEntry{}) << row;
        for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
            const lens::TLensEntry e = Carried()[row][radius];
            EXPECT_TRUE(e.Radial >= -19 && e.Radial <= 227) << row << ", " << radius;
            EXPECT_TRUE(e.Tangential >= -63 && e.Tangential <= 163) << row << ", " << radius;
        }
    }
}

TEST(CarriedTable, RowsAreSmooth) {
    for (int row = 1; row <= lens::kLensRows; ++row)
        for (int radius = 2; radius <= lens::kLensRadii; ++radius) {
            const lens::TLensEntry a = Carried()[row][radius - 1];
            const lens::TLensEntry b = Carried()[row][radius];
            EXPECT_LE(std::abs(b.Radial - a.Radial), 3) << row << ", " << radius;
            EXPECT_LE(std::abs(b.Tangential - a.Tangential), 3) << row << ", " << radius;
        }
}

TEST(CarriedTable, TurnsOneWayForLongAndTheOtherForShortFocalLengths) {
    for (int radius = 1; radius <= lens::kLensRadii; ++radius) {
        for (int row : {1, 2})
            EXPECT_LE(Carried()[row][radius].Tangential, 0) << row << ", " << radius;
        for (int row = 7; row <= 10; ++row)
            EXPECT_GE(Carried()[row][radius].Tangential, 0) << row << ", " << radius;
    }
    for (int row = 3; row <= 6; ++row) {
        // Negative first, positive at larger radii, changing sign once.
        int signChanges = 0;
        int lastSign = -1;
        for (int radius = 3; radius <= lens::kLensRadii; ++radius) {
            const int t = Carried()[row][radius].Tangential;
            if (t == 0) continue;
            const int sign = t > 0 ? 1 : -1;
            if (sign != lastSign) ++signChanges;
            lastSign = sign;
        }
        EXPECT_EQ(signChanges, 1) << row;
        EXPECT_EQ(lastSign, 1) << row;
    }
    for (int row : {9, 10}) EXPECT_LT(Carried()[row][lens::kLensRadii].Radial, 0) << row;
}

}  // namespace
