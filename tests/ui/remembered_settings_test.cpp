// What the window remembers from one start to the next, kept in a settings file of the test's
// own: live mode, the folders of opening and saving, the file type saved last and the paths
// window's place; and a settings file that is broken or cannot be written.

#include "ui/remembered_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/error_box_recorder.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/form_controls.h"
#include "ui/animation_saving.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/last_folder.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/picture_opening.h"
#include "ui/result_view.h"
#include "ui/shape_view.h"
#include "ui/up_down.h"
#include "ui/view_sharing.h"

namespace fs = std::filesystem;

namespace {

// What a window starts with that it may have remembered.
struct StartState {
    // Fields are in the order of the aggregate initializer in TheNextStartTakesWhatWasChosenLast,
    // so a new field must be added at the same place there or the expected values shift onto the
    // wrong members.
    bool live = false;
    QString openFolder;
    QString proposedSavePath;
    QPoint pathsWindowPlace;
    QString proposedPathsSavePath;
    QPoint lensCentre{300, 300};
    int focalTenths = 50;
    bool smooth = false;
    double voltageKV = 10;
    double energySpreadPercent = 0;
    QString proposedAnimationPath;

    // The defaulted comparison checks every member with ==, so the doubles 2.5 and 3 must come
    // back from the store exactly as they were set.
    bool operator==(const StartState&) const = default;
};

// gtest finds this by argument-dependent lookup and uses it to print StartState values when a
// comparison fails; it writes the live flag, both proposed paths, the open folder and the paths
// window's place.
void PrintTo(const StartState& s, std::ostream* os) {
    *os << "{live " << s.live << ", open in " << s.openFolder.toStdString() << ", save as "
        << s.proposedSavePath.toStdString() << ", paths window at " << s.pathsWindowPlace.x() << ","
        << s.pathsWindowPlace.y() << ", paths saved as " << s.proposedPathsSavePath.toStdString()
        << '}';
}

class RememberedSettingsTest : public ::testing::Test {
protected:
    // Every file a test makes or names lands in the test's own temporary working folder, never in
    // the user's real settings.
    QString Path(const std::string& name) const {
        return QString::fromStdString((working_.path() / name).string());
    }

    // The window as the program starts it; a store of nullptr remembers nothing.
    std::unique_ptr<TForm1> Start(std::unique_ptr<QSettings> store) {
        auto form = std::make_unique<TForm1>();
        // The store is handed over before the window is shown, so remembered values are in place
        // when it first appears; without a store the window keeps its defaults.
        if (store) form->RememberSettings(std::move(store));
        form->setWindowState(Qt::WindowNoState);
        // At 1232 x 745 the layout is shown at factor 1, so a click at window point 150,450 on
        // Image4 lands on picture pixel 150,450.
        form->setGeometry(0, 0, 1232, 745);
        form->show();
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::mouseClick(ControlOf<QPushButton>(*form, "Button2"), Qt::LeftButton);  // "Weiter"
        // Lets the events queued by the click run before the caller looks at the window.
        QCoreApplication::processEvents();
        return form;
    }
    // Every start without arguments reads and writes the same file, which is how one window's
    // choices reach the next start.
    std::unique_ptr<TForm1> Start() { return Start(Store(StorePath())); }

