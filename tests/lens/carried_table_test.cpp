// The carried table: what the tool makes, what the table promises, and the worked examples.

#include "lens/carried_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lens/lens_mapping.h"
#include "tools/lens_table_recipe.h"

namespace {

const TLensTable& Carried() {
    static const TLensTable table = LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

TEST(CarriedTable, HasTheFileSize) { EXPECT_EQ(CarriedLensTableBytes().size(), 34000u); }

TEST(CarriedTable, IsWhatTheToolMakesNow) {
    const auto made = LensTableToBytes(BuildLensTable());
    const auto carried = CarriedLensTableBytes();
    ASSERT_EQ(made.size(), carried.size());
    EXPECT_TRUE(std::equal(made.begin(), made.end(), carried.begin()))
        << "resources/lens_table.bin is stale: run make-lens-table";
}

TEST(CarriedTable, HoldsEveryPublishedEntry) {
    for (const auto& pin : PublishedEntries())
        EXPECT_EQ(Carried()[pin.row][pin.radius], pin.entry) << pin.row << ", " << pin.radius;
}

TEST(CarriedTable, StartsAtZeroAndStaysInRange) {
    for (int row = 1; row <= kLensRows; ++row) {
        EXPECT_EQ(Carried()[row][1], TLensEntry{}) << row;
        EXPECT_EQ(Carried()[row][2], TLensEntry{}) << row;
        for (int radius = 1; radius <= kLensRadii; ++radius) {
            const TLensEntry e = Carried()[row][radius];
            EXPECT_TRUE(e.Radial >= -19 && e.Radial <= 227) << row << ", " << radius;
            EXPECT_TRUE(e.Tangential >= -63 && e.Tangential <= 163) << row << ", " << radius;
        }
    }
}

TEST(CarriedTable, RowsAreSmooth) {
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 2; radius <= kLensRadii; ++radius) {
            const TLensEntry a = Carried()[row][radius - 1];
            const TLensEntry b = Carried()[row][radius];
            EXPECT_LE(std::abs(b.Radial - a.Radial), 3) << row << ", " << radius;
            EXPECT_LE(std::abs(b.Tangential - a.Tangential), 3) << row << ", " << radius;
        }
}

TEST(CarriedTable, TurnsOneWayForLongAndTheOtherForShortFocalLengths) {
    for (int radius = 1; radius <= kLensRadii; ++radius) {
        for (int row : {1, 2})
            EXPECT_LE(Carried()[row][radius].Tangential, 0) << row << ", " << radius;
        for (int row = 7; row <= 10; ++row)
            EXPECT_GE(Carried()[row][radius].Tangential, 0) << row << ", " << radius;
    }
    for (int row = 3; row <= 6; ++row) {
        // Negative first, positive at larger radii, changing sign once.
        int signChanges = 0;
        int lastSign = -1;
        for (int radius = 3; radius <= kLensRadii; ++radius) {
            const int t = Carried()[row][radius].Tangential;
            if (t == 0) continue;
            const int sign = t > 0 ? 1 : -1;
            if (sign != lastSign) ++signChanges;
            lastSign = sign;
        }
        EXPECT_EQ(signChanges, 1) << row;
        EXPECT_EQ(lastSign, 1) << row;
    }
    for (int row : {9, 10}) EXPECT_LT(Carried()[row][kLensRadii].Radial, 0) << row;
}

TEST(CarriedTable, GivesTheWorkedRenderingExamples) {
    for (const RenderingExample& e : RenderingExamples())
        EXPECT_EQ(LiteralSourcePoint(e.outX, e.outY, Carried(), e.row, e.lensX, e.lensY),
                  (PixelPoint{e.srcX, e.srcY}))
            << "row " << e.row << ", output (" << e.outX << ", " << e.outY << ")";
}

}  // namespace
