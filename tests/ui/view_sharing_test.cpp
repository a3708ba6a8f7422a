// Keeping what the right view shows: saving it into a picture file and copying it.

#include "ui/view_sharing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/shape_view.h"
#include "ui/up_down.h"

namespace fs = std::filesystem;

namespace {

// A point 300 pixels into the right view in both directions, taking its left edge at window x 616
// and its top at 8.
constexpr QPoint kRightViewPoint(616 + 300, 8 + 300);

// Unlike the other window tests, this fixture also makes the window active so that Ctrl+S and
// Ctrl+C sent to the form reach its shortcuts, and it replaces the save dialog with an answer the
// test sets.
class ViewSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        controls_.emplace(*form_);
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::mouseClick(controls().Button2, Qt::LeftButton);  // "Weiter"
        // Each save asks this function in place of a dialog: it records the proposed path and
        // returns answer_, where an empty answer means the user cancelled.
        sharing().setSavePathQuestion([this](const QString& proposed) {
            proposals_.push_back(proposed);
            return answer_;
        });
    }

    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }
    // The form's viewSharing object, which holds the save dialog hook, the proposed path and the
    // right view's menu.
    ViewSharing& sharing() { return *form().viewSharing; }

    // Puts the lens somewhere off-centre and renders, so the view is not all one colour.
    void RenderAView() {
        // Window point (258, 288) places the lens at (250, 280) in the picture, off-centre, before
        // Start renders.
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 250, 8 + 280));
        QTest::mouseClick(controls().Button1, Qt::LeftButton);
        ASSERT_FALSE(controls().Image2->picture().isEmpty());
    }

    QImage View() {
        return controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }

    // Sets the answer the dialog hook will give, then clicks the save button, which asks that hook
    // for the path.
    void SaveAs(const fs::path& path) {
        answer_ = QString::fromStdString(path.string());
        QTest::mouseClick(controls().Button6, Qt::LeftButton);
    }

    // File names only, as a set, so two listings compare equal when the folder's contents are
    // unchanged whatever the order.
    std::set<std::string> FolderContents(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    TemporaryWorkingFolder working_{"magnetlinse-sharing"};
    const fs::path& folder_ = working_.path();
    ErrorBoxRecorder recorder_;
    QString answer_;
    std::vector<QString> proposals_;

private:
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};

// One lossless save case: the file name to save as and the format QImageReader should detect in
// the saved file.
struct ExactFormat {
    const char* file;
    const char* format;  // as QImageReader names it
};

class SavedFileTest : public ViewSharingTest, public ::testing::WithParamInterface<ExactFormat> {};

TEST_P(SavedFileTest, HoldsTheViewPixelForPixel) {
    RenderAView();
    SaveAs(folder_ / GetParam().file);
    ASSERT_TRUE(recorder_.shown.empty()) << recorder_.shown[0].text.toStdString();
    const QString path = QString::fromStdString((folder_ / GetParam().file).string());
    EXPECT_EQ(QImageReader(path).format(), GetParam().format);
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, View());
}

// The upper-case BMP case checks that the extension is matched without regard to case; the index
// makes the two bmp names distinct, e.g. "bmp1" and "bmp2".
INSTANTIATE_TEST_SUITE_P(Formats, SavedFileTest,
                         ::testing::Values(ExactFormat{"ansicht.png", "png"},
                                           ExactFormat{"ansicht.bmp", "bmp"},
                                           ExactFormat{"ANSICHT.BMP", "bmp"}),
                         [](const auto& info) {
                             return std::string(info.param.format) + std::to_string(info.index);
                         });

// JPEG is lossy, so only the detected format and the full 600×600 size are checked, not the
// pixels.
TEST_F(ViewSharingTest, AJpegHoldsTheWholeView) {
    RenderAView();
    SaveAs(folder_ / "ansicht.jpg");
    ASSERT_TRUE(recorder_.shown.empty());
    QImageReader reader(QString::fromStdString((folder_ / "ansicht.jpg").string()));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(600, 600));
}

