// magnetlinse-render's lens in real units: --voltage, --ampere-turns, --energy-spread and
// --print-lens, checked against the physics computed here.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "paraxial_reference.h"
#include "render_command.h"
#include "test_support.h"
#include "textbook_electrons.h"

namespace fs = std::filesystem;

namespace {

// The source picture's colours change fast in each channel, so that a lens that differs in any
// way shows in each.
class LensOptions : public RenderCommandTest {
protected:
    // Neighbouring pixels along x differ in red and blue and along y in green and blue, since each
    // step adds 7, 5 or 3 to a channel. A view shifted by even one pixel therefore changes a
    // channel that can be checked.
    QImage SourcePicture() const override {
        QImage source(600, 600, QImage::Format_RGB888);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                source.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256));
        return source;
    }

    // The view of the lens options at the lens centre (290, 310), read back from its file.
    QImage View(std::vector<std::string> lensOptions) const {
        // The lens options come first, and the same source, lens centre and output are appended.
        // Every view is written to the one file blick.png, so each call reads back only its own
        // picture.
        lensOptions.insert(lensOptions.end(),
                           {"--source", "quelle.bmp", "--lens", "290,310", "--out", "blick.png"});
        const Outcome outcome = Run(lensOptions);
        // A failed run is recorded without ending the test, and the helper still reads the picture
        // back.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        // Both views are converted to one format, so that comparing two views compares their
        // pixels.
        return WrittenPicture("blick.png").convertToFormat(QImage::Format_RGB32);
    }
};

// Nine significant digits, so that a value computed here and passed back to the program gives a
// view equal to that of the focal length it came from. For example, AmpereTurns(5, 10) prints as
// about 1864 with five decimals.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// NI = 2 p kappa / (e mu0) at a voltage in kV.
double AmpereTurns(double focalLength, double voltageKV) {
    // The voltage in kV is turned into volts for the kinetic energy. At 10 kV this gives about
    // 1355, 1864 and 2271 ampere-turns for focal lengths 10, 5 and 1, as the test below checks.
    return 2 * textbook::MomentumOfKineticEnergy(voltageKV * 1e3) *
           textbook::StrengthOfFocalLength(focalLength) /
           (textbook::kElementaryCharge * textbook::kVacuumPermeability);
}

// Busch's turning for the loop, the pinhole 1.7937 and the picture 2.0067 loop radii away.
double TurningDegrees(double focalLength) {
    // l / sqrt(1 + l²) is the loop field's integral from the centre out to l. Both sides are
    // summed, halved with kappa, and turned from radians into degrees.
    const auto integral = [](double l) { return l / std::sqrt(1 + l * l); };
    return textbook::StrengthOfFocalLength(focalLength) / 2 *
           (integral(1.793745202) + integral(2.006697487)) * 180 / std::numbers::pi;
}

// The share of pixels whose masked channel differs.
double DifferentShare(const QImage& a, const QImage& b, QRgb mask) {
    // The size comes from a alone, so b must be at least as large. A mask of 0xff0000 compares
    // only red, 0x00ff00 only green and 0xffffff all three channels.
    int differences = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differences += (a.pixel(x, y) & mask) != (b.pixel(x, y) & mask);
    // The result is the fraction of all pixels, from 0 to 1.
    return double(differences) / (a.width() * a.height());
}

