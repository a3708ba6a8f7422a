// The view through the lens is the picture turned and scaled, never mirrored: marked dots of a
// picture appear in the view turned about the lens centre by the angle that the electron-path
// window states for their radius, and in the same sense of turn as in the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "lens/lens_paths.h"
#include "lens/lens_view_renderer.h"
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
    // 3 x 3 square so that whole-pixel rounding cannot lose one.
    DottedPicture picture;
    std::vector<double> directions;
    for (int k = 0; k < 8; ++k) directions.push_back(k * std::numbers::pi / 4 + 0.3);
    for (const double d : directions) {
        const double sourceDirection = d + turning * std::numbers::pi / 180;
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

}  // namespace
