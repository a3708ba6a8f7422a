// magnetlinse-render's column of two lenses: --second-lens and --object-distance, their
// figures in --print-lens and the view through both lenses.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "lens/lens_column.h"
#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "render_command.h"
#include "rendered_view.h"
#include "test_support.h"
#include "textbook_electrons.h"

namespace {

class ColumnOptions : public RenderCommandTest {
protected:
    QJsonObject PrintedLens(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "--print-lens");
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        return QJsonDocument::fromJson(outcome.output.c_str()).object();
    }
};

// The column of the issue that asked for it: two loops at focal lengths 5 and 10, 8 loop radii
// apart; the thin-lens combination would give -0.146042.
TEST_F(ColumnOptions, PrintLensGivesTheColumnsFigures) {
    const QJsonObject same = PrintedLens({"--focal", "5", "--second-lens", "loop:10:8"});
    EXPECT_NEAR(same["column_focal_length"].toDouble(), -0.148258, 1e-6);
    EXPECT_NEAR(same["column_rotation_deg"].toDouble(), 341.97, 0.005);
    const QJsonObject against =
        PrintedLens({"--focal", "5", "--second-lens", "loop:10:8:reversed"});
    EXPECT_NEAR(against["column_focal_length"].toDouble(), -0.143935, 1e-6);
    EXPECT_NEAR(against["column_rotation_deg"].toDouble(), 54.02, 0.005);
    // The first lens's own figures stay as they are without the second.
    const QJsonObject alone = PrintedLens({"--focal", "5"});
    EXPECT_EQ(same["objective_focal_length"], alone["objective_focal_length"]);
    EXPECT_FALSE(alone.contains("column_focal_length"));
    // Busch: each loop turns by its kappa in radians over the whole axis.
    const double degrees = 180 / std::numbers::pi;
    EXPECT_NEAR(
        same["column_rotation_deg"].toDouble(),
        (textbook::StrengthOfFocalLength(5) + textbook::StrengthOfFocalLength(10)) * degrees, 1e-6);
}

TEST_F(ColumnOptions, AmpereTurnsGiveTheSecondLensTheirFocalLength) {
    const QJsonObject byFocal = PrintedLens({"--focal", "4", "--second-lens", "bell:7:3"});
    const double ampereTurns = byFocal["second_lens"].toObject()["ampere_turns"].toDouble();
    // The bell at the loop's ampere-turns: NI = 2 p kappa_loop / (e mu0).
    EXPECT_NEAR(ampereTurns,
                2 * textbook::MomentumOfKineticEnergy(10e3) * textbook::StrengthOfFocalLength(7) /
                    (textbook::kElementaryCharge * textbook::kVacuumPermeability),
                1e-3);
    const QJsonObject byCurrent = PrintedLens(
        {"--focal", "4", "--second-lens", "bell:ni=-" + std::to_string(ampereTurns) + ":3"});
    EXPECT_NEAR(
        byCurrent["column_focal_length"].toDouble(),
        PrintedLens({"--focal", "4", "--second-lens", "bell:7:3:reversed"})["column_focal_length"]
            .toDouble(),
        1e-9);
    EXPECT_TRUE(byCurrent["second_lens"].toObject()["reversed_current"].toBool());
}

TEST_F(ColumnOptions, ObjectDistanceGivesTheImages) {
    const QJsonObject column =
        PrintedLens({"--focal", "5", "--second-lens", "loop:10:8", "--object-distance", "3"});
    for (const char* name :
         {"intermediate_image", "final_image", "column_magnification", "image_rotation_deg"})
        EXPECT_TRUE(column[name].isDouble()) << name;
    // The intermediate image lies between the object and the second lens's far side, and the
    // part of the rotation before the object is missing from the image's.
    EXPECT_GT(column["intermediate_image"].toDouble(), -3);
    EXPECT_LT(column["image_rotation_deg"].toDouble(), column["column_rotation_deg"].toDouble());
}