TEST_F(LensOptions, PrintLensGivesTheLensInRealUnits) {
    struct Case {
        std::vector<std::string> arguments;
        double focalLength, voltageKV;
    };
    // A focal length of 0 marks the case that gives only a current; its focal length is found from
    // the current below. A decimal comma, as in "3,7", is read like a point, and the voltage is 10
    // kV when none is given.
    const Case cases[] = {
        {{"--focal", "5", "--voltage", "10"}, 5, 10},
        {{"--focal", "3,7"}, 3.7, 10},
        {{"--voltage", "0,1", "--focal", "1"}, 1, 0.1},
        {{"--ampere-turns", Number(AmpereTurns(3.7, 10))}, 3.7, 10},
        {{"--ampere-turns", "8500", "--voltage", "300"}, 0, 300},
    };
    // The case is taken by copy because its arguments are extended.
    for (Case c : cases) {
        c.arguments.insert(c.arguments.begin(), "--print-lens");
        const Outcome outcome = Run(c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        EXPECT_EQ(outcome.errors, "");
        // The JSON stands on exactly one line, so the first newline must be the last character.
        ASSERT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << "one line";
        const QJsonObject lens = QJsonDocument::fromJson(outcome.output.c_str()).object();
        // For 8500 A at 300 kV the strength e mu0 NI / (2 p) is turned back into a focal length.
        const double focalLength =
            c.focalLength ? c.focalLength
                          : textbook::FocalLengthOfStrength(
                                8500 * textbook::kElementaryCharge * textbook::kVacuumPermeability /
                                (2 * textbook::MomentumOfKineticEnergy(300e3)));
        EXPECT_NEAR(lens["focal_length"].toDouble(), focalLength, 1e-9) << outcome.output;
        EXPECT_NEAR(lens["kappa"].toDouble(), textbook::StrengthOfFocalLength(focalLength), 1e-9);
        EXPECT_EQ(lens["voltage_kV"].toDouble(), c.voltageKV);
        // The ratio is compared because ampere-turns run into the thousands, where an absolute
        // tolerance would mean little.
        EXPECT_NEAR(lens["ampere_turns"].toDouble() / AmpereTurns(focalLength, c.voltageKV), 1,
                    1e-6);
        EXPECT_NEAR(lens["electron_plane_turning_deg"].toDouble(), TurningDegrees(focalLength),
                    1e-6);
        // The older name of the same angle stays.
        EXPECT_EQ(lens["turning_deg"].toDouble(), lens["electron_plane_turning_deg"].toDouble());
    }
    // The check values at 10 kV: focal lengths 10, 5 and 1 take about 1355, 1864, 2271 A.
    EXPECT_NEAR(AmpereTurns(10, 10), 1355, 1);
    EXPECT_NEAR(AmpereTurns(5, 10), 1864, 1);
    EXPECT_NEAR(AmpereTurns(1, 10), 2271, 1);
}

TEST_F(LensOptions, AmpereTurnsRenderAsTheirFocalLength) {
    // The current computed for focal length 3.7 at 10 kV must give the very same picture as the
    // focal length itself.
    EXPECT_EQ(View({"--ampere-turns", Number(AmpereTurns(3.7, 10))}), View({"--focal", "3.7"}));
    // At 2.5 kV the current is smaller, yet the strength is the same, so the whole focal length 5
    // is used with its table row.
    EXPECT_EQ(View({"--ampere-turns", Number(AmpereTurns(5, 2.5)), "--voltage", "2,5"}),
              View({"--focal", "5"}))
        << "a whole focal length, with the table's row";
}

// Red at U (1 - s), blue at U (1 + s): each as --focal renders its channel's strength, in the
// whole-pixel view and in the smooth one.
TEST_F(LensOptions, EnergySpreadRendersEachChannelAtItsEnergysFocalLength) {
    // At a fixed current the strength goes as 1/p. For a 5 % spread, red at 9.5 kV sees a stronger
    // lens with a shorter focal length, and blue at 10.5 kV a weaker one.
    const double kappa = textbook::StrengthOfFocalLength(5);
    const double p = textbook::MomentumOfKineticEnergy(10e3);
    const auto focalAt = [&](double volts) {
        return Number(
            textbook::FocalLengthOfStrength(kappa * p / textbook::MomentumOfKineticEnergy(volts)));
    };
    for (const std::vector<std::string>& kind :
         {std::vector<std::string>{}, std::vector<std::string>{"--smooth"}}) {
        const auto view = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), kind.begin(), kind.end());
            return View(arguments);
        };
        // A focal length written with a few digits is a strength a little off the channel's:
        // in the smooth view a handful of pixels may round the other way.
        const double allowed = kind.empty() ? 0 : 1e-4;
        const QImage coloured = view({"--focal", "5", "--energy-spread", "5"});
        EXPECT_LE(DifferentShare(coloured, view({"--focal", focalAt(9.5e3)}), 0xff0000), allowed);
        // Green stays at 10 kV, the plain focal length, and must match exactly in both views.
        EXPECT_EQ(DifferentShare(coloured, view({"--focal", "5"}), 0x00ff00), 0);
        EXPECT_LE(DifferentShare(coloured, view({"--focal", focalAt(10.5e3)}), 0x0000ff), allowed);
        // Red must really differ from the plain view, so the check on red above cannot pass
        // through two equal pictures.
        EXPECT_GT(DifferentShare(coloured, view({"--focal", "5"}), 0xff0000), 0.3);
        // A spread of 0 is the lens without a spread.
        EXPECT_EQ(view({"--focal", "5", "--energy-spread", "0"}), view({"--focal", "5"}));
    }
}