// With nothing rendered, the saved file is a 600×600 all-white picture, while the view itself
// keeps holding no picture.
TEST_F(ViewSharingTest, BeforeAnyRenderingCtrlSSavesTheEmptyWhiteView) {
    answer_ = QString::fromStdString((folder_ / "leer.png").string());
    QTest::keyClick(&form(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(proposals_.size(), 1u);
    ASSERT_TRUE(recorder_.shown.empty());
    QImage white(600, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(QImage(answer_).convertToFormat(QImage::Format_RGB32), white);
    EXPECT_TRUE(controls().Image2->picture().isEmpty());  // the window shows it as before
}

// The name tells the focal length of the view shown, which may differ from the one set, and
// has the extension of the file type saved last.
TEST_F(ViewSharingTest, ProposesTheViewsFocalLengthInTheFolderAndTypeSavedIntoLast) {
    // First save: nothing saved before, so the proposal is in the home folder with .png and the
    // starting focal length 5.
    SaveAs(folder_ / "erste.png");
    // Two down-arrow steps take the focal length from 5 to 3, and the render then shows 3; the up
    // step afterwards sets 4 without rendering.
    QTest::mouseClick(controls().UpDown1->downArrow(), Qt::LeftButton);
    QTest::mouseClick(controls().UpDown1->downArrow(), Qt::LeftButton);
    RenderAView();
    QTest::mouseClick(controls().UpDown1->upArrow(), Qt::LeftButton);  // set, not shown
    fs::create_directory(folder_ / "andere");
    SaveAs(folder_ / "andere" / "zweite.bmp");
    // The second proposal uses the folder and .png type of the first save, with the shown focal
    // length 3 rather than the set 4.
    ASSERT_EQ(proposals_.size(), 2u);
    EXPECT_EQ(proposals_[0], QDir::home().filePath("magnetlinse-brennweite-5.png"));
    EXPECT_EQ(proposals_[1],
              QString::fromStdString((folder_ / "magnetlinse-brennweite-3.png").string()));

    // In live mode the slider value 37 renders at once, so the shown focal length becomes 3,7,
    // written with a comma; the proposal takes the folder and .bmp type of the save into "andere".
    QTest::mouseClick(controls().CheckBox1, Qt::LeftButton, {}, {8, 8});  // live mode
    controls().TrackBar1->setValue(37);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        sharing().ProposedSavePath(),
        QString::fromStdString((folder_ / "andere" / "magnetlinse-brennweite-3,7.bmp").string()));
}

TEST_F(ViewSharingTest, CancellingWritesNothing) {
    const std::set<std::string> before = FolderContents(folder_);
    // An empty answer cancels: the dialog was asked once, no error box appears, nothing is
    // written, and the next proposal is still the first-time one.
    SaveAs("");
    EXPECT_EQ(proposals_.size(), 1u);
    EXPECT_TRUE(recorder_.shown.empty());
    EXPECT_EQ(FolderContents(folder_), before);
    EXPECT_EQ(sharing().ProposedSavePath(), QDir::home().filePath("magnetlinse-brennweite-5.png"));
}

// One failing-save case: a label printed in test output, whether the case needs a non-root user,
// the folder setup returning the target path, and the reason expected in the message.
struct FailingSave {
    const char* when;
    bool needsNonRoot;
    // Prepares the folder and gives the path to save to.
    std::function<fs::path(const fs::path& folder)> prepare;
    const char* reason;
};

void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.when; }

class FailingSaveTest : public ViewSharingTest,
                        public ::testing::WithParamInterface<FailingSave> {};

// An existing file beside (or at) the target keeps its bytes, and no temporary file is left.
TEST_P(FailingSaveTest, ShowsTheReasonAndLeavesTheFolderAsItWas) {
    const FailingSave& c = GetParam();
    // Permission bits do not stop root, so the read-only case cannot fail under root and is
    // skipped.
    if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const fs::path existing = folder_ / "alt.png";
    // A file with known bytes; in the read-only case it is the target itself, and it must keep
    // those bytes after the failed save.
    std::ofstream(existing) << "die alten Bytes";
    RenderAView();
    const fs::path target = c.prepare(folder_);
    // Taken after prepare, so folders made by the setup count as part of the state that must be
    // left unchanged.
    const std::set<std::string> before = FolderContents(folder_);

    SaveAs(target);

    // Write permission is restored before any ASSERT can end the test, so the temporary folder can
    // still be cleared afterwards.
    fs::permissions(folder_, fs::perms::owner_all);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2.")
                  .arg(QString::fromStdString(target.string()), QString::fromUtf8(c.reason)));
    EXPECT_EQ(FolderContents(folder_), before);
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "die alten Bytes");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSaveTest,
    ::testing::Values(FailingSave{"read-only folder, existing file", true,
                                  [](const fs::path& folder) {
                                      // Removing write permission from the folder makes creating
                                      // any file in it fail, even while alt.png exists.
                                      fs::permissions(
                                          folder, fs::perms::owner_read | fs::perms::owner_exec);
                                      return folder / "alt.png";
                                  },
                                  "Zugriff verweigert"},
                      FailingSave{"folder vanished", false,
                                  [](const fs::path& folder) {
                                      // Creating and removing the folder leaves a path whose
                                      // parent folder does not exist.
                                      fs::create_directory(folder / "weg");
                                      fs::remove(folder / "weg");
                                      return folder / "weg" / "ansicht.png";
                                  },
                                  "Das System kann die angegebene Datei nicht finden"},
                      FailingSave{"target is a folder", false,
                                  [](const fs::path& folder) {
                                      // A folder with a picture-file name, so the target path
                                      // names a folder.
                                      fs::create_directory(folder / "ordner.png");
                                      return folder / "ordner.png";
                                  },
                                  "Der Name bezeichnet einen Ordner"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The unknown extension is rejected with a message naming the accepted types, and the folder
// listing stays the same.
TEST_F(ViewSharingTest, AnUnknownExtensionIsRefusedBeforeAnythingIsWritten) {
    const std::set<std::string> before = FolderContents(folder_);
    SaveAs(folder_ / "ansicht.gif");
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              "Unbekannte Bilddateierweiterung (.gif): Bilder werden als .png, .bmp, .jpg oder "
              ".jpeg gespeichert.");
    EXPECT_EQ(FolderContents(folder_), before);
}

TEST_F(ViewSharingTest, CtrlCPutsTheViewOnTheClipboard) {
    RenderAView();
    // Cleared first, so an image left on the clipboard by earlier tests cannot match the view.
    QApplication::clipboard()->clear();
    QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), View());
}

