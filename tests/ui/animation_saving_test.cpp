// Saving an animation of the right view as the focal length runs, on a worker thread, with a
// progress dialog that can give up.

#include "ui/animation_saving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "lens/scene_query.h"
#include "lens/scene_sweep.h"
#include "pictures/animated_gif.h"
#include "tests/qt_printers.h"
#include "tests/read_gif.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/shown_form.h"
#include "ui/view_sharing.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any machine to render a few frames; the tests wait for a signal, not a time.
constexpr int kPatience = 120'000;

class AnimationSavingTest : public ShownFormTest {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        fs::create_directory(folder_);
        saving().setChoiceQuestion([this](const AnimationSaving::Choice& proposed) {
            proposedChoices_.push_back(proposed);
            return choice_;
        });
        saving().setSavePathQuestion([this](const QString& proposed) {
            proposedPaths_.push_back(proposed);
            return path_;
        });
    }
    void TearDown() override {
        resume_.release(1000);  // a worker held at a frame must not keep the window from closing
        ShownFormTest::TearDown();
    }

    AnimationSaving& saving() { return *form().animationSaving; }

    // Ctrl+Shift+S with the answers given; true once the animation has been saved.
    bool SaveWithShortcut(const AnimationSaving::Choice& choice, const fs::path& path) {
        choice_ = choice;
        path_ = QString::fromStdString(path.string());
        QSignalSpy finished(&saving(), &AnimationSaving::finished);
        PressShortcut();
        if (finished.isEmpty() && !finished.wait(kPatience)) return false;
        return finished.at(0).at(0).toBool();
    }

    // Ctrl+Shift+S with the answers given, not waiting for the animation.
    void StartSaving(const AnimationSaving::Choice& choice, const fs::path& path) {
        choice_ = choice;
        path_ = QString::fromStdString(path.string());
        PressShortcut();
    }

    // A step of the worker at which it waits, once held has been released, until resume_ is.
    std::function<void()> HoldWorker(QSemaphore& held) {
        return [this, &held] {
            held.release();
            resume_.acquire();
        };
    }

    // "Abbrechen" in the progress dialog.
    void ClickAbbrechen() {
        ASSERT_NE(saving().progressDialog(), nullptr);
        auto* abbrechen = saving().progressDialog()->findChild<QPushButton*>();
        ASSERT_NE(abbrechen, nullptr);
        QTest::mouseClick(abbrechen, Qt::LeftButton);
    }

    // Ctrl+Shift+S in the window, which the last progress dialog may have left inactive.
    void PressShortcut() {
        // That dialog goes as the event loop deletes it, after the wait that saw it end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // The right view after "Start" at a focal length in tenths.
    QImage WindowView(int tenths) {
        form().settings().setFocalTenths(tenths);
        Click(controls().Button1);
        return form().resultView().shownView().convertToFormat(QImage::Format_RGB32);
    }

    // What is in the folder the animations go to.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryWorkingFolder working_{"magnetlinse-animation"};
    const fs::path folder_ = working_.path() / "animationen";
    std::optional<AnimationSaving::Choice> choice_;
    QString path_;
    std::vector<AnimationSaving::Choice> proposedChoices_;
    std::vector<QString> proposedPaths_;
    QSemaphore resume_;
};

TEST_F(AnimationSavingTest, ProposesTheFocalLengthSetDownToOneIn40FramesAt10ASecond) {
    form().settings().setFocalTenths(37);
    EXPECT_EQ(saving().ProposedChoice(), (AnimationSaving::Choice{3.7, 1, 40, 10}));
    EXPECT_EQ(QFileInfo(saving().ProposedSavePath({3.7, 1, 40, 10})).fileName(),
              QStringLiteral("magnetlinse-brennweite-3,7-bis-1.gif"));

    // The right view's menu asks as Ctrl+Shift+S does; cancelled, nothing happens.
    QAction* entry = nullptr;
    for (QAction* action : form().viewSharing->viewMenu()->actions())
        if (action->text() == QStringLiteral("Animation speichern…\tStrg+Umschalt+S"))
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(proposedChoices_, (std::vector<AnimationSaving::Choice>{{3.7, 1, 40, 10}}));
    EXPECT_TRUE(proposedPaths_.empty());
    EXPECT_FALSE(saving().isSaving());
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(AnimationSavingTest, EachFrameIsTheWindowsViewAtItsFocalLength) {
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 250, 8 + 280));
    const struct {
        AnimationSaving::Choice choice;
        std::vector<int> tenths;
    } cases[] = {
        {{5, 3, 3, 10}, {50, 40, 30}},
        {{3.7, 3.5, 3, 25}, {37, 36, 35}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveWithShortcut(c.choice, folder_ / "lauf.gif"));
        EXPECT_TRUE(recorder_.shown.empty());
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        ASSERT_EQ(gif.frames.size(), c.tenths.size());
        for (std::size_t k = 0; k < c.tenths.size(); ++k)
            EXPECT_EQ(gif.frames[k], WindowView(c.tenths[k])) << c.tenths[k];
        EXPECT_EQ(gif.delays, std::vector<int>(c.tenths.size(), 100 / c.choice.framesPerSecond));
        EXPECT_TRUE(gif.loopsForever);
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lauf.gif"});
    // First into the home folder, then into the folder saved into last.
    ASSERT_EQ(proposedPaths_.size(), 2u);
    EXPECT_EQ(proposedPaths_[0], QDir::home().filePath("magnetlinse-brennweite-5-bis-3.gif"));
    EXPECT_EQ(QFileInfo(proposedPaths_[1]).absolutePath(),
              QString::fromStdString(folder_.string()));
}

