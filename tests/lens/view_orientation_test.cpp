// The view through the lens is the picture turned and scaled, never mirrored, and it turns the
// way electrons turn that leave the picture and reach the pinhole: marked dots of a picture
// appear in the view turned about the lens centre by the angle that the electron-path window
// states for their radius, in the same sense of turn as in the picture; and each view pixel
// shows the picture point an electron traced by this test from the picture to the pinhole
// starts from, for the loop and the bell-shaped field, with the current forward and reversed.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "electron_from_picture.h"
#include "lens/lens_paths.h"
#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "test_support.h"

namespace {

constexpr int kLens = 300;

// A white 600 x 600 picture with black dots; the view of it, and where each dot appears.
struct DottedPicture {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(600 * 600, lens::kWhitePixel);
    lens::SourcePixels source() const {
        return {reinterpret_cast<const std::uint8_t*>(pixels.data()), 600, 600, 600 * 4,
                lens::SourceFormat::Rgb32};
    }
    void Mark(int x, int y) { pixels[y * 600 + x] = lens::kBlackPixel; }
};

struct Point {
    double x = 0, y = 0;
};

// The mean place of the black pixels of view within `reach` of (x, y).
Point DotNear(const lens::ResultBuffer& view, Point near, int reach) {
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = int(near.y) - reach; y <= int(near.y) + reach; ++y)
        for (int x = int(near.x) - reach; x <= int(near.x) + reach; ++x)
            if (x >= 1 && y >= 1 && x < 600 && y < 600 && view.at(x, y) == lens::kBlackPixel)
                sumX += x, sumY += y, ++count;
    EXPECT_GT(count, 0) << "no dot near " << near.x << ", " << near.y;
    return {sumX / count, sumY / count};
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

TEST(ViewOrientation, DotsAppearTurnedByTheStatedAngleAndNeverMirrored) {
    // Focal length 1 (row 10) turns the picture by about 45 degrees at radius 200.
    constexpr double kFocalLength = 1;
    constexpr int kRow = 10;
    constexpr double kViewRadius = 200;
    const lens::optics::LensPaths paths =
        lens::optics::ComputeLensPaths(kFocalLength, lens::optics::CurrentLoopLens());
    const lens::optics::ModelEntry entry = paths.row[int(kViewRadius)];
    const double turning = lens::optics::TurningDegrees(entry);
    const double sourceRadius = std::hypot(entry.radial, entry.tangential);

    // Dots in the picture where the view at radius 200 looks, in eight directions, each a
    // 3 x 3 square so that whole-pixel rounding cannot lose one.  The view at direction d (from
    // x towards y, y downwards) looks at the picture in direction d - turning: the picture
    // appears turned by the angle the screen's clockwise way.
    DottedPicture picture;
    std::vector<double> directions;
    for (int k = 0; k < 8; ++k) directions.push_back(k * std::numbers::pi / 4 + 0.3);
    for (const double d : directions) {
        const double sourceDirection = d - turning * std::numbers::pi / 180;
        const int x = int(std::lround(kLens + sourceRadius * std::cos(sourceDirection)));
        const int y = int(std::lround(kLens + sourceRadius * std::sin(sourceDirection)));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) picture.Mark(x + dx, y + dy);
    }
    lens::ResultBuffer view;
    lens::LensViewRenderer().Render(picture.source(), Carried()[kRow], kLens, kLens, view.view());

    // Each dot is where the view looks at the stated turning: a mirror image would put the
    // dots of other directions there.
    std::vector<Point> seen;
    for (const double d : directions) {
        const Point expected{kLens + kViewRadius * std::cos(d), kLens + kViewRadius * std::sin(d)};
        const Point dot = DotNear(view, expected, 6);
        seen.push_back(dot);
        const double angle = std::atan2(dot.y - kLens, dot.x - kLens);
        EXPECT_NEAR(std::remainder(Degrees(angle - d), 360), 0, 1.5)
            << "direction " << Degrees(d) << ", turning " << turning;
    }
    // The dots go round in the same sense in the view as in the picture.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Point a = seen[i], b = seen[(i + 1) % seen.size()];
        const double cross = (a.x - kLens) * (b.y - kLens) - (a.y - kLens) * (b.x - kLens);
        EXPECT_GT(cross, 0) << i;
    }
    EXPECT_NEAR(turning, 45, 10) << "the lens turns the picture strongly here";
}

