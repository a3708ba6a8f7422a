// A coil of any current from none to three times that of focal length 1: the range of
// ampere-turns a scene takes, and views of weaker and stronger lenses than the scale's, whose
// pixels show where electrons traced by this test (through fields written here, from the
// ampere-turns by e mu0 NI / (2 p)) leave the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "electron_from_picture.h"
#include "lens/lens_rows.h"
#include "lens/lens_view_renderer.h"
#include "lens/scene.h"
#include "lens/scene_query.h"
#include "textbook_electrons.h"

namespace {

using from_picture::Field;
using lens::optics::LensFieldKind;

// The loop's strength e mu0 NI / (2 p) of ampere-turns at a voltage; the bell's coil of the same
// ampere-turns has 2 / pi of its centre field.
double StrengthOfAmpereTurns(double ampereTurns, double kilovolts, Field field) {
    const double loop = textbook::kElementaryCharge * textbook::kVacuumPermeability * ampereTurns /
                        (2 * textbook::MomentumOfKineticEnergy(kilovolts * 1e3));
    return field == Field::Loop ? loop : loop * 2 / std::numbers::pi;
}

double AmpereTurnsOfStrength(double kappa, double kilovolts) {
    return 2 * textbook::MomentumOfKineticEnergy(kilovolts * 1e3) * kappa /
           (textbook::kElementaryCharge * textbook::kVacuumPermeability);
}

LensFieldKind KindOf(Field field) {
    return field == Field::Loop ? LensFieldKind::CurrentLoop : LensFieldKind::Bell;
}

TEST(CoilStrengths, RangeFromNoneToThreeTimesTheAmpereTurnsOfFocalLengthOne) {
    for (const double kilovolts : {1.0, 10.0, 200.0})
        for (const Field field : {Field::Loop, Field::Bell}) {
            // Either field's coil at focal length 1 carries the loop's ampere-turns.
            const double focalLengthOne =
                AmpereTurnsOfStrength(textbook::StrengthOfFocalLength(1), kilovolts);
            const lens::AmpereTurnsRange range = lens::AmpereTurnsRangeAt(kilovolts, KindOf(field));
            EXPECT_EQ(range.weakest, 0);
            EXPECT_NEAR(range.strongest, 3 * focalLengthOne, 0.1 + 1e-6 * focalLengthOne)
                << kilovolts << " kV";
            EXPECT_LE(range.strongest, 3 * focalLengthOne * (1 + 1e-9)) << "rounded inwards";
        }
    // The check value at 10 kV: focal length 1 takes about 2271 A.
    EXPECT_NEAR(lens::AmpereTurnsRangeAt(10, LensFieldKind::CurrentLoop).strongest, 3 * 2270.4,
                0.5);
}

// The focal length of ampere-turns lies on the scale's straight line of strengths, beyond it
// for weaker and stronger lenses.
TEST(CoilStrengths, FocalLengthsOffTheScaleFollowTheLineOfStrengths) {
    for (const double ampereTurns : {0.0, 500.0, 1355.0, 2271.0, 4000.0, 6800.0}) {
        const double kappa = StrengthOfAmpereTurns(ampereTurns, 10, Field::Loop);
        const double focalLength = textbook::FocalLengthOfStrength(kappa);
        EXPECT_NEAR(lens::FocalLengthOfAmpereTurns(ampereTurns, 10, LensFieldKind::CurrentLoop),
                    focalLength, 1e-6)
            << ampereTurns;
        EXPECT_NEAR(lens::FocalLengthOfAmpereTurns(-ampereTurns, 10, LensFieldKind::Bell),
                    focalLength, 1e-6)
            << ampereTurns;
        EXPECT_EQ(lens::IsOnFocalScale(focalLength), ampereTurns > 1355 && ampereTurns < 2271)
            << ampereTurns;
    }
}

// With no current the electrons fly straight: the view at radius r looks at the picture point
// (l1 + l2) tan(alpha) from the axis, alpha = (r - 1) / f, and nothing is turned.
TEST(CoilStrengths, NoCurrentGivesTheStraightLinesOfAPinholeCamera) {
    for (const LensFieldKind field : {LensFieldKind::CurrentLoop, LensFieldKind::Bell}) {
        const double focalLength = lens::FocalLengthOfAmpereTurns(0, 10, field);
        const lens::LensRows rows(lens::optics::LensOfField(field), nullptr, nullptr);
        const lens::optics::ModelRow row = rows.ModelRow(focalLength);
        for (const int radius : {1, 50, 200, 425}) {
            const double alpha = (radius - 1) / from_picture::kViewPixelsPerRadian;
            const double expected = from_picture::kPicturePixelsPerLoopRadius *
                                    (from_picture::kPictureZ - from_picture::kPinholeZ) *
                                    std::tan(alpha);
            EXPECT_NEAR(row[radius].radial, expected, 1e-3) << radius;
            EXPECT_NEAR(row[radius].tangential, 0, 1e-6) << radius;
        }
    }
}

struct CoilCase {
    Field field;
    double ampereTurns;  // negative: the reversed current
};

// Each view pixel of a coil off the scale shows the picture point the electron starts from that
// reaches the eye from the pixel's direction, as the views on the scale do.
TEST(CoilStrengths, EachPixelShowsWhereTheElectronSeenThereLeavesThePicture) {
    constexpr double kKilovolts = 10;
    const double strongest =
        lens::AmpereTurnsRangeAt(kKilovolts, LensFieldKind::CurrentLoop).strongest;
    const CoilCase cases[] = {
        {Field::Loop, 0},    {Field::Loop, 500},       {Field::Loop, -900},
        {Field::Loop, 3500}, {Field::Loop, strongest}, {Field::Loop, -strongest},
        {Field::Bell, 700},  {Field::Bell, -4500},     {Field::Bell, strongest},
    };
    // View offsets (x right, y down) at whole radii 50, 100, 200 and 250.
    constexpr int kOffsets[][2] = {{100, 0}, {0, 100}, {-30, -40}, {-160, 120}, {150, -200}};
    constexpr int kLens = 300;
    for (const CoilCase& c : cases) {
        lens::Scene scene;
        scene.field = KindOf(c.field);
        lens::SetAmpereTurns(scene, c.ampereTurns);
        const lens::TLensRow row =
            lens::LensRows(lens::optics::LensOfField(scene.field), nullptr, nullptr)
                .ForCurrent(scene.reversedCurrent)
                .WholePixelRow(scene.focalLength);
        const double strength = StrengthOfAmpereTurns(std::abs(c.ampereTurns), kKilovolts, c.field);
        for (const auto& offset : kOffsets) {
            const int dx = offset[0], dy = offset[1];
            const double radius = std::hypot(dx, dy);
            const double alpha = (radius - 1) / from_picture::kViewPixelsPerRadian;
            const from_picture::ElectronFromPicture electron = from_picture::ElectronSeenAt(
                c.field, strength, c.ampereTurns < 0, alpha, std::atan2(dy, dx));
            SCOPED_TRACE(std::string(c.field == Field::Loop ? "loop, " : "bell, ") +
                         std::to_string(c.ampereTurns) + " A, view offset " + std::to_string(dx) +
                         ", " + std::to_string(dy));
            ASSERT_NEAR(electron.arrival.x, 0, 1e-6);
            ASSERT_NEAR(electron.arrival.y, 0, 1e-6);
            const lens::PixelPoint shown =
                lens::ViewSourcePoint(kLens + dx, kLens + dy, row, kLens, kLens);
            EXPECT_NEAR(shown.x - kLens,
                        from_picture::kPicturePixelsPerLoopRadius * electron.start.x, 1.5);
            EXPECT_NEAR(shown.y - kLens,
                        from_picture::kPicturePixelsPerLoopRadius * electron.start.y, 1.5);
        }
    }
}

// A scene takes ampere-turns from none to three times those of focal length 1, and no more.
TEST(CoilStrengths, ScenesTakeEveryCurrentOfTheRange) {
    const lens::Scene none = lens::ReadSceneQuery("ampere_turns=0").scene;
    EXPECT_NEAR(none.focalLength, textbook::FocalLengthOfStrength(0), 1e-6);
    const lens::Scene weak = lens::ReadSceneQuery("ampere_turns=-500&field=bell").scene;
    EXPECT_TRUE(weak.reversedCurrent);
    EXPECT_GT(weak.focalLength, 10);
    EXPECT_EQ(lens::ReadSceneQuery(lens::WriteSceneQuery(weak)).scene, weak);
    const double strongest = lens::AmpereTurnsRangeAt(10, LensFieldKind::CurrentLoop).strongest;
    const lens::Scene strong =
        lens::ReadSceneQuery("ampere_turns=" + lens::SceneNumber(strongest)).scene;
    EXPECT_NEAR(strong.focalLength,
                textbook::FocalLengthOfStrength(StrengthOfAmpereTurns(strongest, 10, Field::Loop)),
                1e-6);
    EXPECT_LT(strong.focalLength, 1);
    const lens::SceneQueryRead refused =
        lens::TryReadSceneQuery("ampere_turns=" + lens::SceneNumber(strongest + 0.1));
    ASSERT_TRUE(refused.refusal);
}

}  // namespace