// The messages write numbers with a decimal comma. The current's bound is three times the
// ampere-turns of focal length 1 at the voltage given: 6811,4 A at 10 kV and 2144,5 A at 1 kV. The
// range is checked by magnitude, so -6811,5 is refused.
TEST_F(LensOptions, BadValuesSayWhichOptionAndWhy) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--ampere-turns", "7000"},
         "--ampere-turns: 7000 A liegt außerhalb des Bereichs der Linse, bei 10 kV von 0 A bis "
         "6811,4 A (dreimal die Durchflutung der Brennweite 1)"},
        {{"--ampere-turns", "-6811,5"},
         "--ampere-turns: -6811,5 A liegt außerhalb des Bereichs der Linse, bei 10 kV von 0 A bis "
         "6811,4 A (dreimal die Durchflutung der Brennweite 1)"},
        {{"--ampere-turns", "2200", "--voltage", "1"},
         "--ampere-turns: 2200 A liegt außerhalb des Bereichs der Linse, bei 1 kV von 0 A bis "
         "2144,5 A (dreimal die Durchflutung der Brennweite 1)"},
        {{"--ampere-turns", "viel"},
         "--ampere-turns: die Durchflutung in Amperewindungen muss eine Zahl sein, nicht \"viel\""},
        {{"--focal", "5", "--voltage", "0,05"},
         "--voltage: die Beschleunigungsspannung in kV reicht von 0,1 bis 300, nicht \"0,05\""},
        {{"--focal", "5", "--voltage", "301"},
         "--voltage: die Beschleunigungsspannung in kV reicht von 0,1 bis 300, nicht \"301\""},
        {{"--focal", "5", "--energy-spread", "10.5"},
         "--energy-spread: die Energiebreite in Prozent reicht von 0 bis 10, nicht \"10.5\""},
        {{"--focal", "5", "--energy-spread", "-1"},
         "--energy-spread: die Energiebreite in Prozent reicht von 0 bis 10, nicht \"-1\""},
        {{"--focal", "5", "--ampere-turns", "1500"},
         "--focal und --ampere-turns schließen einander aus"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // A full render's options are added, so that each refusal comes from the bad value and not
        // from a missing source or output.
        arguments.insert(arguments.end(),
                         {"--source", "quelle.bmp", "--lens", "300,300", "--out", "b.png"});
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.message;
        // Only the first line is compared; a usage text must follow it after "\nAufruf: ".
        EXPECT_EQ(outcome.errors.substr(0, outcome.errors.find('\n')),
                  "magnetlinse-render: " + c.message);
        EXPECT_NE(outcome.errors.find("\nAufruf: "), std::string::npos);
    }
    // No picture is written for any refused call.
    EXPECT_FALSE(fs::exists(folder_ / "b.png"));
    // --print-lens with a voltage but neither --focal nor --ampere-turns is refused as a missing
    // --focal.
    const Outcome noLens = Run({"--print-lens", "--voltage", "20"});
    EXPECT_EQ(noLens.exitCode, 2);
    EXPECT_EQ(noLens.errors.substr(0, noLens.errors.find('\n')),
              "magnetlinse-render: Die Option --focal fehlt");
    // Inside the range named, at its ends.
    EXPECT_EQ(Run({"--print-lens", "--ampere-turns", "0"}).exitCode, 0);
    // The bounds themselves are accepted, 0 and -6811.4 alike.
    EXPECT_EQ(Run({"--print-lens", "--ampere-turns", "-6811.4"}).exitCode, 0);
}