// The right view's topmost layer offers the menu and a tip; a left press there does nothing.
TEST_F(ViewSharingTest, TheRightViewsMenuSavesAndCopies) {
    // childAt returns the topmost widget at that point, the one that must carry the tip and
    // receive the menu request.
    QWidget* top = form().childAt(kRightViewPoint);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->toolTip().contains("Rechtsklick"));
    EXPECT_TRUE(controls().Button6->toolTip().contains("Strg+S"));
    RenderAView();

    // A left press there must not open the menu; the context menu event is then sent straight to
    // that widget to open it.
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, kRightViewPoint);
    EXPECT_FALSE(sharing().viewMenu()->isVisible());
    const QPoint local = top->mapFrom(&form(), kRightViewPoint);
    QContextMenuEvent press(QContextMenuEvent::Mouse, local, top->mapToGlobal(local));
    QApplication::sendEvent(top, &press);
    ASSERT_TRUE(sharing().viewMenu()->isVisible());
    const QList<QAction*> actions = sharing().viewMenu()->actions();
    // Eight actions and two separators, at positions 2 and 4; the shortcuts are shown after a tab
    // in each action's text.
    ASSERT_EQ(actions.size(), 10);
    EXPECT_EQ(actions[0]->text(), "Ansicht speichern…\tStrg+S");
    EXPECT_EQ(actions[1]->text(), "Ansicht kopieren\tStrg+C");
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), "Animation speichern…\tStrg+Umschalt+S");
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5]->text(), "Szene öffnen…\tStrg+Umschalt+O");
    EXPECT_EQ(actions[6]->text(), "Szene speichern…\tStrg+Alt+S");
    EXPECT_EQ(actions[7]->text(), "Link zur Szene kopieren\tStrg+Umschalt+L");
    EXPECT_EQ(actions[8]->text(), "Adresse der Browserseite…");
    EXPECT_EQ(actions[9]->text(), "Vergleich…\tStrg+Umschalt+V");

    // Triggering the copy action and then the save action must give the same picture as the view,
    // with no error box.
    QApplication::clipboard()->clear();
    actions[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), View());
    answer_ = QString::fromStdString((folder_ / "aus-dem-menue.png").string());
    actions[0]->trigger();
    EXPECT_EQ(QImage(answer_).convertToFormat(QImage::Format_RGB32), View());
    sharing().viewMenu()->hide();
    EXPECT_TRUE(recorder_.shown.empty());
}

}  // namespace
