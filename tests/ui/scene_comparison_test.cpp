// "Vergleich": two scenes side by side, each view the one magnetlinse-render gives for its scene,
// each labelled with what differs, a bad scene refused on its side, both saved as one picture.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/scene_comparison.h"

namespace {

class SceneComparisonTest : public ShownFormTest {
protected:
    // Assumes the window has a SceneComparison child; the first one found is used.
    SceneComparison& comparison() { return *form().findChild<SceneComparison*>(); }

    // magnetlinse-render's view of the scene of query.
    QImage CommandLineView(const std::string& query) {
        const QString scene = folder_.filePath(QStringLiteral("szene.magnetlinse"));
        const QString out = folder_.filePath(QStringLiteral("ansicht.png"));
        // The scene file holds only the query line, with no comment line above it.
        std::ofstream(scene.toStdString()) << query << "\n";
        // MAGNETLINSE_RENDER is a string literal joined to the command at compile time; paths are
        // single-quoted so spaces in them do not split arguments.
        const std::string command = "'" MAGNETLINSE_RENDER "' --scene '" + scene.toStdString() +
                                    "' --out '" + out.toStdString() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // Passes only when the renderer exited normally with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << query;
        // Both views are converted to RGB32 so that == compares pixels and not formats.
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir folder_;
};

TEST_F(SceneComparisonTest, EachSideIsTheCommandLinesViewOfItsSceneLabelledWithWhatDiffers) {
    const std::string loop = "source=sample1&lens=300,300&focal=3";
    const std::string bell = "source=sample1&lens=280,310&focal=8.4&spread=2&field=bell&current=reversed";
    ASSERT_TRUE(comparison().ShowQuery(SceneComparison::Left, QString::fromStdString(loop)));
    ASSERT_TRUE(comparison().ShowQuery(SceneComparison::Right, QString::fromStdString(bell)));

    // Each side must match what the command line renders for that same query, pixel for pixel.
    EXPECT_TRUE(comparison().view(SceneComparison::Left) == CommandLineView(loop));
    EXPECT_TRUE(comparison().view(SceneComparison::Right) == CommandLineView(bell));
    // Labels use the German decimal comma, as in "8,4", and name field, spread and current
    // direction.
    EXPECT_EQ(comparison().label(SceneComparison::Left),
              "Linse bei 300, 300, Brennweite 3, Stromschleife, Energiebreite 0 %, Strom vorwärts");
    EXPECT_EQ(comparison().label(SceneComparison::Right),
              "Linse bei 280, 310, Brennweite 8,4, Glockenfeld, Energiebreite 2 %, Strom umgekehrt");
}

TEST_F(SceneComparisonTest, CtrlShiftVOpensItWithTheWindowsSceneOnBothSides) {
    // 37 tenths must reach both sides as focal=3.7 in their queries.
    form().settings().setFocalTenths(37);
    QTest::keyClick(&form(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(comparison().window(), nullptr);
    EXPECT_TRUE(comparison().window()->isVisible());
    for (auto side : {SceneComparison::Left, SceneComparison::Right}) {
        EXPECT_EQ(comparison().label(side), "gleiche Szene");
        EXPECT_TRUE(comparison().query(side).contains("focal=3.7")) << comparison().query(side).toStdString();
    }
    // Nothing of the main window changes: its view is still the white one before "Start".
    EXPECT_FALSE(form().resultView().hasShownView());
    // Closed here so the comparison window does not outlive the test.
    comparison().window()->close();
}

TEST_F(SceneComparisonTest, ABadSceneIsRefusedOnItsSideByNameKeepingItsView) {
    // A good scene first, so there is a view that each refusal must leave unchanged.
    ASSERT_TRUE(comparison().ShowQuery(SceneComparison::Left, "focal=4"));
    const QImage before = comparison().view(SceneComparison::Left);
    for (const char* bad : {"focal=12", "source=/nowhere/bild.bmp", "colour=red"}) {
        EXPECT_FALSE(comparison().ShowQuery(SceneComparison::Left, bad)) << bad;
        EXPECT_TRUE(comparison().view(SceneComparison::Left) == before) << bad;
    }
    // Shown again last, so the message on screen is the one for focal=12.
    EXPECT_FALSE(comparison().ShowQuery(SceneComparison::Left, "focal=12"));
    bool named = false;
    // Passes when some label names the key "focal" and contains "10".
    for (const QLabel* each : comparison().window()->findChildren<QLabel*>())
        named = named || (each->text().contains("focal") && each->text().contains("10"));
    EXPECT_TRUE(named);
}

TEST_F(SceneComparisonTest, SavesBothViewsUnderTheirLabelsAsOnePicture) {
    ASSERT_TRUE(comparison().ShowQuery(SceneComparison::Left, "focal=2"));
    ASSERT_TRUE(comparison().ShowQuery(SceneComparison::Right, "focal=9"));
    const QString path = folder_.filePath(QStringLiteral("vergleich.png"));
    comparison().setSavePathQuestion([&](const QString&) { return path; });
    comparison().SaveSideBySide();

    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    // 1220 is two 600-pixel views with a 20-pixel gap, so the right view starts at x 620.
    ASSERT_EQ(saved.width(), 1220);
    // Everything above the 600-pixel views is the label strip.
    const int labelHeight = saved.height() - 600;
    ASSERT_GT(labelHeight, 0);
    EXPECT_TRUE(saved.copy(0, labelHeight, 600, 600) == comparison().view(SceneComparison::Left));
    EXPECT_TRUE(saved.copy(620, labelHeight, 600, 600) == comparison().view(SceneComparison::Right));
    // The labels are written above the views.
    EXPECT_NE(saved.copy(0, 0, 600, labelHeight), QImage(600, labelHeight, QImage::Format_RGB32));
    bool written = false;
    // Stops at the first pixel that is not white in the strip above the left view; one is enough
    // to show a label was drawn.
    for (int y = 0; y < labelHeight && !written; ++y)
        for (int x = 0; x < 600 && !written; ++x) written = saved.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(written);
}

}  // namespace
