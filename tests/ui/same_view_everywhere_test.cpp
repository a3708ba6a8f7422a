// One scene, the same pixels: each scene here is shown by the window ("Start") and rendered by
// magnetlinse-render from a scene file, and the two views must be equal pixel for pixel: whole
// focal lengths and tenths between, energy spreads at 9.0 and elsewhere, the bell-shaped field,
// the reversed current, another voltage, the smooth view, and coils off the scale.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lens/scene_query.h"
#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"

namespace {

class SameViewEverywhereTest : public ShownFormTest,
                               public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        // With the window's grid of rows filled, a row it interpolated would be seen here.
        form().resultView().modelRowGrid().WaitUntilReady();
        char pattern[] = "/tmp/magnetlinse-scene-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        ShownFormTest::TearDown();
    }

    QImage WindowView(const lens::Scene& scene) {
        form().settings().SetSceneValues(scene);
        form().settings().setSource(scene.source == "sample2" ? Source::Sample2 : Source::Sample1);
        Click(controls().Button1);  // "Start"
        form().resultView().WaitForSmoothView();
        return form().resultView().shownView().convertToFormat(QImage::Format_RGB32);
    }

    QImage CommandLineView(const std::string& query) {
        const std::filesystem::path scene = folder_ / "szene.magnetlinse";
        std::ofstream(scene) << "# a scene\n" << query << "\n";
        const std::filesystem::path out = folder_ / "ansicht.png";
        const std::string command = "'" MAGNETLINSE_RENDER "' --scene '" + scene.string() +
                                    "' --out '" + out.string() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << query;
        return QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_RGB32);
    }

    std::filesystem::path folder_;
};

TEST_P(SameViewEverywhereTest, TheWindowAndTheCommandLineShowTheSamePixels) {
    const lens::Scene scene = lens::ReadSceneQuery(GetParam()).scene;
    const QImage window = WindowView(scene);
    const QImage commandLine = CommandLineView(GetParam());
    ASSERT_EQ(commandLine.size(), QSize(600, 600));
    EXPECT_TRUE(window == commandLine) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SameViewEverywhereTest,
    testing::Values("source=sample1&lens=300,300&focal=9", "source=sample2&lens=250,320&focal=3.7",
                    "source=sample1&lens=300,300&focal=9&spread=1",
                    "source=sample1&lens=300,300&focal=9&spread=2",
                    "source=sample1&lens=300,300&focal=9&spread=3",
                    "source=sample1&lens=300,300&focal=9&spread=4",
                    "source=sample1&lens=300,300&focal=9&spread=5",
                    "source=sample1&lens=300,300&focal=9&spread=6",
                    "source=sample1&lens=300,300&focal=9&spread=7",
                    "source=sample1&lens=300,300&focal=9&spread=8",
                    "source=sample1&lens=300,300&focal=9&spread=9",
                    "source=sample1&lens=300,300&focal=9&spread=10",
                    "source=sample2&lens=120,480&focal=2.4&spread=3.5",
                    "source=sample1&lens=300,300&focal=1&spread=10",
                    "source=sample1&lens=310,290&focal=5&field=bell",
                    "source=sample1&lens=310,290&focal=6.3&field=bell&spread=2",
                    "source=sample2&lens=300,300&focal=6.3&current=reversed",
                    "source=sample1&lens=300,300&focal=4&current=reversed&field=bell",
                    "source=sample1&lens=280,300&focal=7.1&voltage=30&spread=3",
                    "source=sample1&lens=300,300&focal=4.2&smooth=1",
                    "source=sample1&lens=300,300&focal=8&smooth=1&spread=5&voltage=30",
                    // Coils off the scale of focal lengths, weaker and stronger.
                    "source=sample1&lens=300,300&ampere_turns=0",
                    "source=sample2&lens=280,320&ampere_turns=500&field=bell",
                    "source=sample1&lens=300,300&ampere_turns=-6000&spread=2",
                    "source=sample1&lens=300,300&ampere_turns=4000&voltage=20&smooth=1"));

}  // namespace