// The voltage at a fixed coil, the current through zero and the lens along a line: each frame
// is the view "Start" shows of the frame's scene, set as a scene file would set it.
TEST_F(AnimationSavingTest, EachFrameOfAnyRunIsTheWindowsViewOfItsScene) {
    using Kind = lens::SceneSweep::Kind;
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 250, 8 + 280));
    form().settings().setFocalTenths(40);
    const lens::Scene start = lens::ReadSceneQuery("source=sample1&lens=250,280&focal=4").scene;
    const double coil = form().settings().AmpereTurns();
    const struct {
        AnimationSaving::Choice choice;
        // What changes from frame to frame: the voltage, the ampere-turns or the lens centre.
        std::vector<std::vector<double>> frames;
        const char* fileName;
    } cases[] = {
        {{10, 30, 3, 10, Kind::Voltage, {}, {}},
         {{10}, {20}, {30}},
         "magnetlinse-spannung-10-bis-30.gif"},
        {{2000, -2000, 3, 10, Kind::AmpereTurns, {}, {}},
         {{2000}, {0}, {-2000}},
         "magnetlinse-strom-2000-bis--2000.gif"},
        {{0, 0, 2, 10, Kind::LensCentre, {100, 300}, {500, 200}},
         {{100, 300}, {500, 200}},
         "magnetlinse-linse-100,300-bis-500,200.gif"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo(saving().ProposedSavePath(c.choice)).fileName(), c.fileName);
        form().settings().SetSceneValues(start);
        ASSERT_TRUE(SaveWithShortcut(c.choice, folder_ / "lauf.gif"));
        EXPECT_TRUE(recorder_.shown.empty());
        const ReadGif gif = ReadGifFile((folder_ / "lauf.gif").string());
        ASSERT_EQ(gif.frames.size(), c.frames.size());
        for (std::size_t k = 0; k < c.frames.size(); ++k) {
            lens::Scene scene = start;
            switch (c.choice.kind) {
                case Kind::Voltage:
                    scene.voltageKV = c.frames[k][0];
                    lens::SetAmpereTurns(scene, coil);  // the same coil
                    break;
                case Kind::AmpereTurns:
                    lens::SetAmpereTurns(scene, c.frames[k][0]);
                    break;
                default:
                    scene.lensX = int(c.frames[k][0]);
                    scene.lensY = int(c.frames[k][1]);
            }
            form().settings().SetSceneValues(scene);
            Click(controls().Button1);
            const QImage shown =
                form().resultView().shownView().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(gif.frames[k], shown) << k;
        }
    }
}

// A run whose coil would leave the lens's range is refused before a file is asked for.
TEST_F(AnimationSavingTest, ARunBeyondTheCoilsRangeIsRefused) {
    using Kind = lens::SceneSweep::Kind;
    form().settings().setFocalTenths(10);
    choice_ = AnimationSaving::Choice{10, 1, 10, 10, Kind::Voltage, {}, {}};
    PressShortcut();
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_TRUE(recorder_.shown[0].text.startsWith(QStringLiteral("Bild ")))
        << recorder_.shown[0].text.toStdString();
    EXPECT_TRUE(proposedPaths_.empty());
    EXPECT_FALSE(saving().isSaving());
}