using from_picture::Field;

struct ElectronCase {
    Field field;
    bool reversedCurrent;
    double focalLength;
};

std::string NameOf(const ElectronCase& c) {
    return std::string(c.field == Field::Loop ? "loop" : "bell") +
           (c.reversedCurrent ? ", reversed current" : ", forward current") + ", focal length " +
           std::to_string(c.focalLength);
}

lens::optics::LensModel ModelOf(const ElectronCase& c) {
    const lens::optics::LensModel model =
        c.field == Field::Loop ? lens::optics::CurrentLoopLens() : lens::optics::BellShapedLens();
    return c.reversedCurrent ? lens::optics::WithReversedCurrent(model) : model;
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Each view pixel shows the picture point the electron starts from that reaches the eye from
// the pixel's direction, to the pixel (the row's entries and the point are whole pixels): in
// the same sense of turn about the axis, at every radius.
TEST(ViewOrientation, EachPixelShowsWhereTheElectronSeenThereLeavesThePicture) {
    constexpr ElectronCase kCases[] = {
        {Field::Loop, false, 10}, {Field::Loop, false, 5}, {Field::Loop, false, 1},
        {Field::Loop, true, 10},  {Field::Loop, true, 3},  {Field::Bell, false, 10},
        {Field::Bell, false, 4},  {Field::Bell, false, 1}, {Field::Bell, true, 10},
        {Field::Bell, true, 2},
    };
    // View offsets (x right, y down) at whole radii 50, 100, 200 and 250.
    constexpr int kOffsets[][2] = {{100, 0}, {0, 100}, {-30, -40}, {-160, 120}, {150, -200}};
    constexpr int kLens = 300;
    for (const ElectronCase& c : kCases) {
        const lens::TLensRow row =
            lens::optics::RoundedModelRow(lens::optics::ComputeModelRow(c.focalLength, ModelOf(c)));
        const double strength = from_picture::StrengthOf(c.field, c.focalLength);
        int turnedFarEnough = 0;
        for (const auto& offset : kOffsets) {
            const int dx = offset[0], dy = offset[1];
            const double radius = std::hypot(dx, dy);
            const double alpha = (radius - 1) / from_picture::kViewPixelsPerRadian;
            const from_picture::ElectronFromPicture electron = from_picture::ElectronSeenAt(
                c.field, strength, c.reversedCurrent, alpha, std::atan2(dy, dx));
            SCOPED_TRACE(NameOf(c) + ", view offset " + std::to_string(dx) + ", " +
                         std::to_string(dy));
            // The electron does arrive at the eye, along the pixel's line of sight.
            ASSERT_NEAR(electron.arrival.x, 0, 1e-6);
            ASSERT_NEAR(electron.arrival.y, 0, 1e-6);
            EXPECT_NEAR(electron.arrivalVelocity.x, -std::sin(alpha) * dx / radius, 1e-6);
            EXPECT_NEAR(electron.arrivalVelocity.y, -std::sin(alpha) * dy / radius, 1e-6);

            const double startX = from_picture::kPicturePixelsPerLoopRadius * electron.start.x;
            const double startY = from_picture::kPicturePixelsPerLoopRadius * electron.start.y;
            const lens::PixelPoint shown =
                lens::ViewSourcePoint(kLens + dx, kLens + dy, row, kLens, kLens);
            const double shownX = shown.x - kLens, shownY = shown.y - kLens;
            EXPECT_NEAR(shownX, startX, 1.5);
            EXPECT_NEAR(shownY, startY, 1.5);
            // The turn about the axis from the line of sight to the start, where it is clear.
            const double turn = Cross(dx, dy, startX, startY) / radius;
            if (std::abs(turn) < 3) continue;
            ++turnedFarEnough;
            EXPECT_GT(Cross(dx, dy, shownX, shownY) * turn, 0);
        }
        EXPECT_GT(turnedFarEnough, 0) << NameOf(c) << ": no case tells the sense of turn";
    }
}

}  // namespace