TEST_F(ColumnOptions, WrongValuesAndCombinationsAreRefused) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--print-lens", "--focal", "5", "--second-lens", "loop:10"},
        {"--print-lens", "--focal", "5", "--second-lens", "ring:10:8"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:11:8"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:10:0,4"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:10:21"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:10:8:backwards"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:ni=50:8"},
        {"--print-lens", "--focal", "5", "--object-distance", "3"},
        {"--print-lens", "--focal", "5", "--second-lens", "loop:10:8", "--object-distance", "0"},
        {"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", "b.png",
         "--second-lens", "loop:10:8", "--object-distance", "3"},
        {"--source", "quelle.bmp", "--lens", "300,300", "--sweep", "10:1:3", "--out", "b.gif",
         "--second-lens", "loop:10:8"},
        {"--source", "quelle.bmp", "--lens", "300,300", "--focal", "5", "--out", "b.png",
         "--second-lens", "loop:10:8", "--table", "quelle.bmp"},
    };
    for (const auto& arguments : wrong) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.back();
        EXPECT_NE(outcome.errors.find("magnetlinse-render: "), std::string::npos) << outcome.errors;
    }
}

// The view through the column is the whole-pixel view of the column's rows, computed at every
// focal length (no table row), for the first current in either direction.
TEST_F(ColumnOptions, TheViewIsThatOfTheColumnsRows) {
    namespace optics = lens::optics;
    const optics::SecondLens second{optics::LensFieldKind::Bell, 6, false, 4};
    // The loop's ampere-turns of focal length 5 at 10 kV, NI = 2 p kappa / (e mu0), with a
    // minus sign: the first current reversed.
    char reversedCurrent[40];
    std::snprintf(reversedCurrent, sizeof reversedCurrent, "-%.9g",
                  2 * textbook::MomentumOfKineticEnergy(10e3) * textbook::StrengthOfFocalLength(5) /
                      (textbook::kElementaryCharge * textbook::kVacuumPermeability));
    for (const bool reversed : {false, true}) {
        std::vector<std::string> arguments = {"--source",      "quelle.bmp", "--lens", "280,320",
                                              "--second-lens", "bell:6:4",   "--out",  "blick.png"};
        arguments.insert(arguments.end(), {reversed ? "--ampere-turns" : "--focal",
                                           reversed ? reversedCurrent : "5"});
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        const optics::LensModel loop = optics::CurrentLoopLens();
        optics::ModelRow row =
            optics::ComputeModelRowOfStrength(optics::LensStrengthOfFocalLength(5, loop),
                                              optics::ColumnLensModel(loop, 5, reversed, second));
        // A reversed first current mirrors every path, the second's reversed with it.
        if (reversed)
            for (auto& entry : row.entries) entry.tangential = -entry.tangential;
        EXPECT_EQ(WrittenPicture("blick.png").convertToFormat(QImage::Format_RGB32),
                  RenderedView(AsBitmap(SourcePicture()), optics::RoundedModelRow(row), 280, 320)
                      .convertToFormat(QImage::Format_RGB32))
            << (reversed ? "reversed" : "forward");
    }
}

// A scene's lens2 is the same second lens as --second-lens: the same view, the same figures, and
// with --sweep or --table refused as the option is.
TEST_F(ColumnOptions, ASceneWithASecondLensIsTheColumnOfTheOption) {
    std::ofstream(folder_ / "linsen.magnetlinse")
        << "# zwei Linsen\nsource=quelle.bmp&lens=280,320&focal=5&lens2=bell:6:4:reversed\n";
    const Outcome scene = Run({"--scene", "linsen.magnetlinse", "--out", "szene.png"});
    ASSERT_EQ(scene.exitCode, 0) << scene.errors;
    const Outcome option = Run({"--source", "quelle.bmp", "--lens", "280,320", "--focal", "5",
                                "--second-lens", "bell:6:4:reversed", "--out", "option.png"});
    ASSERT_EQ(option.exitCode, 0) << option.errors;
    EXPECT_EQ(WrittenPicture("szene.png"), WrittenPicture("option.png"));
    EXPECT_EQ(
        PrintedLens({"--scene", "linsen.magnetlinse"}),
        PrintedLens({"--focal", "5", "--second-lens", "bell:6:4:reversed", "--loop-radius", "10"}));
    for (const char* other : {"--sweep", "--table"}) {
        const std::vector<std::string> arguments =
            other == std::string("--sweep")
                ? std::vector<std::string>{"--scene", "linsen.magnetlinse",
                                           "--sweep", "5:4:3",
                                           "--out",   "a.gif"}
                : std::vector<std::string>{
                      "--scene", "linsen.magnetlinse", "--table", "quelle.bmp", "--out", "a.png"};
        const Outcome refused = Run(arguments);
        EXPECT_EQ(refused.exitCode, 2) << other;
        EXPECT_NE(
            refused.errors.find(std::string("--second-lens geht nicht zusammen mit ") + other),
            std::string::npos)
            << refused.errors;
    }
}

}  // namespace
