// The side view draws the current and the field the way they run.  The end view of the
// electron-path window ("Blick vom Auge entlang der Achse") turns the way
// the view through the lens turns: the landing point it draws for a path launched to the right
// lies where the view pixel to the right of the centre looks, and where the electron traced by
// this test from the picture to the pinhole starts.

#include "ui/paths_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "lens/lens_model.h"
#include "lens/lens_paths.h"
#include "lens/model_row.h"
#include "lens/pixel_arithmetic.h"
#include "tests/electron_from_picture.h"

namespace {

struct Spot {
    double x = 0, y = 0;
};

bool IsGridGrey(QRgb c) {
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 195 && qRed(c) <= 240;
}

// The plot's centre: where the grid's two axis lines, its longest grey lines, cross.
Spot GridCentre(const QImage& image, int width) {
    int bestRow = 0, bestRowCount = -1, bestColumn = 0, bestColumnCount = -1;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < width; ++x) count += IsGridGrey(image.pixel(x, y));
        if (count > bestRowCount) bestRowCount = count, bestRow = y;
    }
    for (int x = 0; x < width; ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) count += IsGridGrey(image.pixel(x, y));
        if (count > bestColumnCount) bestColumnCount = count, bestColumn = x;
    }
    return {double(bestColumn), double(bestRow)};
}

// The landing point drawn in colour, a filled disc over the path's thin line: where the
// pixels of that colour lie densest.
Spot LandingDot(const QImage& image, int width, QColor colour) {
    const auto near = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= image.height()) return false;
        const QRgb c = image.pixel(x, y);
        return std::abs(qRed(c) - colour.red()) + std::abs(qGreen(c) - colour.green()) +
                   std::abs(qBlue(c) - colour.blue()) <
               60;
    };
    Spot densest;
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x) {
            if (!near(x, y)) continue;
            int count = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) count += near(x + dx, y + dy);
            if (count > most) most = count, densest = {double(x), double(y)};
        }
    return densest;
}

double DegreesOf(double x, double y) { return std::atan2(y, x) * 180 / std::numbers::pi; }

struct EndViewCase {
    from_picture::Field field;
    bool reversedCurrent;
    double focalLength;
};

TEST(EndView, TurnsTheWayTheViewAndTheElectronsFromThePictureTurn) {
    constexpr int kRadius = 250;
    for (const EndViewCase c : {EndViewCase{from_picture::Field::Loop, false, 10},
                                EndViewCase{from_picture::Field::Loop, true, 10},
                                EndViewCase{from_picture::Field::Bell, false, 6}}) {
        lens::optics::LensModel model = c.field == from_picture::Field::Loop
                                            ? lens::optics::CurrentLoopLens()
                                            : lens::optics::BellShapedLens();
        if (c.reversedCurrent) model = lens::optics::WithReversedCurrent(model);
        lens::optics::LensPaths paths = lens::optics::ComputeLensPaths(c.focalLength, model);
        std::erase_if(paths.paths, [](const auto& p) { return p.radius != kRadius; });
        ASSERT_EQ(paths.paths.size(), 1u);

        QImage image(700, 560, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            DrawEndView(painter, QRectF(0, 0, 700, 560), paths);
        }
        const int plotWidth = 700 - 110;  // clear of the legend
        const Spot centre = GridCentre(image, plotWidth);
        const Spot dot = LandingDot(image, plotWidth, PathColour(0));
        const double drawn = DegreesOf(dot.x - centre.x, dot.y - centre.y);

        const lens::TLensRow row = lens::optics::RoundedModelRow(paths.row);
        const lens::PixelPoint seen = lens::ViewSourcePoint(300 + kRadius, 300, row, 300, 300);
        const double viewed = DegreesOf(seen.x - 300, seen.y - 300);

        const from_picture::ElectronFromPicture electron = from_picture::ElectronSeenAt(
            c.field, from_picture::StrengthOf(c.field, c.focalLength), c.reversedCurrent,
            (kRadius - 1) / from_picture::kViewPixelsPerRadian, 0);
        const double traced = DegreesOf(electron.start.x, electron.start.y);

        EXPECT_NEAR(std::remainder(drawn - traced, 360), 0, 4) << drawn << " " << traced;
        EXPECT_NEAR(std::remainder(viewed - traced, 360), 0, 2) << viewed << " " << traced;
        EXPECT_GT(std::abs(traced), 10) << "the case turns too little to tell the sense";
    }
}

QImage SideView(const lens::optics::LensPaths& paths, lens::optics::LensFieldKind field) {
    QImage image(900, 420, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawSideView(painter, QRectF(0, 0, 900, 420), paths,
                 lens::optics::FieldLineSegments(*lens::optics::LensOfField(field).field,
                                                 {0.3, 0.6, 0.8, 0.9}, 3, 1.6),
                 {}, field);
    return image;
}

// The reversed current is drawn reversed: the same paths, field lines and focal points, only
// the current's marks and the field's arrows, all in the plane of the coil, drawn the other way.
TEST(SideView, DrawsTheReversedCurrentsMarksAndArrowsReversed) {
    for (const auto field :
         {lens::optics::LensFieldKind::CurrentLoop, lens::optics::LensFieldKind::Bell}) {
        const lens::optics::LensPaths forward =
            lens::optics::ComputeLensPaths(4, lens::optics::LensOfField(field));
        lens::optics::LensPaths reversed = forward;
        reversed.kappa = -forward.kappa;
        const QImage a = SideView(forward, field), b = SideView(reversed, field);
        int least = a.width(), greatest = -1, differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++differing, least = std::min(least, x), greatest = std::max(greatest, x);
        EXPECT_GT(differing, 40) << "the marks and arrows are the forward current's";
        EXPECT_LT(greatest - least, 24) << "only what stands in the plane z = 0 changes";
    }
}

}  // namespace