// Above an energy spread of 0 the window shows the coloured view; its frames are reduced to 256
// colours as the animation holds them.
TEST_F(AnimationSavingTest, WithAnEnergySpreadTheFramesAreTheColouredViews) {
    form().settings().setEnergySpreadPercent(5);
    ASSERT_TRUE(SaveWithShortcut({5, 4, 2, 10}, folder_ / "farbig.gif"));
    const ReadGif gif = ReadGifFile((folder_ / "farbig.gif").string());
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0],
              pictures::IndexedFrame(WindowView(50)).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(gif.frames[1],
              pictures::IndexedFrame(WindowView(40)).convertToFormat(QImage::Format_RGB32));
}

// With "Geglättet" ticked the window shows smooth views, and so do the frames, also with an
// energy spread.
TEST_F(AnimationSavingTest, WithGeglaettetTheFramesAreTheSmoothViews) {
    form().settings().setSmooth(true);
    for (const double spread : {0.0, 5.0}) {
        form().settings().setEnergySpreadPercent(spread);
        ASSERT_TRUE(SaveWithShortcut({5, 4.5, 2, 10}, folder_ / "glatt.gif"));
        const ReadGif gif = ReadGifFile((folder_ / "glatt.gif").string());
        ASSERT_EQ(gif.frames.size(), 2u);
        for (const auto& [frame, tenths] : {std::pair{0, 50}, std::pair{1, 45}}) {
            form().settings().setFocalTenths(tenths);
            Click(controls().Button1);
            form().resultView().WaitForSmoothView();
            const QImage shown =
                form().resultView().shownView().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(gif.frames[frame],
                      pictures::IndexedFrame(shown).convertToFormat(QImage::Format_RGB32))
                << spread << ", " << tenths;
        }
    }
}

TEST_F(AnimationSavingTest, TheWindowWorksWhileFramesAreRenderedAndAbbrechenLeavesNoFile) {
    QSemaphore frameOneWritten;
    saving().setFrameWritten([&](int written) {
        if (written != 1) return;
        frameOneWritten.release();
        resume_.acquire();
    });
    choice_ = AnimationSaving::Choice{10, 1, 40, 10};
    path_ = QString::fromStdString((folder_ / "lauf.gif").string());
    QSignalSpy finished(&saving(), &AnimationSaving::finished);
    PressShortcut();
    ASSERT_TRUE(frameOneWritten.tryAcquire(1, kPatience));

    QProgressDialog* progress = saving().progressDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->labelText(), QStringLiteral("Animation wird gespeichert…"));
    EXPECT_EQ(progress->windowModality(), Qt::NonModal);

    // Meanwhile the window renders a view as ever.
    const QImage before = form().resultView().shownView();
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 200, 8 + 350));
    Click(controls().Button1);
    EXPECT_NE(form().resultView().shownView(), before);

    QPushButton* abbrechen = progress->findChild<QPushButton*>();
    ASSERT_NE(abbrechen, nullptr);
    EXPECT_EQ(abbrechen->text(), QStringLiteral("Abbrechen"));
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    resume_.release();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(FolderEntries().empty()) << "no animation and no temporary file";
    EXPECT_EQ(saving().progressDialog(), nullptr);
    EXPECT_TRUE(recorder_.shown.empty());
}

// Cancelled before the file is put in place, nothing is left; once it is in place, it stands.
// Either way what is reported is what is on disk.
TEST_F(AnimationSavingTest, ACancelAsTheLastFrameIsDoneIsReportedAsWhatIsOnDisk) {
    const struct {
        const char* cancelled;
        bool afterFilePlaced;
    } cases[] = {
        {"after the last frame is written", false},
        {"after the file is in place", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelled);
        QSemaphore held;
        const std::function<void()> hold = HoldWorker(held);
        saving().setFrameWritten([&](int written) {
            if (written == 3 && !c.afterFilePlaced) hold();
        });
        saving().setFilePlaced(c.afterFilePlaced ? hold : nullptr);
        QSignalSpy finished(&saving(), &AnimationSaving::finished);
        StartSaving({5, 4, 3, 10}, folder_ / "lauf.gif");
        ASSERT_TRUE(held.tryAcquire(1, kPatience));
        ClickAbbrechen();
        resume_.release();
        ASSERT_TRUE(finished.wait(kPatience));

        const bool saved = finished.at(0).at(0).toBool();
        EXPECT_EQ(saved, c.afterFilePlaced);
        if (saved) {
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lauf.gif"});
            EXPECT_EQ(ReadGifFile((folder_ / "lauf.gif").string()).frames.size(), 3u);
        } else {
            EXPECT_TRUE(FolderEntries().empty()) << "no animation and no temporary file";
        }
        EXPECT_FALSE(saving().isSaving());
        EXPECT_TRUE(recorder_.shown.empty());
        fs::remove(folder_ / "lauf.gif");
    }
}

