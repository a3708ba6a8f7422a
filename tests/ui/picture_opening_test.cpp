// Opening an own picture by the file dialog or by dropping it on the window: a 600 x 600
// bitmap ends as a typed path and "Bild laden" end, any other picture is fitted into 600 x 600.

#include "ui/picture_opening.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "pictures/picture_fitting.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/pattern_bitmap.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"

namespace fs = std::filesystem;

namespace {

// What a load leaves behind in the window.
struct OwnPictureState {
    // True when RadioButton3 is checked, read back by State().
    bool ownPictureChecked = false;
    // Whether the Image4 control is visible, so a load that hides it shows up as a difference.
    bool ownPictureShown = false;
    // The text of Edit1, so a dialog or drop route is expected to leave the same path there as a
    // typed one.
    QString path;
    pictures::PictureKind kind = pictures::PictureKind::None;
    // The image Image4 holds; two states compare equal only when these images compare equal as
    // QImage values.
    QImage image;
    // The texts of the error boxes, in the order they were shown, taken from the window's
    // recorder.
    std::vector<QString> messages;

    // The defaulted comparison checks all six fields member by member, so EXPECT_EQ on two states
    // fails on any field, including every message.
    bool operator==(const OwnPictureState&) const = default;
};

// Lets gtest print a state that failed a comparison; the kind is printed as its integer value.
void PrintTo(const OwnPictureState& s, std::ostream* os) {
    *os << "{checked " << s.ownPictureChecked << ", shown " << s.ownPictureShown << ", path "
        << s.path.toStdString() << ", kind " << int(s.kind) << ", " << s.image.width() << " x "
        << s.image.height() << ", messages:";
    for (const QString& m : s.messages) *os << " \"" << m.toStdString() << '"';
    *os << '}';
}

// One window, as the user finds it after "Weiter".
class Window {
public:
    // Each window is shown and then clicked past Button2 at once, so every test starts from the
    // page the user sees after "Weiter".
    Window() : form_(ShowForm()) { QTest::mouseClick(controls().Button2, Qt::LeftButton); }

    // The form is owned by form_, so this reference is valid only as long as the Window lives.
    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return controls_; }

    // Checks RadioButton3 before the path goes into Edit1 and Button3 is clicked, in the order a
    // user would do it; the text is set directly, so no key events reach Edit1.
    void TypePathAndLoad(const QString& path) {
        QTest::mouseClick(controls().RadioButton3, Qt::LeftButton);
        controls().Edit1->setText(path);
        QTest::mouseClick(controls().Button3, Qt::LeftButton);
    }

    // Replaces the opening's path question with one that records the folder it was asked in and
    // answers path, so no real dialog opens; an empty answer stands for a cancelled dialog.
    // FinishOpening is called so that State() reads the window only after the opening is over.
    void ChooseInDialog(const QString& path) {
        form().pictureOpening->setOpenPathQuestion([this, path](const QString& folder) {
            askedIn.push_back(folder);
            return path;
        });
        QTest::keyClick(&form(), Qt::Key_O, Qt::ControlModifier);
        form().pictureOpening->FinishOpening();
    }

    // Drags data onto the point of the window and drops it there.
    void Drop(const QMimeData& data, QPoint at = {300, 300}) {
        // The drag must be accepted on entering before the drop is sent, as in a real drag. Both
        // events are expected to be accepted even for content that is later refused with a
        // message.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&form(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        QCoreApplication::sendPostedEvents();  // the load runs once the drop is over
        // The posted load may hand its work on, so the opening is also finished before State() is
        // read.
        form().pictureOpening->FinishOpening();
    }

    // Each path becomes a local file URL in one QMimeData; two paths give a single drop carrying
    // two URLs.
    void DropFiles(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        QMimeData data;
        data.setUrls(urls);
        Drop(data);
    }

    // Builds the state only from what the controls show and from the recorded boxes, not from the
    // form's internals.
    OwnPictureState State() const {
        std::vector<QString> messages;
        for (const auto& box : recorder_.shown) messages.push_back(box.text);
        return {controls().RadioButton3->isChecked(),
                controls().Image4->isVisible(),
                controls().Edit1->text(),
                controls().Image4->picture().kind,
                controls().Image4->picture().image,
                messages};
    }

