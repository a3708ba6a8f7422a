// Scenes in the window: a scene file opened sets the lens as it says (and "Start" shows it), a
// file that is no scene changes nothing and says why, the scene is saved and its link copied,
// and the line below the panels names what differs from the start scene, which "Zurücksetzen"
// returns to.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/ui/shown_form.h"
#include "lens/lens_column.h"
#include "lens/model_row.h"
#include "lens/scene_query.h"
#include "platform/application.h"
#include "ui/picture_opening.h"
#include "ui/scene_sharing.h"
#include "ui/view_status.h"

namespace {

class SceneSharingTest : public ShownFormTest {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        char pattern[] = "/tmp/magnetlinse-scenes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        ShownFormTest::TearDown();
    }
    QString WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name) << text;
        return QString::fromStdString((folder_ / name).string());
    }
    SceneSharing& sharing() { return *form().sceneSharing; }
    QString Status() { return form().findChild<ViewStatus*>()->text(); }
    QPushButton* ResetButton() { return form().findChild<QPushButton*>("Button8"); }

    std::filesystem::path folder_;
};

TEST_F(SceneSharingTest, AnOpenedSceneSetsTheLensAndStartShowsIt) {
    sharing().OpenScene(
        WriteScene("a.magnetlinse", "# x\nsource=sample2&lens=250,320&focal=3.7&spread=2"));
    const LensSettings& settings = form().settings();
    EXPECT_EQ(settings.source(), Source::Sample2);
    EXPECT_EQ(settings.lensCentre(), QPoint(250, 320));
    EXPECT_EQ(settings.focalTenths(), 37);
    EXPECT_EQ(settings.energySpreadPercent(), 2);
    EXPECT_EQ(form().settings().CurrentScene(),
              lens::ReadSceneQuery("source=sample2&lens=250,320&focal=3.7&spread=2").scene);
    Click(controls().Button1);  // "Start"
    EXPECT_TRUE(form().resultView().showsCurrentSettings());
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(SceneSharingTest, AFileThatIsNoSceneSaysWhyAndChangesNothing) {
    const lens::Scene before = form().settings().CurrentScene();
    const QString path = WriteScene("b.magnetlinse", "source=sample2&focal=3.7&voltage=500\n");
    // As a drop runs it: a handler whose exception the error box shows.
    platform::RunHandler(
        [&] { form().pictureOpening->OpenDroppedFiles({QUrl::fromLocalFile(path)}); });
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text, "Die Datei \"" + path +
                                           "\" ist keine Szenendatei: voltage: 0,1 bis 300, "
                                           "nicht \"500\"");
    EXPECT_EQ(form().settings().CurrentScene(), before);
}

TEST_F(SceneSharingTest, SavesTheSceneAndCopiesItsLink) {
    form().settings().setFocalTenths(63);
    form().settings().setField(lens::optics::LensFieldKind::Bell);
    const QString path = QString::fromStdString((folder_ / "c.magnetlinse").string());
    sharing().setSavePathQuestion([&](const QString&) { return path; });
    sharing().AskAndSaveScene();
    std::stringstream text;
    text << std::ifstream(folder_ / "c.magnetlinse").rdbuf();
    EXPECT_EQ(text.str(), "# Magnetlinse\nsource=sample1&lens=300,300&focal=6.3&field=bell\n");
    sharing().CopyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "index.html?source=sample1&lens=300,300&focal=6.3&field=bell");
    sharing().setPageAddress("https://schule.example/linse/index.html");
    sharing().CopyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "https://schule.example/linse/index.html?source=sample1&lens=300,300&focal=6.3&"
              "field=bell");
}

TEST_F(SceneSharingTest, TheStatusNamesWhatDiffersFromTheStartAndResetReturnsToIt) {
    EXPECT_EQ(Status(), QString());
    EXPECT_FALSE(ResetButton()->isVisible());
    form().settings().setField(lens::optics::LensFieldKind::Bell);
    form().settings().setEnergySpreadPercent(2.5);
    EXPECT_EQ(Status(), "Anders als beim Start: Glockenfeld, Energiebreite 2,5 %");
    ASSERT_TRUE(ResetButton()->isVisible());
    EXPECT_EQ(ResetButton()->text(), "Zurücksetzen");
    Click(ResetButton());
    EXPECT_EQ(form().settings().field(), lens::optics::LensFieldKind::CurrentLoop);
    EXPECT_EQ(form().settings().energySpreadPercent(), 0);
    EXPECT_EQ(Status(), QString());
    EXPECT_FALSE(ResetButton()->isVisible());
}

TEST_F(SceneSharingTest, AStartSceneIsWhatResetReturnsTo) {
    sharing().StartWithScene(WriteScene("d.magnetlinse", "focal=8&voltage=30&smooth=1"));
    EXPECT_EQ(Status(), QString());
    form().settings().setVoltageKV(10);
    EXPECT_EQ(Status(), "Anders als beim Start: 10 kV");
    Click(ResetButton());
    EXPECT_EQ(form().settings().voltageKV(), 30);
    EXPECT_EQ(form().settings().focalTenths(), 80);
}

// A scene's second lens is the window's: opened, "Start" shows the column's view as every view
// of that scene is made (the view rows' own rows of the column), saved and linked it is lens2,
// and the status names it until "Zurücksetzen" takes it away again.
TEST_F(SceneSharingTest, ASecondLensIsOpenedShownSavedLinkedAndReset) {
    const std::string query = "source=sample2&lens=250,320&focal=4&lens2=bell:6:3.5:reversed";
    sharing().OpenScene(WriteScene("e.magnetlinse", query + "\n"));
    const LensSettings& settings = form().settings();
    ASSERT_TRUE(settings.secondLens());
    EXPECT_EQ(*settings.secondLens(),
              (lens::optics::SecondLens{lens::optics::LensFieldKind::Bell, 6, true, 3.5}));
    Click(controls().Button1);  // "Start"
    EXPECT_TRUE(form().resultView().showsCurrentSettings());
    // The column's rows: the first lens's strength, the second's field weighted beside it.
    namespace optics = lens::optics;
    const optics::LensModel loop = optics::CurrentLoopLens();
    const optics::ModelRow row = optics::ComputeModelRowOfStrength(
        optics::LensStrengthOfFocalLength(4, loop),
        optics::ColumnLensModel(loop, 4, false, *settings.secondLens()));
    EXPECT_EQ(form().resultView().shownView().convertToFormat(QImage::Format_RGB32),
              RenderedView(form().pictures().source(Source::Sample2),
                           optics::RoundedModelRow(row), 250, 320)
                  .convertToFormat(QImage::Format_RGB32));
    sharing().CopyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString("index.html?" + query));
    EXPECT_EQ(Status(), "Ansicht: Brennweite 4,0 bei (250, 320) · Anders als beim Start: zweite Linse");
    Click(ResetButton());
    EXPECT_FALSE(settings.secondLens());
    EXPECT_FALSE(form().resultView().showsCurrentSettings());
}

}  // namespace
