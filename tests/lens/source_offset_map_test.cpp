// The source offset map gives, for every pixel and focal setting, what the literal arithmetic
// gives, wherever the lens is.

#include "lens/source_offset_map.h"

#include <gtest/gtest.h>

#include <random>

#include "lens/carried_table.h"
#include "tools/lens_table_recipe.h"

namespace {

// The table is built from the carried bytes on the first call only, and every later call returns
// that same object.
const TLensTable& Carried() {
    static const TLensTable table = LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// Entries of either sign up to 5000, unlike any real lens.
TLensTable RandomTable(unsigned seed) {
    // A fixed seed gives the same table on every run, so a failure repeats.
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> entry(-5000, 5000);
    TLensTable table;
    // Rows and radii are filled from 1 upwards; index 0 of either is never written here.
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius)
            table[row][radius] = {entry(random), entry(random)};
    return table;
}

// The map holds only offsets from the lens, so the source point is the lens position plus the
// offset stored for output pixel (x, y).
PixelPoint SourcePoint(const SourceOffsetMap& map, int x, int y, int lensX, int lensY) {
    return {lensX + map.at(x, y).dx, lensY + map.at(x, y).dy};
}

TEST(SourceOffsetMap, GivesTheWorkedExamples) {
    for (const RenderingExample& e : RenderingExamples()) {
        const SourceOffsetMap map = BuildSourceOffsetMap(Carried(), e.row);
        EXPECT_EQ(SourcePoint(map, e.outX, e.outY, e.lensX, e.lensY), (PixelPoint{e.srcX, e.srcY}))
            << "row " << e.row << ", output (" << e.outX << ", " << e.outY << ")";
    }
}

// One test a focal setting, so that they can run side by side.
class EveryFocalSetting : public ::testing::TestWithParam<int> {};

TEST_P(EveryFocalSetting, MapEqualsTheLiteralArithmeticWhereverTheLensIs) {
    const int focalIndex = GetParam();
    const SourceOffsetMap map = BuildSourceOffsetMap(Carried(), focalIndex);
    // These are the centre, the four corners of a 600-wide view and one point far outside it. The
    // offsets must not depend on where the lens is.
    const PixelPoint lenses[] = {{300, 300}, {0, 0},     {599, 0},
                                 {0, 599},   {599, 599}, {-100000, 250000}};
    // Every mismatch is counted, but only the first five are reported, so one wrong row cannot
    // flood the log.
    int mismatches = 0;
    // View pixels are walked from 1 up to kViewSize - 1, as in every test here.
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x)
            for (const PixelPoint& lens : lenses)
                if (SourcePoint(map, x, y, lens.x, lens.y) !=
                    LiteralSourcePoint(x, y, Carried(), focalIndex, lens.x, lens.y))
                    if (++mismatches <= 5)
                        ADD_FAILURE() << "output (" << x << ", " << y << "), lens (" << lens.x
                                      << ", " << lens.y << ")";
    EXPECT_EQ(mismatches, 0);
}

// The range is half-open, so this gives one test for each focal index from 1 to kLensRows.
INSTANTIATE_TEST_SUITE_P(SourceOffsetMap, EveryFocalSetting, ::testing::Range(1, kLensRows + 1));

TEST(SourceOffsetMap, EqualsTheLiteralArithmeticForAnyTable) {
    const TLensTable table = RandomTable(7);
    // These are the two ends of the table's rows, since 0 and 11 are refused below.
    for (int focalIndex : {1, 10}) {
        const SourceOffsetMap map = BuildSourceOffsetMap(table, focalIndex);
        int mismatches = 0;
        for (int y = 1; y < kViewSize; ++y)
            for (int x = 1; x < kViewSize; ++x)
                mismatches += SourcePoint(map, x, y, 0, 0) !=
                              LiteralSourcePoint(x, y, table, focalIndex, 0, 0);
        EXPECT_EQ(mismatches, 0) << focalIndex;
    }
}

TEST(SourceOffsetMap, KnowsItsLeastAndGreatestOffsets) {
    const SourceOffsetMap map = BuildSourceOffsetMap(Carried(), 6);
    // Both bounds start from a value the map really holds, so neither begins at an artificial
    // extreme.
    SourceOffset least = map.at(1, 1), greatest = map.at(1, 1);
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            // Each axis is bounded on its own, so least and greatest need not be the offset of any
            // single pixel.
            least = {std::min(least.dx, map.at(x, y).dx), std::min(least.dy, map.at(x, y).dy)};
            greatest = {std::max(greatest.dx, map.at(x, y).dx),
                        std::max(greatest.dy, map.at(x, y).dy)};
        }
    EXPECT_EQ(map.least, least);
    EXPECT_EQ(map.greatest, greatest);
}

TEST(CachedSourceOffsetMap, BuildsOnceAndAgainWhenTheTableChanges) {
    TLensTable table = Carried();
    // Equal handles mean the cached map was reused, not built again.
    const auto first = CachedSourceOffsetMap(table, 3);
    EXPECT_EQ(CachedSourceOffsetMap(table, 3), first);
    EXPECT_NE(CachedSourceOffsetMap(table, 4), first);

    // The table object stays the same but its row changes, so the cache must compare contents, not
    // identity.
    table[3] = RandomTable(11)[3];  // the same table object, other contents
    const auto changed = CachedSourceOffsetMap(table, 3);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->at(1, 1), BuildSourceOffsetMap(table, 3).at(1, 1));
    EXPECT_EQ(changed->at(450, 150), BuildSourceOffsetMap(table, 3).at(450, 150));

    // Only row 5 changes, so the cached map for row 3 must still be the one handed out before.
    table[5] = RandomTable(12)[5];  // another row leaves row 3 alone
    EXPECT_EQ(CachedSourceOffsetMap(table, 3), changed);
}

TEST(SourceOffsetMap, RefusesFocalIndicesOutsideTheTable) {
    for (int focalIndex : {0, 11, -1}) {
        // Both the builder and the cache refuse these indices, so the cache keeps no entry for a
        // row that does not exist.
        EXPECT_THROW(BuildSourceOffsetMap(Carried(), focalIndex), std::invalid_argument);
        EXPECT_THROW(CachedSourceOffsetMap(Carried(), focalIndex), std::invalid_argument);
    }
}

}  // namespace
