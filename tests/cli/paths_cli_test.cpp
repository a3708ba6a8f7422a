// magnetlinse-render --print-paths: the electron paths, lens curves and figures of the paths
// window as JSON, checked against electrons traced by the test through fields written here
// (tests/electron_from_picture.h) and against the closed forms of the lens's figures.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <string>
#include <vector>

#include "electron_from_picture.h"
#include "paraxial_reference.h"
#include "render_command.h"
#include "textbook_electrons.h"

namespace {

using from_picture::Field;

class PrintPaths : public RenderCommandTest {
protected:
    // Runs the program with --print-paths placed before the given arguments and returns its
    // standard output parsed as a JSON object. The exit code and the parse are checked with
    // EXPECT, not ASSERT, so a failed run still returns. If the output does not parse, the result
    // is an empty object, whose lookups give null values, so the later checks fail instead of
    // crashing.
    QJsonObject Printed(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {"--print-paths"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const Outcome outcome = Run(all);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(outcome.output.c_str(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }
    // Exit code 2 is the one the program gives for bad arguments. The usage lines printed after
    // the message are dropped by keeping only what stands before the first newline; if there is no
    // newline, find gives npos and substr keeps the whole text.
    std::string FirstErrorLine(const std::vector<std::string>& arguments) const {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        return outcome.errors.substr(0, outcome.errors.find('\n'));
    }
};

// One lens to print: its field shape, whether the current is reversed, and the focal length as
// text. The text goes onto the command line unchanged and is read with std::stod where a number is
// needed.
struct PathCase {
    Field field;
    bool reversedCurrent;
    const char* focalLength;
};

// Labels a case for SCOPED_TRACE; for example {Bell, true, "1.5"} gives "bell reversed focal 1.5".
std::string NameOf(const PathCase& c) {
    return std::string(c.field == Field::Loop ? "loop" : "bell") +
           (c.reversedCurrent ? " reversed" : "") + " focal " + c.focalLength;
}

// A forward case is given by --focal. A reversed case must be given by signed ampere-turns
// instead, because --focal accepts no negative value, as the "-5" case in the render tests shows.
std::vector<std::string> LensArguments(const PathCase& c) {
    std::vector<std::string> arguments = {"--focal", c.focalLength, "--field",
                                          c.field == Field::Loop ? "loop" : "bell"};
    if (c.reversedCurrent) {
        // The reversed current is given as negative ampere-turns: those of the focal length.
        const double focal = std::stod(c.focalLength);
        // kappa is the strength for this focal length. The ampere-turns that give it follow from
        // NI = 2 p kappa / (e mu0), with p the momentum at a kinetic energy of 10e3.
        const double kappa = textbook::StrengthOfFocalLength(focal);
        const double ampereTurns = 2 * textbook::MomentumOfKineticEnergy(10e3) * kappa /
                                   (textbook::kElementaryCharge * textbook::kVacuumPermeability);
        // The whole list is replaced, so --focal is absent and the strength comes from the
        // ampere-turns alone. std::to_string writes the negative value with six decimals.
        arguments = {"--ampere-turns", std::to_string(-ampereTurns), "--field",
                     c.field == Field::Loop ? "loop" : "bell"};
    }
    return arguments;
}

// Where the time-reversed electron launched from the pinhole at the view radius towards +x
// crosses the picture plane: the path's end.
from_picture::Vec TracedEnd(const PathCase& c, double radius, double strengthFactor = 1) {
    // strengthFactor scales the strength of the focal length, which lets the energy test trace an
    // electron of another energy at the same current.
    const double strength =
        from_picture::StrengthOf(c.field, std::stod(c.focalLength)) * strengthFactor;
    // Turns the view radius in pixels into the launch angle from the axis: radius 1 gives angle 0,
    // and each further kViewPixelsPerRadian pixels adds one radian.
    const double alpha = (radius - 1) / from_picture::kViewPixelsPerRadian;
    // The electron starts on the axis at the pinhole with the unit direction (sin alpha, 0, cos
    // alpha), tilted in the x–z plane. A reversed current only flips the sign of the strength.
    // Only the position where the trace meets kPictureZ is kept.
    return from_picture::Trace(
               c.field, c.reversedCurrent ? -strength : strength, +1,
               {{0, 0, from_picture::kPinholeZ}, {std::sin(alpha), 0, std::cos(alpha)}},
               from_picture::kPictureZ)
        .position;
}

// Five lenses: three in the loop field and two in the bell field, one of each shape with a
// reversed current. The focal lengths include whole values and values between them.
constexpr PathCase kCases[] = {
    {Field::Loop, false, "10"}, {Field::Loop, false, "3.7"}, {Field::Loop, true, "2"},
    {Field::Bell, false, "5"},  {Field::Bell, true, "1.5"},
};

TEST_F(PrintPaths, PathsRunFromThePinholeToWhereTracedElectronsCrossThePicturePlane) {
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(NameOf(c));
        const QJsonObject json = Printed(LensArguments(c));
        EXPECT_NEAR(json["pinhole_z"].toDouble(), from_picture::kPinholeZ, 1e-9);
        EXPECT_NEAR(json["picture_z"].toDouble(), from_picture::kPictureZ, 1e-9);
        EXPECT_EQ(json["reversed_current"].toBool(), c.reversedCurrent);
        const QJsonArray paths = json["paths"].toArray();
        // Eight paths are expected, and they are checked by their index.
        ASSERT_EQ(paths.size(), 8);
        for (int i = 0; i < paths.size(); ++i) {
            const int radius = paths[i]["radius"].toInt();
            // Path i lies at radius 50 (i + 1): index 0 is 50 and index 7 is 400.
            EXPECT_EQ(radius, 50 * (i + 1));
            const QJsonArray points = paths[i]["points"].toArray();
            // Each path must have more than 100 points, so it is a sampled curve and not just its
            // two ends.
            ASSERT_GT(points.size(), 100);
            const QJsonArray first = points.first().toArray(), last = points.last().toArray();
            // The start is compared exactly, because the pinhole lies on the axis with x and y
            // exactly 0.
            EXPECT_EQ(first[0].toDouble(), 0);
            EXPECT_EQ(first[1].toDouble(), 0);
            EXPECT_NEAR(first[2].toDouble(), from_picture::kPinholeZ, 1e-9);
            const from_picture::Vec end = TracedEnd(c, radius);
            // The end's x and y must agree with the test's own trace to within 2e-5, while z must
            // lie on the picture plane to within 1e-9.
            EXPECT_NEAR(last[0].toDouble(), end.x, 2e-5) << radius;
            EXPECT_NEAR(last[1].toDouble(), end.y, 2e-5) << radius;
            EXPECT_NEAR(last[2].toDouble(), from_picture::kPictureZ, 1e-9) << radius;
        }
    }
}

// Radial and Tangential are where the electron seen at a radius leaves the picture, in picture
// pixels from the lens centre; the turning is the angle between them.
TEST_F(PrintPaths, LensCurvesAreWhereTracedElectronsLand) {
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(NameOf(c));
        const QJsonObject json = Printed(LensArguments(c));
        const QJsonArray radial = json["radial"].toArray(),
                         tangential = json["tangential"].toArray(),
                         turning = json["turning_deg"].toArray();
        // There is one entry for each view radius from 1 to 425, so radius r is stored at index r
        // - 1.
        ASSERT_EQ(radial.size(), 425);
        ASSERT_EQ(tangential.size(), 425);
        ASSERT_EQ(turning.size(), 425);
        // The sampled radii run from close to the axis up to the last one, 425.
        for (const int radius : {20, 137, 300, 425}) {
            const from_picture::Vec end = TracedEnd(c, radius);
            // s turns the traced end, which is given in loop radii, into picture pixels.
            const double s = from_picture::kPicturePixelsPerLoopRadius;
            EXPECT_NEAR(radial[radius - 1].toDouble(), s * end.x, 0.02) << radius;
            // The sign is flipped, so an electron that lands at negative y gives a positive
            // tangential value.
            EXPECT_NEAR(tangential[radius - 1].toDouble(), -s * end.y, 0.02) << radius;
            // The turning is atan2(-y, x) in degrees; for example, an end at (1, -1) gives
            // atan2(1, 1) = 45 degrees.
            EXPECT_NEAR(turning[radius - 1].toDouble(),
                        std::atan2(-end.y, end.x) * 180 / std::numbers::pi, 0.05)
                << radius;
        }
    }
}

// At whole focal lengths of the loop the carried table's row is given beside the model's, as
// the paths window shows its points; it is the traced landing point to a pixel.
TEST_F(PrintPaths, CarriedRowStandsBesideTheLoopsCurvesAtWholeFocalLengths) {
    // For the loop, 3 is a whole focal length, so the printout also carries the table's row.
    const PathCase whole{Field::Loop, false, "3"};
    const QJsonObject json = Printed(LensArguments(whole));
    const QJsonArray radial = json["table_radial"].toArray(),
                     tangential = json["table_tangential"].toArray();
    ASSERT_EQ(radial.size(), 425);
    for (const int radius : {100, 250, 400}) {
        const from_picture::Vec end = TracedEnd(whole, radius);
        // The carried row may be up to 1.5 pixels away from the trace, much more than the 0.02
        // allowed for the model's curves.
        EXPECT_NEAR(radial[radius - 1].toDouble(),
                    from_picture::kPicturePixelsPerLoopRadius * end.x, 1.5);
        EXPECT_NEAR(tangential[radius - 1].toDouble(),
                    -from_picture::kPicturePixelsPerLoopRadius * end.y, 1.5);
    }
    // Neither the loop at a focal length between whole values nor the bell at a whole one gets the
    // table keys.
    for (const PathCase& other :
         {PathCase{Field::Loop, false, "3.7"}, PathCase{Field::Bell, false, "3"}})
        EXPECT_FALSE(Printed(LensArguments(other)).contains("table_radial")) << NameOf(other);
}

// The figures against Glaser's closed forms and the loop's parallel ray integrated here, in
// loop radii and, with --loop-radius, in millimetres (10 mm without it).
TEST_F(PrintPaths, FiguresAreTheLensesOwnInLoopRadiiAndMillimetres) {
    // The same kappa, for focal length 3.7, feeds both reference forms; the bell's form takes
    // kappa / pi.
    const double focal = 3.7, kappa = textbook::StrengthOfFocalLength(focal);
    const reference::GlaserFigures bell = reference::Glaser(kappa / std::numbers::pi);
    const reference::Paraxial loop = reference::ParaxialLoopRay(kappa);
    // Holds one field's four cardinal figures (the objective focal point and focal length, and the
    // projective focal length and focal point), the --loop-radius arguments, and the loop radius
    // in millimetres those arguments should give.
    struct Expected {
        const char* field;
        double zF, fo, fp, zFp;
        std::vector<std::string> radius;
        double radiusMM;
    };
    // The bell passes --loop-radius with a decimal comma, "2,5", which should be read as 2.5 mm.
    // The loop passes nothing and should get 10 mm.
    for (const Expected& e :
         {Expected{"bell", bell.zF, bell.fo, bell.fp, bell.zFp, {"--loop-radius", "2,5"}, 2.5},
          Expected{"loop", loop.zF, loop.fo, loop.fp, loop.zFp, {}, 10}}) {
        std::vector<std::string> arguments = {"--field", e.field, "--focal", "3.7"};
        arguments.insert(arguments.end(), e.radius.begin(), e.radius.end());
        const QJsonObject figures = Printed(arguments)["figures"].toObject();
        // Checks a figure against its reference with a relative tolerance of 2e-3, which becomes
        // absolute for magnitudes below 1. Its _mm twin must equal the figure times the loop
        // radius in millimetres, for example 2.5 times for the bell.
        const auto near = [&](const char* key, double expected) {
            EXPECT_NEAR(figures[key].toDouble(), expected, 2e-3 * std::max(1.0, std::abs(expected)))
                << e.field << " " << key;
            EXPECT_NEAR(figures[QString(key) + "_mm"].toDouble(),
                        e.radiusMM * figures[key].toDouble(), 1e-9)
                << e.field << " " << key;
        };
        EXPECT_EQ(figures["loop_radius_mm"].toDouble(), e.radiusMM);
        near("objective_focal_point", e.zF);
        near("objective_focal_length", e.fo);
        near("projective_focal_length", e.fp);
        near("projective_focal_point", e.zFp);
        // The aberration coefficients have no reference value here, so only their sign is checked.
        EXPECT_GT(figures["spherical_aberration"].toDouble(), 0);
        EXPECT_GT(figures["chromatic_aberration"].toDouble(), 0);
    }
}

// At an energy spread the paths of the three energies at the radius 300: slower electrons at
// the same current are bent as by a stronger lens, p(U) / p(U (1 + d)) times as strong.
TEST_F(PrintPaths, EnergyPathsAreThoseOfTheirEnergies) {
    const PathCase c{Field::Loop, false, "4"};
    std::vector<std::string> arguments = LensArguments(c);
    // The extra options give a 5 percent spread at voltage 20, so the printout holds three energy
    // paths at radius 300.
    arguments.insert(arguments.end(), {"--energy-spread", "5", "--voltage", "20"});
    const QJsonObject json = Printed(arguments);
    EXPECT_EQ(json["energy_paths_radius"].toInt(), 300);
    const QJsonArray paths = json["energy_paths"].toArray();
    ASSERT_EQ(paths.size(), 3);
    const double momentum = textbook::MomentumOfKineticEnergy(20e3);
    for (int i = 0; i < 3; ++i) {
        const double d = paths[i]["relative_energy"].toDouble();
        // relative_energy should be -0.05, 0 and +0.05 for i = 0, 1 and 2.
        EXPECT_NEAR(d, 0.05 * (i - 1), 1e-12);
        // The factor p(20e3) / p(20e3 (1 + d)) is above 1 for d = -0.05, so the slower electron is
        // traced through a stronger lens. For d = 0 the factor is exactly 1.
        const from_picture::Vec end =
            TracedEnd(c, 300, momentum / textbook::MomentumOfKineticEnergy(20e3 * (1 + d)));
        const QJsonArray last = paths[i]["points"].toArray().last().toArray();
        EXPECT_NEAR(last[0].toDouble(), end.x, 2e-5) << d;
        EXPECT_NEAR(last[1].toDouble(), end.y, 2e-5) << d;
    }
    // Without --energy-spread, the energy_paths array must be empty; a missing key also reads as
    // an empty array here.
    EXPECT_TRUE(Printed(LensArguments(c))["energy_paths"].toArray().isEmpty());
}

TEST_F(PrintPaths, GoesWithTheLensOptionsOnly) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--print-paths", "--print-lens", "--focal", "5"},
         "--print-lens und --print-paths gehen nicht zusammen"},
        {{"--print-paths", "--sweep", "5:3:4"}, "--sweep und --print-paths gehen nicht zusammen"},
        {{"--print-paths", "--focal", "5", "--second-lens", "loop:5:8"},
         "--print-paths gibt die Bahnen einer Linse aus: nicht mit --second-lens"},
        {{"--print-paths", "--voltage", "20"}, "Die Option --focal fehlt"},
        {{"--focal", "5", "--loop-radius", "3", "--source", "sample1", "--lens", "300,300", "--out",
          "b.png"},
         "--loop-radius gilt nur mit --print-lens oder --print-paths"},
    };
    // Each clash must exit with code 2, and its first error line must name the clash. The last
    // case shows that --loop-radius is refused when neither print option is given.
    for (const Case& c : cases)
        EXPECT_EQ(FirstErrorLine(c.arguments), "magnetlinse-render: " + c.message);
}

}  // namespace