struct CloseCase {
    AnimationSaving::OnClose answer;
    bool saved;
};

class ClosingWhileSavingTest : public AnimationSavingTest,
                               public ::testing::WithParamInterface<CloseCase> {};

// Closing the window asks; the window stays open until the animation has been finished or given
// up as answered, and then closes.
TEST_P(ClosingWhileSavingTest, TheWindowClosesOnceTheAnimationIsFinishedOrGivenUp) {
    QSemaphore held;
    const std::function<void()> hold = HoldWorker(held);
    saving().setFrameWritten([&](int written) {
        if (written == 1) hold();
    });
    int asked = 0;
    saving().setCloseQuestion([&] {
        ++asked;
        return GetParam().answer;
    });
    QSignalSpy finished(&saving(), &AnimationSaving::finished);
    StartSaving({5, 4, 3, 10}, folder_ / "lauf.gif");
    ASSERT_TRUE(held.tryAcquire(1, kPatience));

    EXPECT_FALSE(form().close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form().isVisible());
    ASSERT_NE(saving().progressDialog(), nullptr);
    EXPECT_EQ(saving().progressDialog()->isVisible(), GetParam().saved) << "progress shown";
    resume_.release();
    ASSERT_TRUE(finished.wait(kPatience));

    EXPECT_EQ(finished.at(0).at(0).toBool(), GetParam().saved);
    EXPECT_EQ(FolderEntries(),
              GetParam().saved ? std::vector<std::string>{"lauf.gif"} : std::vector<std::string>{});
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(recorder_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AnimationSaving, ClosingWhileSavingTest,
                         ::testing::Values(CloseCase{AnimationSaving::OnClose::Finish, true},
                                           CloseCase{AnimationSaving::OnClose::GiveUp, false}),
                         [](const auto& info) {
                             return info.param.saved ? "FertigSpeichern" : "SpeichernAbbrechen";
                         });

// Without an animation being saved, closing asks nothing.
TEST_F(AnimationSavingTest, ClosingWithoutAnAnimationBeingSavedAsksNothing) {
    int asked = 0;
    saving().setCloseQuestion([&] {
        ++asked;
        return AnimationSaving::OnClose::Finish;
    });
    EXPECT_TRUE(form().close());
    EXPECT_EQ(asked, 0);
}

// The question as the toolkit asks it; Escape loses nothing.
TEST(AnimationSavingCloseQuestion, AsksWhetherToFinishSavingOrToGiveItUp) {
    const struct {
        const char* press;
        AnimationSaving::OnClose answer;
    } cases[] = {
        {"Fertig speichern", AnimationSaving::OnClose::Finish},
        {"Speichern abbrechen", AnimationSaving::OnClose::GiveUp},
        {"Escape", AnimationSaving::OnClose::Finish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        QString question;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QString::fromUtf8(c.press)) button->click();
            if (QStringLiteral("Escape") == c.press) QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(AskOnClose(nullptr), c.answer);
        EXPECT_TRUE(question.startsWith(QStringLiteral("Die Animation wird noch gespeichert.")))
            << question.toStdString();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Fertig speichern", "Speichern abbrechen"}));
    }
}

TEST_F(AnimationSavingTest, APictureThatCannotBeRenderedIsRefusedBeforeAnythingIsAsked) {
    QImage photo(600, 600, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    const QString jpeg = QString::fromStdString((working_.path() / "foto.jpg").string());
    ASSERT_TRUE(photo.save(jpeg, "JPG"));
    // Loaded by its typed path, a JPEG stays a JPEG, which cannot be rendered.
    controls().RadioButton3->setChecked(true);
    controls().Edit1->setText(jpeg);
    form().Button3Click();
    recorder_.shown.clear();
    QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              QStringLiteral("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält."));
    EXPECT_TRUE(proposedChoices_.empty());
    EXPECT_FALSE(saving().isSaving());
}

TEST_F(AnimationSavingTest, AFailureIsShownAndLeavesNothing) {
    EXPECT_FALSE(SaveWithShortcut({5, 4, 2, 10}, folder_ / "fehlt" / "lauf.gif"));
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text.toStdString(),
              "Datei \"" + (folder_ / "fehlt" / "lauf.gif").string() +
                  "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht "
                  "finden.");
    EXPECT_TRUE(FolderEntries().empty());
}

}  // namespace
