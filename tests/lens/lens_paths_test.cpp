// What the electron-path window draws: the paths end where the lens table's entries say, turned
// the way the table's signs say, and the field lines follow the loop's field.

#include "lens/lens_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lens/current_loop_field.h"
#include "lens/pixel_arithmetic.h"
#include "test_support.h"
#include "tools/lens_table_recipe.h"

using namespace lens::optics;

namespace {

const LensModel& Loop() {
    static const LensModel model = CurrentLoopLens();
    return model;
}

bool IsPinned(int row, int radius) {
    for (const PinnedEntry& pin : FixedEntries())
        if (pin.row == row && pin.radius == radius) return true;
    for (const RenderingExample& e : RenderingExamples())
        if (e.row == row && lens::ViewRadius(e.outX, e.outY) == radius) return true;
    return false;
}

class PathsAtWholeFocalLength : public testing::TestWithParam<int> {};

TEST_P(PathsAtWholeFocalLength, EndWhereTheTableEntryOfTheirRadiusLies) {
    const int focalLength = GetParam();
    const int row = 11 - focalLength;
    const LensPaths drawn = ComputeLensPaths(focalLength, Loop());
    ASSERT_EQ(drawn.paths.size(), std::size(kDrawnPathRadii));
    for (const DrawnPath& path : drawn.paths) {
        const ModelEntry end = EntryOfPathEnd(path.points.back(), drawn.pixelsPerLoopRadius);
        const ModelEntry model = ComputeModelEntry(row, path.radius, Loop());
        EXPECT_NEAR(end.radial, model.radial, 1e-9) << path.radius;
        EXPECT_NEAR(end.tangential, model.tangential, 1e-9) << path.radius;
        EXPECT_NEAR(end.radial, drawn.row[path.radius].radial, 0.01) << path.radius;
        EXPECT_NEAR(end.tangential, drawn.row[path.radius].tangential, 0.01) << path.radius;
        if (IsPinned(row, path.radius)) continue;
        const lens::TLensEntry carried = Carried()[row][path.radius];
        EXPECT_NEAR(end.radial, carried.Radial, 0.5) << path.radius;
        EXPECT_NEAR(end.tangential, carried.Tangential, 0.5) << path.radius;
    }
}

INSTANTIATE_TEST_SUITE_P(FocalLengths, PathsAtWholeFocalLength, testing::Values(1, 3, 5, 8, 10));

TEST(LensPaths, RunFromThePinholeOnTheAxisToThePicturePlane) {
    const LensPaths drawn = ComputeLensPaths(4.5, Loop());
    EXPECT_NEAR(drawn.kappa, LensStrengthOfRow(6.5, Loop()), 1e-12);
    for (const DrawnPath& path : drawn.paths) {
        const Vec3 start = path.points.front(), end = path.points.back();
        EXPECT_EQ(start.x, 0);
        EXPECT_EQ(start.y, 0);
        EXPECT_EQ(start.z, drawn.pinholeZ);
        EXPECT_NEAR(end.z, drawn.pictureZ, 1e-12);
        EXPECT_GT(path.points[1].x, 0);  // launched towards +x
    }
}

// The table's Tangential is -S * y: where the table says the image turns one way (negative
// Tangential, long focal lengths) the paths land at y > 0, where it turns the other way at y < 0.
struct TurningCase {
    double focalLength;
    int radius;
    double ySign;
};

class PathTurning : public testing::TestWithParam<TurningCase> {};

TEST_P(PathTurning, AgreesWithTheSignOfTheTablesTangential) {
    const TurningCase c = GetParam();
    const LensPaths drawn = ComputeLensPaths(c.focalLength, Loop());
    for (const DrawnPath& path : drawn.paths) {
        if (path.radius != c.radius) continue;
        EXPECT_GT(c.ySign * path.points.back().y, 0);
        const int row = 11 - static_cast<int>(c.focalLength);
        EXPECT_GT(-c.ySign * Carried()[row][c.radius].Tangential, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PathTurning,
                         testing::Values(TurningCase{10, 100, 1}, TurningCase{9, 300, 1},
                                         TurningCase{4, 100, -1}, TurningCase{1, 200, -1},
                                         TurningCase{1, 400, -1}));

struct TurningAngleCase {
    ModelEntry entry;
    double degrees;
};

class TurningAngle : public testing::TestWithParam<TurningAngleCase> {};

TEST_P(TurningAngle, IsTheAngleOfTheEntryFromTheRadialDirection) {
    EXPECT_NEAR(TurningDegrees(GetParam().entry), GetParam().degrees, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Entries, TurningAngle,
                         testing::Values(TurningAngleCase{{10, 0}, 0}, TurningAngleCase{{5, 5}, 45},
                                         TurningAngleCase{{0, 3}, 90},
                                         TurningAngleCase{{7, -7}, -45},
                                         TurningAngleCase{{-2, 0}, 180}));

TEST(FieldLines, RunAlongTheLoopsField) {
    const CurrentLoopField loop;
    const auto segments = FieldLineSegments(loop, {0.3, 0.6, 0.9}, 3, 2);
    ASSERT_GT(segments.size(), 300u);
    for (const PlaneSegment& s : segments) {
        const double dz = s.to.z - s.from.z, dx = s.to.x - s.from.x;
        const double length = std::hypot(dz, dx);
        // Beside the wire the lines crowd into a few cells of the grid and bend within one.
        if (length < 1e-6 || std::hypot(s.from.z, std::abs(s.from.x) - 1) < 0.2) continue;
        const Vec3 b = loop.At({(s.from.x + s.to.x) / 2, 0, (s.from.z + s.to.z) / 2});
        const double sine = (dz * b.x - dx * b.z) / (length * std::hypot(b.x, b.z));
        EXPECT_LT(std::abs(sine), 0.05) << s.from.z << ", " << s.from.x;
    }
}

TEST(FieldLines, CrossTheLoopsPlaneAtTheChosenDistances) {
    for (double distance : {0.4, 0.8}) {
        int crossings = 0;
        for (const PlaneSegment& s : FieldLineSegments(CurrentLoopField(), {distance}, 3, 2)) {
            if ((s.from.z < 0) == (s.to.z < 0)) continue;
            const double t = -s.from.z / (s.to.z - s.from.z);
            const double x = s.from.x + t * (s.to.x - s.from.x);
            if (std::abs(std::abs(x) - distance) < 0.01) ++crossings;
        }
        EXPECT_EQ(crossings, 2) << distance;  // at x = +distance and x = -distance
    }
}

// A field line of a loop passes its plane inside the wire along +z and returns outside it
// against z; each crossing of the drawn lines is marked once, at each chosen distance.
TEST(FieldLineArrows, PointAlongTheFieldInsideTheLoopAndAgainstItOutside) {
    const CurrentLoopField loop;
    const std::vector<FieldLineArrow> arrows = FieldLineArrows(loop, DrawnFieldLines(loop), 1.6);
    for (double distance : {0.3, 0.5, 0.66, 0.79, 0.9})
        for (double side : {1.0, -1.0})
            EXPECT_EQ(std::count_if(arrows.begin(), arrows.end(),
                                    [&](const FieldLineArrow& a) {
                                        return std::abs(a.x - side * distance) < 0.01;
                                    }),
                      1)
                << side * distance;
    int outside = 0;
    for (const FieldLineArrow& a : arrows) {
        EXPECT_LT(std::abs(a.x), 1.6);
        EXPECT_EQ(a.direction, std::abs(a.x) < 1 ? 1 : -1) << a.x;
        outside += std::abs(a.x) > 1;
    }
    EXPECT_GT(outside, 0);
}

}  // namespace