    // One folder for each time the path question was asked; OpenDialogTest expects home, home and
    // then the working folder.
    std::vector<QString> askedIn;

private:
    // recorder_ is declared before form_, so it is constructed before the window exists and
    // destroyed after it.
    ErrorBoxRecorder recorder_;
    std::unique_ptr<TForm1> form_;
    // Declared after form_ because it is built from *form_; members are initialised in declaration
    // order.
    const FormControls controls_{*form_};
};

// A file to open: its name in the working folder and how to write it. A null make leaves the file
// unwritten, giving a path that cannot be read.
struct PictureFile {
    const char* name;
    std::function<void(const QString& path)> make;
};

void PrintTo(const PictureFile& c, std::ostream* os) { *os << c.name; }

// A 600 x 600 red picture saved as BMP whatever the extension of path, which is how bild.gif gets
// bitmap contents. A failed save is a fatal failure that returns only from this function, but it
// still fails the test.
void WriteBitmap(const QString& path) {
    QImage image(600, 600, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// A 40 x 30 yellow JPEG; its size differs from 600 x 600, so opening it has to fit it.
void WriteJpeg(const QString& path) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(path, "JPG"));
}

// An 800 x 600 PNG with an alpha channel, filled with half-transparent blue; it has to be scaled
// to fit.
void WriteWidePng(const QString& path) {
    QImage image(800, 600, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    ASSERT_TRUE(image.save(path, "PNG"));
}

enum class Route { Dialog, Drop };

// Lets gtest print a Route parameter as "dialog" or "drop".
void PrintTo(Route r, std::ostream* os) { *os << (r == Route::Dialog ? "dialog" : "drop"); }

// Opens path by the route under test; the dialog route goes through Ctrl+O and the drop route
// through a one-file drop.
void OpenBy(Route route, Window& window, const QString& path) {
    if (route == Route::Dialog)
        window.ChooseInDialog(path);
    else
        window.DropFiles({path});
}

// gtest case names may hold only letters, digits and underscores, so dots become underscores:
// Dialog with "foto.JPEG" gives "dialog_foto_JPEG".
std::string CaseName(Route route, const char* fileName) {
    QString name = QString::fromUtf8(fileName);
    name.replace('.', '_');
    return (route == Route::Dialog ? "dialog_" : "drop_") + name.toStdString();
}

// Parameters are a route and a file, combined into every pair.
class OpenRouteTest : public ::testing::TestWithParam<std::tuple<Route, PictureFile>> {
protected:
    // Builds the full path of name inside this test's temporary folder.
    QString PathOf(const char* name) {
        return QString::fromStdString((working_.path() / name).string());
    }
    TemporaryWorkingFolder working_{"magnetlinse-opening"};
};

// A 600 x 600 bitmap is taken as it is, and a file that cannot be read gives the same message.
TEST_P(OpenRouteTest, EndsAsATypedPathAndBildLaden) {
    const auto& [route, file] = GetParam();
    const QString path = PathOf(file.name);
    // For fehlt.bmp nothing is written, so both windows try a missing file.
    if (file.make) file.make(path);

    // The typed window is the reference. The chosen window must match it exactly, including any
    // error message, so a missing file gives the same message on every route.
    Window typed;
    typed.TypePathAndLoad(path);
    Window chosen;
    OpenBy(route, chosen, path);

    // Checked on its own as well, so a route that loads nothing cannot pass just because both
    // windows stayed unchanged.
    EXPECT_TRUE(chosen.State().ownPictureChecked);
    EXPECT_EQ(chosen.State(), typed.State());
    // Nothing was scaled, neither for a 600 x 600 bitmap nor for a file that could not be read, so
    // the fitting note stays hidden.
    EXPECT_TRUE(chosen.controls().Label4->isHidden());
}

// Two routes times two files give four cases, named for example dialog_rot_bmp and drop_fehlt_bmp.
INSTANTIATE_TEST_SUITE_P(Cases, OpenRouteTest,
                         ::testing::Combine(::testing::Values(Route::Dialog, Route::Drop),
                                            ::testing::Values(PictureFile{"rot.bmp", WriteBitmap},
                                                              PictureFile{"fehlt.bmp", nullptr})),
                         [](const auto& info) {
                             return CaseName(std::get<0>(info.param), std::get<1>(info.param).name);
                         });

// A file that has to be fitted or taken for its contents, with the note it should produce and the
// single message a typed path gives.
struct FittedFile {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* note;          // Label4, empty where nothing had to be scaled
    const char* typedMessage;  // what the typed path comes to
};

// Lets gtest print a fitted-file parameter by its file name.
void PrintTo(const FittedFile& c, std::ostream* os) { *os << c.name; }

class OpenFittedTest : public ::testing::TestWithParam<std::tuple<Route, FittedFile>> {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-opening"};
};

// Any picture becomes a 600 x 600 bitmap that "Start" renders; typed, the path keeps its
// messages.
TEST_P(OpenFittedTest, BecomesABitmapThatStartRenders) {
    const auto& [route, file] = GetParam();
    const QString path = QString::fromStdString((working_.path() / file.name).string());
    // Every fitted case writes its file, so make is never null here.
    file.make(path);

    Window window;
    OpenBy(route, window, path);
    const OwnPictureState opened = window.State();
    // The expected image comes from calling OpenFittedPicture on the same path. The route must
    // keep the typed-looking path and give a bitmap kind, even for a PNG or a JPEG, without any
    // message.
    EXPECT_EQ(opened, (OwnPictureState{true,
                                       true,
                                       path,
                                       pictures::PictureKind::Bitmap,
                                       pictures::OpenFittedPicture(path).picture.image,
                                       {}}));
    // The first character of note decides: for bild.gif the note is empty, so Label4 stays hidden
    // and its text is empty.
    EXPECT_EQ(window.controls().Label4->isVisible(), *file.note != 0);
    EXPECT_EQ(window.controls().Label4->text(), QString::fromUtf8(file.note));

    QTest::mouseClick(window.controls().Button1, Qt::LeftButton);  // "Start"
    // The fitted bitmap is accepted by "Start" without any box.
    EXPECT_TRUE(window.State().messages.empty());
    // Image2 is converted to RGB32 before the comparison, so only the pixel values have to match
    // what RenderedView gives for Image4's picture with LensTable[6] at 300, 300.
    EXPECT_EQ(
        window.controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32),
        RenderedView(window.controls().Image4->picture(), window.form().LensTable[6], 300, 300));

    // Typed, the same path is refused by "Bild laden" or, loaded as a JPEG, by "Start".
    QTest::mouseClick(window.controls().Button3, Qt::LeftButton);
    // No message was shown before this point, so the single expected message comes either from
    // Button3 (the PNG and GIF extensions) or from this second "Start" (the JPEG).
    QTest::mouseClick(window.controls().Button1, Qt::LeftButton);
    EXPECT_EQ(window.State().messages, std::vector<QString>{QString::fromUtf8(file.typedMessage)});
}