TEST_F(LensOptions, EnglishMessagesWriteNumbersWithADecimalPoint) {
    // The test runs with the English locale, with LANGUAGE, LC_ALL and LC_MESSAGES unset.
    locale_ = "-u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8";
    // The value is written with a comma, yet it is read and echoed with a decimal point, 6811.5.
    const Outcome outcome = Run({"--ampere-turns", "6811,5", "--source", "quelle.bmp", "--lens",
                                 "300,300", "--out", "b.png"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(
        outcome.errors.substr(0, outcome.errors.find('\n')),
        "magnetlinse-render: --ampere-turns: 6811.5 A lies outside the range of the lens, at 10 "
        "kV from 0 A to 6811.4 A (three times the ampere-turns of focal length 1)");
    const Outcome voltage = Run({"--focal", "5", "--voltage", "0,05", "--source", "quelle.bmp",
                                 "--lens", "300,300", "--out", "b.png"});
    // The voltage range in English is written with points as well.
    EXPECT_NE(voltage.errors.find("from 0.1 to 300"), std::string::npos) << voltage.errors;
}

// A failed run is recorded without ending the test. Its output then parses to an empty object,
// whose lookups are null.
QJsonObject PrintedLens(const Outcome& outcome) {
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    return QJsonDocument::fromJson(outcome.output.c_str()).object();
}

// The lens's own figures of both fields at several focal lengths against Glaser's closed forms
// and the loop's parallel ray integrated here; the bell's at the loop's ampere-turns.
TEST_F(LensOptions, PrintLensGivesTheLensesOwnFigures) {
    // Glaser's bell takes kappa / pi as its parameter. The loop's parallel ray is integrated here
    // from the same kappa.
    for (const double focal : {1.0, 3.7, 6.0, 10.0}) {
        const double kappa = textbook::StrengthOfFocalLength(focal);
        const reference::GlaserFigures bell = reference::Glaser(kappa / std::numbers::pi);
        const reference::Paraxial loop = reference::ParaxialLoopRay(kappa);
        struct Expected {
            const char* field;
            double zF, fo, fp, zFp;
        };
        for (const Expected& e : {Expected{"bell", bell.zF, bell.fo, bell.fp, bell.zFp},
                                  Expected{"loop", loop.zF, loop.fo, loop.fp, loop.zFp}}) {
            const QJsonObject lens = PrintedLens(Run(
                {"--print-lens", "--field", e.field, "--focal", Number(focal), "--voltage", "10"}));
            EXPECT_EQ(lens["field"].toString().toStdString(), e.field);
            const auto near = [&](const char* key, double expected) {
                // The tolerance is 0.2 % of values above 1 in magnitude, and 2e-3 absolute below.
                EXPECT_NEAR(lens[key].toDouble(), expected,
                            2e-3 * std::max(1.0, std::abs(expected)))
                    << e.field << " " << focal << " " << key;
            };
            near("objective_focal_point", e.zF);
            near("objective_focal_length", e.fo);
            near("projective_focal_length", e.fp);
            near("projective_focal_point", e.zFp);
            EXPECT_GT(lens["spherical_aberration"].toDouble(), 0);
            EXPECT_GT(lens["chromatic_aberration"].toDouble(), 0);
            // Both fields are driven by the same current, that of the loop at this focal length.
            EXPECT_NEAR(lens["ampere_turns"].toDouble() / AmpereTurns(focal, 10), 1, 1e-6)
                << "the same coil excitation for both fields";
        }
    }
}

// With the loop's radius every length is also given in millimetres.
TEST_F(LensOptions, LoopRadiusGivesTheLengthsInMillimetres) {
    const QJsonObject lens = PrintedLens(
        Run({"--print-lens", "--field", "bell", "--focal", "2", "--loop-radius", "12,5"}));
    EXPECT_EQ(lens["loop_radius_mm"].toDouble(), 12.5);
    for (const char* key :
         {"objective_focal_length", "objective_focal_point", "projective_focal_length",
          "projective_focal_point", "spherical_aberration", "chromatic_aberration"})
        EXPECT_NEAR(lens[QString(key) + "_mm"].toDouble(), 12.5 * lens[key].toDouble(), 1e-9)
            << key;
    // Without a loop radius no lengths in millimetres are printed.
    EXPECT_FALSE(PrintedLens(Run({"--print-lens", "--focal", "2"})).contains("loop_radius_mm"));
}

// The bell turns the view by Busch's angle of its own field: kappa / pi times
// (atan(L2) + atan(L1)) in the loop's kappa.
TEST_F(LensOptions, BellTurnsByItsOwnBuschAngle) {
    const double focal = 4;
    const QJsonObject lens = PrintedLens(Run({"--print-lens", "--field", "bell", "--focal", "4"}));
    // In degrees: for focal length 4 this is the loop's kappa of 4, divided by pi, times the sum
    // of the arctangents of both distances.
    EXPECT_NEAR(lens["turning_deg"].toDouble(),
                textbook::StrengthOfFocalLength(focal) / std::numbers::pi *
                    (std::atan(1.793745202) + std::atan(2.006697487)) * 180 / std::numbers::pi,
                1e-6);
}

// Negative ampere-turns: the same lens and figures, the turning the other way.
TEST_F(LensOptions, ReversedCurrentTurnsTheOtherWay) {
    // 1864 A is focal length 5 at 10 kV. The reversed current must give an equal focal length and
    // equal figures, with the turning negated.
    for (const char* field : {"loop", "bell"}) {
        const QJsonObject forward =
            PrintedLens(Run({"--print-lens", "--field", field, "--ampere-turns", "1864"}));
        const QJsonObject reversed =
            PrintedLens(Run({"--print-lens", "--field", field, "--ampere-turns", "-1864"}));
        EXPECT_EQ(reversed["focal_length"].toDouble(), forward["focal_length"].toDouble());
        EXPECT_EQ(reversed["ampere_turns"].toDouble(), -1864);
        EXPECT_LT(reversed["turning_deg"].toDouble(), 0);
        EXPECT_NEAR(reversed["turning_deg"].toDouble(), -forward["turning_deg"].toDouble(), 1e-9);
        EXPECT_EQ(reversed["objective_focal_length"].toDouble(),
                  forward["objective_focal_length"].toDouble());
    }
}

// Coils off the scale: the strength e mu0 NI / (2 p) on the scale's line, beyond 1 .. 10; with
// no current no focal point, and no figures.
TEST_F(LensOptions, PrintsCoilsOffTheScale) {
    // The loop's strength grows in proportion to the current, so one ampere-turn at 10 kV is worth
    // kappa(5) / AmpereTurns(5, 10). The minus sign of -6000 shows only in the sign of kappa.
    const double perAmpereTurn = textbook::StrengthOfFocalLength(5) / AmpereTurns(5, 10);
    const struct {
        const char* ampereTurns;
        const char* field;
        double kappa;  // the loop's strength of the ampere-turns
    } cases[] = {{"0", "loop", 0},
                 {"500", "bell", 500 * perAmpereTurn},
                 {"-6000", "loop", 6000 * perAmpereTurn}};
    for (const auto& c : cases) {
        const QJsonObject lens =
            PrintedLens(Run({"--print-lens", "--field", c.field, "--ampere-turns", c.ampereTurns}));
        const double focal = textbook::FocalLengthOfStrength(c.kappa);
        EXPECT_NEAR(lens["focal_length"].toDouble(), focal, 1e-6) << c.ampereTurns;
        // Focal length 10 lies on table row 1 and focal length 1 on row 10. A current off the
        // scale gives a row beyond that range.
        EXPECT_NEAR(lens["table_row"].toDouble(), 11 - focal, 1e-6) << c.ampereTurns;
        EXPECT_FALSE(lens["on_focal_scale"].toBool(true)) << c.ampereTurns;
        // The bell reports 2 / pi times the loop's strength at the same current.
        const double bell = std::string(c.field) == "bell" ? 2 / std::numbers::pi : 1;
        EXPECT_NEAR(std::abs(lens["kappa"].toDouble()), c.kappa * bell, 1e-6) << c.ampereTurns;
    }
    const QJsonObject none = PrintedLens(Run({"--print-lens", "--ampere-turns", "0"}));
    // With no current there is no focal point, so the figures are null.
    EXPECT_TRUE(none["objective_focal_length"].isNull());
    EXPECT_TRUE(none["spherical_aberration"].isNull());
    const QJsonObject strong = PrintedLens(Run({"--print-lens", "--ampere-turns", "6000"}));
    // 6000 A, beyond the scale's strong end, still has figures.
    EXPECT_TRUE(strong["objective_focal_length"].isDouble());
    EXPECT_TRUE(PrintedLens(Run({"--print-lens", "--focal", "5"}))["on_focal_scale"].toBool());
}

// The bell's view is its own, and the reversed current's view is another one; both render.
TEST_F(LensOptions, FieldAndCurrentChooseTheView) {
    const QImage loop = View({"--focal", "5"});
    const QImage bell = View({"--focal", "5", "--field", "bell"});
    const QImage reversed = View({"--ampere-turns", "-1864", "--field", "bell"});
    // The bell changes more than half the pixels against the loop, and reversing the bell's
    // current changes more than half again.
    EXPECT_GT(DifferentShare(loop, bell, 0xffffff), 0.5);
    EXPECT_GT(DifferentShare(bell, reversed, 0xffffff), 0.5);
    // A field other than loop or bell is refused with exit code 2.
    EXPECT_EQ(Run({"--print-lens", "--field", "ring", "--focal", "5"}).exitCode, 2);
}

}  // namespace