    // IniFormat makes the store a text file at exactly this path, so BrokenStoreTest can write
    // broken text into it.
    static std::unique_ptr<QSettings> Store(const QString& path) {
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    QString StorePath() const { return Path("einstellungen/Magnetlinse.conf"); }

    // Reads each remembered value by the window's own route: the open folder through Ctrl+O, the
    // paths window's place and path by opening it with Button7, and checks that CheckBox1,
    // CheckBox2 and Edit2 show what the settings hold.
    static StartState StateOf(TForm1& form) {
        const FormControls controls(form);
        StartState state;
        state.live = form.settings().isLive();
        EXPECT_EQ(controls.CheckBox1->isChecked(), state.live);
        // The question records the folder it is offered and returns an empty path, so Ctrl+O opens
        // nothing and changes no state; state is captured by reference and outlives the call.
        form.pictureOpening->setOpenPathQuestion([&state](const QString& folder) {
            state.openFolder = folder;
            return QString();
        });
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        state.proposedSavePath = form.viewSharing->ProposedSavePath();
        QTest::mouseClick(controls.Button7, Qt::LeftButton);  // "Bahnen…"
        state.pathsWindowPlace = form.pathsWindow()->pos();
        state.proposedPathsSavePath = form.pathsWindow()->ProposedSavePath();
        const LensSettings& settings = form.settings();
        state.lensCentre = settings.lensCentre();
        state.focalTenths = settings.focalTenths();
        // The edit box must show the same focal length as the settings, not just the settings hold
        // it.
        EXPECT_EQ(controls.Edit2->text(), LensSettings::ShownFocalLengthText(state.focalTenths));
        state.smooth = settings.isSmooth();
        EXPECT_EQ(controls.CheckBox2->isChecked(), state.smooth);
        state.voltageKV = settings.voltageKV();
        state.energySpreadPercent = settings.energySpreadPercent();
        // The animation path is asked for the choice the window proposes itself, which is the
        // remembered one after a restart.
        state.proposedAnimationPath =
            form.animationSaving->ProposedSavePath(form.animationSaving->ProposedChoice());
        return state;
    }

    TemporaryWorkingFolder working_{"magnetlinse-remembered"};
    // Collects every error box the window shows; each test ends by checking it is empty.
    ErrorBoxRecorder recorder_;
};

TEST_F(RememberedSettingsTest, TheNextStartTakesWhatWasChosenLast) {
    // The four folders must exist before the window saves or opens in them, since their paths are
    // what the next start must propose.
    for (const char* folder : {"bilder", "ansichten", "bahnen", "filme"})
        fs::create_directory(working_.path() / folder);
    QImage picture(600, 600, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Path("bilder/rot.bmp"), "BMP"));
    {
        const auto form = Start();
        const FormControls controls(*form);
        // Answers the open question with the red picture, so its folder "bilder" becomes the open
        // folder to remember.
        form->pictureOpening->setOpenPathQuestion(
            [this](const QString&) { return Path("bilder/rot.bmp"); });
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        form->viewSharing->setSavePathQuestion(
            [this](const QString&) { return Path("ansichten/blick.bmp"); });
        QTest::mouseClick(controls.Button6, Qt::LeftButton);  // "Speichern…"
        // Clicking at 8,8 hits the box itself and turns live mode on.
        QTest::mouseClick(controls.CheckBox1, Qt::LeftButton, {}, {8, 8});
        QTest::mouseClick(controls.Button7, Qt::LeftButton);  // "Bahnen…"
        form->pathsWindow()->SetPathAsker(
            [this](QWidget*, const QString&) { return Path("bahnen/b.svg"); });
        QTest::mouseClick(form->pathsWindow()->saveButton(), Qt::LeftButton);
        // Moved after saving, so 40,50 is the place the window has when it is destroyed.
        form->pathsWindow()->move(40, 50);
        QTest::mouseClick(controls.Image4, Qt::LeftButton, {}, {150, 450});
        // One step up from the default 50 tenths gives the 60 expected after the restart.
        QTest::mouseClick(controls.UpDown1->upArrow(), Qt::LeftButton);
        QTest::mouseClick(controls.CheckBox2, Qt::LeftButton, {}, {8, 8});
        form->settings().setVoltageKV(2.5);
        form->settings().setEnergySpreadPercent(3);
        form->animationSaving->setChoiceQuestion([](const AnimationSaving::Choice&) {
            return AnimationSaving::Choice{6, 5.9, 2, 10};
        });
        form->animationSaving->setSavePathQuestion(
            [this](const QString&) { return Path("filme/f.gif"); });
        // The spy is made before SaveAnimation so that a fast finish is not missed.
        QSignalSpy saved(form->animationSaving, &AnimationSaving::finished);
        form->animationSaving->SaveAnimation();
        ASSERT_TRUE(saved.wait(60000));
        QCoreApplication::processEvents();
        // The streamed message is evaluated only when the assertion fails, so shown[0] is read
        // only when it exists.
        ASSERT_TRUE(recorder_.shown.empty()) << recorder_.shown[0].text.toStdString();
    }
    // The first window was destroyed at the end of the block above; this start reads what it left
    // in the store.
    const auto form = Start();
    const FormControls controls(*form);
    EXPECT_EQ(StateOf(*form), (StartState{true,
                                          Path("bilder"),
                                          Path("ansichten/magnetlinse-brennweite-5.bmp"),
                                          {40, 50},
                                          Path("bahnen/elektronenbahnen-brennweite-6.png"),
                                          {150, 450},
                                          60,
                                          true,
                                          2.5,
                                          3,
                                          Path("filme/magnetlinse-brennweite-6-bis-1.gif")}));
    // The marker is on the lens, and Start shows the view as it was set.
    EXPECT_EQ(controls.Shape2->geometry().center() + QPoint(1, 1) - controls.Image1->pos(),
              QPoint(150, 450));
    // Pressing "Start" must show the remembered lens and focal length, not the defaults.
    QTest::mouseClick(controls.Button1, Qt::LeftButton);  // "Start"
    form->resultView().WaitForSmoothView();
    EXPECT_EQ(form->resultView().shownLensCentre(), QPoint(150, 450));
    EXPECT_EQ(form->resultView().shownFocalTenths(), 60);
    EXPECT_TRUE(recorder_.shown.empty());
}

// With nothing remembered the window starts as it does without a store.
TEST_F(RememberedSettingsTest, AFirstStartIsAsWithoutRemembering) {
    StartState expected;
    {
        // No store: these are the window's plain defaults.
        const auto form = Start(nullptr);
        expected = StateOf(*form);
    }
    EXPECT_EQ(expected.live, false);
    EXPECT_EQ(expected.openFolder, QDir::homePath());
    // The default names carry focal length 5, the default 50 tenths; the types png and gif apply
    // when nothing was saved yet.
    EXPECT_EQ(expected.proposedSavePath, QDir::home().filePath("magnetlinse-brennweite-5.png"));
    EXPECT_EQ(expected.proposedPathsSavePath,
              QDir::home().filePath("elektronenbahnen-brennweite-5.png"));
    EXPECT_EQ(expected.proposedAnimationPath,
              QDir::home().filePath("magnetlinse-brennweite-5-bis-1.gif"));
    // The working folder is new, so the store file does not exist yet and must give the same state
    // as no store.
    const auto form = Start();
    EXPECT_EQ(StateOf(*form), expected);
    EXPECT_TRUE(recorder_.shown.empty());
}

struct BrokenStore {
    const char* what;
    // Makes the store's file (or what stands in its way) and gives the path to use.
    std::function<QString(const fs::path& folder)> make;
};

void PrintTo(const BrokenStore& c, std::ostream* os) { *os << c.what; }

// A failed ASSERT here returns only from Write, not from the test that called it.
void Write(const fs::path& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class BrokenStoreTest : public RememberedSettingsTest,
                        public ::testing::WithParamInterface<BrokenStore> {};

// The window starts as on a first start, and a change and the end of the program throw
// nothing and show nothing.
TEST_P(BrokenStoreTest, NeverStopsTheProgram) {
    StartState firstStart;
    {
        const auto form = Start(nullptr);
        firstStart = StateOf(*form);
    }
    // Each case makes its file after the first-start state was read, so only the second window
    // meets the broken store.
    const QString path = GetParam().make(working_.path());
    {
        const auto form = Start(Store(path));
        const FormControls controls(*form);
        EXPECT_EQ(StateOf(*form), firstStart);
        form->pathsWindow()->move(40, 50);
        // A change made while the store is broken must still take effect in the window.
        QTest::mouseClick(controls.CheckBox1, Qt::LeftButton, {}, {8, 8});
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->settings().isLive());
    }
    EXPECT_TRUE(recorder_.shown.empty()) << recorder_.shown[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreTest,
    ::testing::Values(
        BrokenStore{"garbage",
                    [](const fs::path& folder) {
                        QByteArray bytes;
                        // 4096 bytes from a fixed formula, the same on every run, after a section
                        // header that is never closed.
                        for (int i = 0; i < 4096; ++i) bytes += char((i * 7919 + i / 13) % 256);
                        Write(folder / "kaputt.conf", "[view\n=\x01\xff\n" + bytes);
                        return QString::fromStdString((folder / "kaputt.conf").string());
                    }},
        BrokenStore{"values of the wrong kind",
                    [](const fs::path& folder) {
                        // Every key holds text of the wrong kind or form for what the window reads
                        // from it.
                        Write(folder / "falsch.conf",
                              "[view]\nlive=vielleicht\n[open]\nfolder=/gibt/es/nicht\n"
                              "[save]\nfolder=@ByteArray(\\x1)\nfileType=gif\n"
                              "[paths]\nplace=@ByteArray(kaputt)\nfolder=3\n"
                              "[lens]\ncentre=1,2,3\nfocalTenths=101\nloopRadiusMM=nan\n"
                              "[electrons]\nvoltageKV=-1\nenergySpreadPercent=x\n"
                              "[animation]\nfolder=@Variant(\\0)\n");
                        return QString::fromStdString((folder / "falsch.conf").string());
                    }},
        BrokenStore{"a read-only folder",
                    [](const fs::path& folder) {
                        fs::create_directory(folder / "gesperrt");
                        // Owner may read and enter the folder but not write in it, so the store
                        // can be read as empty and never written.
                        fs::permissions(folder / "gesperrt",
                                        fs::perms::owner_read | fs::perms::owner_exec);
                        return QString::fromStdString((folder / "gesperrt/M.conf").string());
                    }},
        BrokenStore{"a file where its folder should be",
                    [](const fs::path& folder) {
                        // A regular file takes the place of the folder, so the path datei/M.conf
                        // can never be created.
                        Write(folder / "datei", "kein Ordner");
                        return QString::fromStdString((folder / "datei/M.conf").string());
                    }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Reading a named pipe would wait for a writer forever: only a regular file, or none yet, is
// taken as the store, and the window starts as without one.
TEST_F(RememberedSettingsTest, OnlyARegularFileOrNoneIsTakenAsTheStore) {
    // mkfifo returns 0 on success; the pipe has no writer, so reading it would block.
    ASSERT_EQ(::mkfifo((working_.path() / "pipe.conf").c_str(), 0644), 0);
    // A relative target is resolved from the link's own folder, so the link leads to the pipe.
    fs::create_symlink("pipe.conf", working_.path() / "link-to-pipe.conf");
    fs::create_directory(working_.path() / "folder.conf");
    Write(working_.path() / "regular.conf", "[view]\nlive=true\n");
    const std::pair<const char*, bool> cases[] = {
        {"pipe.conf", false},   {"link-to-pipe.conf", false}, {"folder.conf", false},
        {"regular.conf", true}, {"missing.conf", true},       {"missing/M.conf", true},
    };
    for (const auto& [name, taken] : cases)
        EXPECT_EQ(RememberedSettings::StoreAt(Path(name)) != nullptr, taken) << name;

    // StoreAt gives nullptr for the pipe, so the window starts without a store; being visible
    // shows nothing blocked on the pipe.
    const auto form = Start(RememberedSettings::StoreAt(Path("pipe.conf")));
    EXPECT_TRUE(form->isVisible());
    // The pipe is still there and still a pipe, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(working_.path() / "pipe.conf"));
    // A regular file is read: its live=true comes back.
    EXPECT_TRUE(RememberedSettings::StoreAt(Path("regular.conf"))->value("view/live").toBool());
}

// A huge settings file would be read whole: one larger than the limit is left alone, and the
// window starts with its defaults.
TEST_F(RememberedSettingsTest, ATooLargeStoreIsNotReadAndTheWindowStartsWithDefaults) {
    const QByteArray settings = "[view]\nlive=true\n";
    Write(working_.path() / "largest.conf", settings);
    // Padding to exactly the limit: a file of that size is still taken, so the limit is inclusive.
    fs::resize_file(working_.path() / "largest.conf", RememberedSettings::kLargestStoreBytes);
    Write(working_.path() / "huge.conf", settings);
    // 500 MiB, that is 524,288,000 bytes, far above the limit.
    fs::resize_file(working_.path() / "huge.conf", std::uintmax_t{500} * 1024 * 1024);

    EXPECT_NE(RememberedSettings::StoreAt(Path("largest.conf")), nullptr);
    EXPECT_EQ(RememberedSettings::StoreAt(Path("huge.conf")), nullptr);
    const auto form = Start(RememberedSettings::StoreAt(Path("huge.conf")));
    EXPECT_TRUE(form->isVisible());
    // The file says live=true, yet the window starts with live off because the file was not read.
    EXPECT_FALSE(form->settings().isLive());
    // The file keeps its size: neither StoreAt nor the start wrote to it.
    EXPECT_EQ(fs::file_size(working_.path() / "huge.conf"), std::uintmax_t{500} * 1024 * 1024);
}

TEST(ProgramStoreTest, IsWhereTheToolkitKeepsTheProgramsSettings) {
    const auto store = RememberedSettings::ProgramStore();
    ASSERT_NE(store, nullptr);
    // The program's store is the file QSettings picks for this organization and application name
    // in its default format and scope.
    EXPECT_EQ(store->fileName(),
              QSettings(QStringLiteral("magnetlinse"), QStringLiteral("Magnetlinse")).fileName());
}

}  // namespace