// Three files on two routes make six cases, named like drop_breit_png.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFittedTest,
    ::testing::Combine(
        ::testing::Values(Route::Dialog, Route::Drop),
        ::testing::Values(FittedFile{"breit.png", WriteWidePng, "Eingepasst: 800 x 600 → 600 x 600",
                                     "Unbekannte Bilddateierweiterung (.png)"},
                          FittedFile{"foto.JPEG", WriteJpeg, "Eingepasst: 40 x 30 → 600 x 600",
                                     "Ein Bild kann nur geändert werden, wenn es ein Bitmap "
                                     "enthält."},
                          // A bitmap under another name is read by what it holds.
                          FittedFile{"bild.gif", WriteBitmap, "",
                                     "Unbekannte Bilddateierweiterung (.gif)"})),
    [](const auto& info) {
        return CaseName(std::get<0>(info.param), std::get<1>(info.param).name);
    });

// The note stays with the own picture's controls until a picture is taken as it is.
TEST(FittingNoteTest, ShowsWithTheOwnPictureUntilAPictureNeedsNoFitting) {
    // Follows Label4 through a sequence of steps: it shows after a fitted open, it hides with
    // another source, it returns with RadioButton3, and it hides after any load that needed no
    // fitting.
    TemporaryWorkingFolder working("magnetlinse-opening");
    const QString wide = QString::fromStdString((working.path() / "breit.png").string());
    const QString square = QString::fromStdString((working.path() / "rot.bmp").string());
    WriteWidePng(wide);
    WriteBitmap(square);
    Window window;
    const QLabel* note = window.controls().Label4;
    window.ChooseInDialog(wide);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->toolTip(),
              "Das Bild hatte 800 x 600 Pixel. Es wurde unverzerrt auf 600 x 600 Pixel gebracht "
              "und mittig auf Weiß gesetzt.");
    QTest::mouseClick(window.controls().RadioButton1, Qt::LeftButton);
    EXPECT_FALSE(note->isVisible());
    QTest::mouseClick(window.controls().RadioButton3, Qt::LeftButton);
    EXPECT_TRUE(note->isVisible());
    window.TypePathAndLoad(square);
    EXPECT_FALSE(note->isVisible());
    // The note is shown again by the wide picture, so the drop that follows is what has to hide
    // it.
    window.ChooseInDialog(wide);
    window.DropFiles({square});
    EXPECT_FALSE(note->isVisible());
}

TEST(OpenDialogTest, StartsAtHomeThenInTheFolderOpenedLastAndCancelChangesNothing) {
    TemporaryWorkingFolder working("magnetlinse-opening");
    const QString path = QString::fromStdString((working.path() / "rot.bmp").string());
    WriteBitmap(path);
    Window window;
    const OwnPictureState atStart = window.State();
    // An empty answer changes nothing in the window, but the folder asked in is still recorded, at
    // first the home folder.
    window.ChooseInDialog("");
    EXPECT_EQ(window.State(), atStart);
    window.ChooseInDialog(path);
    // After a successful open, the next question starts in the folder of the file opened last,
    // compared here as working.path() converted to a QString.
    window.ChooseInDialog("");
    EXPECT_EQ(window.askedIn, (std::vector<QString>{QDir::homePath(), QDir::homePath(),
                                                    QString::fromStdString(working.path())}));
}

// A drop that must be refused: how it fills the data and the one message that has to appear.
struct RefusedDrop {
    const char* what;
    std::function<void(QMimeData&, const QString& folder)> fill;
    const char* message;
};

void PrintTo(const RefusedDrop& c, std::ostream* os) { *os << c.what; }

class RefusedDropTest : public ::testing::TestWithParam<RefusedDrop> {};

// Both bitmaps exist, so every refusal comes from what was dropped and not from a missing file.
TEST_P(RefusedDropTest, ShowsWhyAndChangesNothing) {
    TemporaryWorkingFolder working("magnetlinse-opening");
    const QString folder = QString::fromStdString(working.path().string());
    WriteBitmap(folder + "/eins.bmp");
    WriteBitmap(folder + "/zwei.bmp");
    Window window;
    // The state before the drop plus exactly one message; any other change made by the drop fails
    // the test.
    OwnPictureState expected = window.State();
    expected.messages = {QString::fromUtf8(GetParam().message)};

    QMimeData data;
    GetParam().fill(data, folder);
    window.Drop(data);

    EXPECT_EQ(window.State(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDropTest,
    ::testing::Values(
        RefusedDrop{"two files",
                    [](QMimeData& data, const QString& folder) {
                        // Two local files in one drop; only one picture can be loaded at a time.
                        data.setUrls({QUrl::fromLocalFile(folder + "/eins.bmp"),
                                      QUrl::fromLocalFile(folder + "/zwei.bmp")});
                    },
                    "Bitte nur eine Datei auf das Fenster ziehen: es kann nur ein Bild auf "
                    "einmal geladen werden."},
        RefusedDrop{"a web address",
                    [](QMimeData& data, const QString&) {
                        // A URL that is not a local file.
                        data.setUrls({QUrl("https://example.org/bild.bmp")});
                    },
                    "Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden."},
        RefusedDrop{"a name cut short by a NUL",
                    [](QMimeData& data, const QString& folder) {
                        // A file URL whose name carries a percent-encoded NUL character.
                        data.setUrls({QUrl("file://" + folder + "/eins%00.bmp")});
                    },
                    "Der Dateiname enthält ein Nullzeichen; so kann keine Datei heißen."},
        RefusedDrop{"a file of another computer",
                    [](QMimeData& data, const QString& folder) {
                        // A file URL with a host name, which the expected message repeats in
                        // brackets.
                        data.setUrls({QUrl("file://anderer" + folder + "/eins.bmp")});
                    },
                    "Die Datei liegt auf einem anderen Rechner (anderer): nur eine Bilddatei "
                    "dieses Rechners kann als eigenes Bild geladen werden."},
        RefusedDrop{
            "text",
            [](QMimeData& data, const QString& folder) { data.setText(folder + "/eins.bmp"); },
            "Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A drop on a text field goes to the window too, instead of putting text into the field.
TEST(DropTargetTest, NoControlTakesADropForItself) {
    // Every child widget has drops turned off, so a drop on Edit1 reaches the form instead of
    // inserting text; a QLineEdit accepts drops unless told not to.
    Window window;
    for (const QWidget* control : window.form().findChildren<QWidget*>())
        EXPECT_FALSE(control->acceptDrops()) << control->objectName().toStdString();
    EXPECT_TRUE(window.form().acceptDrops());
}

}  // namespace

namespace {

// In live mode a picture shows through the lens as soon as it is loaded, by whichever way.
TEST(LiveOpeningTest, EveryWayOfLoadingShowsThePictureThroughTheLens) {
    TemporaryWorkingFolder working{"magnetlinse-live-opening"};
    const QString path = QString::fromStdString((working.path() / "muster.bmp").string());
    // Every pixel of the pattern differs, so any wrong source point changes the rendered view.
    ASSERT_TRUE(PatternBitmap().image.save(path, "BMP"));
    const struct {
        const char* way;
        std::function<void(Window&)> load;
    } ways[] = {
        {"Bild laden", [&](Window& w) { w.TypePathAndLoad(path); }},
        {"Enter",
         [&](Window& w) {
             // Like TypePathAndLoad, except that Return in Edit1 takes the place of the click on
             // Button3.
             QTest::mouseClick(w.controls().RadioButton3, Qt::LeftButton);
             w.controls().Edit1->setText(path);
             QTest::keyClick(w.controls().Edit1, Qt::Key_Return);
         }},
        {"Strg+O", [&](Window& w) { w.ChooseInDialog(path); }},
        {"drop", [&](Window& w) { w.DropFiles({path}); }},
    };
    // Each way gets a fresh window, so an earlier load cannot be what Image2 shows.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Window window;
        // CheckBox1 is clicked before loading, and Button1 is never clicked, so Image2 can only
        // change because of the load itself.
        QTest::mouseClick(window.controls().CheckBox1, Qt::LeftButton, {}, {8, 8});
        way.load(window);
        // Lets posted updates run before Image2 is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.State().messages.empty());
        const QImage expected =
            RenderedView(window.controls().Image4->picture(), window.form().LensTable[6], 300, 300);
        EXPECT_EQ(window.controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32),
                  expected);
    }
}

// A picture is decoded on a worker: the window answers meanwhile, and the picture shows once
// it is done.  The decoder waits for the test to let it go, so nothing depends on timing.
class OpeningWorkerTest : public ::testing::Test {
protected:
    OpeningWorkerTest() {
        WriteWidePng(wide_);
        WriteBitmap(square_);
        // The decoder records whether it ran on the window's thread. Off that thread it blocks
        // only for wide_; square_ decodes at once. Either way the result is OpenFittedPicture's.
        window_.form().pictureOpening->setDecoder([this](const QString& path) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                decodedOnWindowThread_ = true;
            else if (path == wide_)
                HoldDecoding();
            return pictures::OpenFittedPicture(path);
        });
    }

    // A decoding still held is let go, so that a failed case does not wait for it forever.
    ~OpeningWorkerTest() override { letGo_.release(); }

    // Tells the test the worker has reached the decoder, then waits until the test lets it go;
    // both semaphores start at zero.
    void HoldDecoding() {
        entered_.release();
        letGo_.acquire();
    }
    // Unlike ChooseInDialog, this does not finish the opening, so the decoding can still be in
    // progress when it returns.
    void StartOpening(const QString& path) {
        window_.form().pictureOpening->setOpenPathQuestion([path](const QString&) { return path; });
        QTest::keyClick(&window_.form(), Qt::Key_O, Qt::ControlModifier);
    }
    PictureOpening& opening() { return *window_.form().pictureOpening; }

    // Declared first because wide_ and square_ are built from its path.
    TemporaryWorkingFolder working_{"magnetlinse-opening"};
    const QString wide_ = QString::fromStdString((working_.path() / "breit.png").string());
    const QString square_ = QString::fromStdString((working_.path() / "rot.bmp").string());
    Window window_;
    QSemaphore entered_;
    QSemaphore letGo_;
    // Set only if the decoder ran on the thread of the application object.
    bool decodedOnWindowThread_ = false;
};

TEST_F(OpeningWorkerTest, TheWindowAnswersWhileAPictureIsDecoded) {
    StartOpening(wide_);
    // Right after Ctrl+O the decoder has not run on the window thread.
    ASSERT_FALSE(decodedOnWindowThread_);
    // Blocks until the worker is inside the decoder for wide_.
    entered_.acquire();  // the worker is decoding
    EXPECT_TRUE(opening().isOpening());

    // The window reacts to RadioButton2 while the worker is still held, and the source setting
    // follows the click.
    QTest::mouseClick(window_.controls().RadioButton2, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.controls().RadioButton2->isChecked());
    EXPECT_EQ(window_.form().settings().source(), LensSettings::Source::Sample2);
    EXPECT_TRUE(opening().isOpening());

    letGo_.release();
    opening().FinishOpening();
    EXPECT_FALSE(opening().isOpening());
    // Once finished, the opened picture takes over: RadioButton3 is checked again although
    // RadioButton2 was chosen during the decoding.
    EXPECT_EQ(window_.State(), (OwnPictureState{true,
                                                true,
                                                wide_,
                                                pictures::PictureKind::Bitmap,
                                                pictures::OpenFittedPicture(wide_).picture.image,
                                                {}}));
}

TEST_F(OpeningWorkerTest, APictureOpenedLaterWinsOverOneStillBeingDecoded) {
    StartOpening(wide_);
    entered_.acquire();
    // square_ is decoded without being held, so FinishOpening here waits only for the later
    // opening.
    StartOpening(square_);
    opening().FinishOpening();
    const OwnPictureState square = window_.State();
    EXPECT_EQ(square.path, square_);
    EXPECT_EQ(square.image.size(), QSize(600, 600));
    // The corner pixel is the red of WriteBitmap, not the blue of the wide picture.
    EXPECT_EQ(square.image.pixel(0, 0), qRgb(255, 0, 0));

    letGo_.release();
    // Waiting for the global pool, then processing events, delivers any result of the held
    // decoding; the state must stay that of square_.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.State(), square);
}

TEST_F(OpeningWorkerTest, APictureLoadedByBildLadenWinsOverOneStillBeingDecoded) {
    StartOpening(wide_);
    entered_.acquire();
    QTest::mouseClick(window_.controls().RadioButton3, Qt::LeftButton);
    window_.controls().Edit1->setText(square_);
    // The typed load also ends the pending opening, as isOpening() shows right after.
    QTest::mouseClick(window_.controls().Button3, Qt::LeftButton);  // "Bild laden"
    const OwnPictureState square = window_.State();
    EXPECT_EQ(square.path, square_);
    EXPECT_FALSE(opening().isOpening());

    letGo_.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.State(), square);
}

// A small file declaring a huge progressive picture is refused with its size, and the picture
// shown before stays.
TEST(OpenBombTest, IsRefusedAndTheOldPictureStays) {
    TemporaryWorkingFolder working{"magnetlinse-opening"};
    const QString square = QString::fromStdString((working.path() / "rot.bmp").string());
    const QString bomb = QString::fromStdString((working.path() / "bombe.jpg").string());
    WriteBitmap(square);
    // The regression file comes from the folder given by FUZZ_REGRESSIONS_DIR.
    QFile::copy(QStringLiteral(FUZZ_REGRESSIONS_DIR "/jpeg-progressive-declares-40000-squared.jpg"),
                bomb);
    Window window;
    // A picture is loaded first, so there is an old picture that has to survive.
    window.ChooseInDialog(square);
    const QImage before = window.State().image;
    window.ChooseInDialog(bomb);
    const OwnPictureState after = window.State();
    EXPECT_EQ(after.image, before);
    // Exactly one box, whose text has to start with the refusal naming the declared size.
    ASSERT_EQ(after.messages.size(), 1u);
    EXPECT_TRUE(
        after.messages[0].startsWith(QStringLiteral("JPEG-Bild ist zu groß (40000 × 40000 Pixel)")))
        << after.messages[0].toStdString();
}

}  // namespace
