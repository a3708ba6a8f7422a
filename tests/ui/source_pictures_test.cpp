// The three source views, the radio buttons that choose them, and loading an own picture.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "pictures/sample_pictures.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/shape_view.h"

namespace fs = std::filesystem;

namespace {

// Each test starts past the info panel in a new temporary working folder, so files written under
// bare names land there and relative paths typed into the path field resolve against it.
class SourcePicturesTest : public ShownFormTest {
protected:
    // Writes a 24-bit bitmap of the given size and colour into the current folder.
    QString WriteBitmap(const QString& name, QSize size, QColor colour) {
        // A 24-bit format, so the saved file is a 24-bit bitmap of one colour.
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        EXPECT_TRUE(image.save(name, "BMP"));
        return name;
    }

    // Types the path into the path field and clicks the load button, the same route a user takes.
    void LoadOwnPicture(const QString& path) {
        controls().Edit1->setText(path);
        Click(controls().Button3);
    }

    // Grabs the whole window and reads one pixel, so the checks see what is painted and not only
    // the picture the view holds.
    QRgb WindowPixel(int x, int y) { return form().grab().toImage().pixel(x, y); }

    // Every test in the fixture works in this folder, and its path builds the full file names in
    // the expected messages.
    TemporaryWorkingFolder working_{"magnetlinse-pictures"};
    const fs::path& folder_ = working_.path();
};

TEST_F(SourcePicturesTest, TheSamplePicturesAreInTheirViews) {
    // Sample 1 belongs in Image1 and sample 2 in Image3, each equal to what the sample loader
    // returns for that number.
    for (auto [view, number] : {std::pair{controls().Image1, 1}, std::pair{controls().Image3, 2}}) {
        EXPECT_EQ(view->picture().kind, pictures::PictureKind::Bitmap);
        EXPECT_EQ(view->picture().image, pictures::LoadSamplePicture(number).image);
    }
    // Sample 1 keeps its 8-bit indexed format after loading, and the own-picture view starts with
    // no picture.
    EXPECT_EQ(controls().Image1->picture().image.format(), QImage::Format_Indexed8);
    EXPECT_TRUE(controls().Image4->picture().isEmpty());
}

TEST_F(SourcePicturesTest, TheRadioButtonsChooseWhatIsShown) {
    // One row per click: the radio button, then which of the three views and whether the
    // own-picture controls (path field, load button, memo) should be visible afterwards.
    struct Step {
        QRadioButton* button;
        bool image1, image3, image4, ownControls;
    };
    const Step steps[] = {
        {controls().RadioButton2, false, true, false, false},
        {controls().RadioButton3, false, false, true, true},
        {controls().RadioButton1, true, false, false, false},
        {controls().RadioButton3, false, false, true, true},
        {controls().RadioButton2, false, true, false, false},
    };
    // The order returns to buttons already used, so each change is checked coming from a different
    // earlier choice.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button->objectName().toStdString());
        Click(step.button);
        EXPECT_EQ(controls().Image1->isVisible(), step.image1);
        EXPECT_EQ(controls().Image3->isVisible(), step.image3);
        EXPECT_EQ(controls().Image4->isVisible(), step.image4);
        EXPECT_EQ(controls().Edit1->isVisible(), step.ownControls);
        EXPECT_EQ(controls().Button3->isVisible(), step.ownControls);
        EXPECT_EQ(controls().Memo1->isVisible(), step.ownControls);
    }
    // Pressing the button already checked runs no handler.
    controls().Image1->show();
    // RadioButton2 is already checked after the last step, so Image1, shown by hand just before,
    // stays visible only if the click runs no handler.
    Click(controls().RadioButton2);
    EXPECT_TRUE(controls().Image1->isVisible());
}

TEST_F(SourcePicturesTest, AnOwnBitmapFillsTheViewAndItsLastRowStaysEmpty) {
    Click(controls().RadioButton3);
    // The 600×600 picture sits at window point (8, 8), so its last row is window row 607 and row
    // 608 lies just below it; that pixel is sampled before loading so it can be compared
    // afterwards.
    const QRgb belowLastRow = WindowPixel(300, 8 + 600);
    LoadOwnPicture(WriteBitmap("rot.bmp", {600, 600}, Qt::red));
    EXPECT_TRUE(controls().Image4->picture().isBitmap());
    EXPECT_EQ(WindowPixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(8 + 599, 8 + 599), qRgb(255, 0, 0));
    EXPECT_EQ(WindowPixel(300, 8 + 600), belowLastRow);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(SourcePicturesTest, TheUnchangedPathLoadsThatFile) {
    // The load button is clicked with the path field untouched, so the load succeeds only if the
    // field's starting text names this file in the working folder.
    WriteBitmap("c:\\testbild.bmp", {20, 10}, Qt::blue);
    Click(controls().RadioButton3);
    Click(controls().Button3);
    EXPECT_EQ(controls().Image4->picture().image.size(), QSize(20, 10));
    // A smaller picture leaves the rest of the view to what lies beneath.
    EXPECT_EQ(WindowPixel(8 + 5, 8 + 5), qRgb(0, 0, 255));
    // The 20×10 picture covers window points (8, 8) to (27, 17); point (308, 108) lies well
    // outside it.
    EXPECT_NE(WindowPixel(8 + 300, 8 + 100), qRgb(0, 0, 255));
}

TEST_F(SourcePicturesTest, AFailedLoadShowsTheMessageAndKeepsThePicture) {
    Click(controls().RadioButton3);
    LoadOwnPicture(WriteBitmap("gut.bmp", {30, 30}, Qt::green));
    const QImage loaded = controls().Image4->picture().image;
    struct Case {
        QString path, message;
    };
    // A missing file, an unsupported extension, and a name with no dot; the last is reported with
    // the extension shown as just ".".
    const Case cases[] = {
        {"fehlt.bmp", "Datei " + QString::fromStdString((folder_ / "fehlt.bmp").string()) +
                          " kann nicht geöffnet werden. Das System kann die angegebene Datei "
                          "nicht finden."},
        {"bild.gif", "Unbekannte Bilddateierweiterung (.gif)"},
        {"ohnepunkt", "Unbekannte Bilddateierweiterung (.)"},
    };
    for (const Case& c : cases) {
        recorder_.shown.clear();
        LoadOwnPicture(c.path);
        // Exactly one error box per failed load; a second box, or none, stops the case.
        ASSERT_EQ(recorder_.shown.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(recorder_.shown[0].text, c.message);
        EXPECT_EQ(controls().Image4->picture().image, loaded);
    }
}

TEST_F(SourcePicturesTest, EnterInThePathFieldLoadsLikeBildLaden) {
    Click(controls().RadioButton3);
    // Both the main Return key and the keypad Enter must trigger the load, for a good file and for
    // a missing one.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        recorder_.shown.clear();
        controls().Edit1->setText(WriteBitmap("gelb.bmp", {12, 34}, Qt::yellow));
        QTest::keyClick(controls().Edit1, key);
        EXPECT_EQ(controls().Image4->picture().image.size(), QSize(12, 34));
        controls().Edit1->setText("fehlt.bmp");
        QTest::keyClick(controls().Edit1, key);
        ASSERT_EQ(recorder_.shown.size(), 1u);
        EXPECT_TRUE(recorder_.shown[0].text.startsWith("Datei "));
        EXPECT_EQ(controls().Image4->picture().image.size(), QSize(12, 34));
        // Clears the own picture so the next key's pass shows its own load, not the size left from
        // this pass.
        form().pictures().setSource(Source::Own, {});
    }
}

// A JPEG is stored as kind Jpeg and shown, but Start refuses to render it with one message and
// leaves the result view empty.
TEST_F(SourcePicturesTest, AJpegOwnPictureIsShownButNotRendered) {
    QImage photo(40, 40, QImage::Format_RGB32);
    photo.fill(Qt::yellow);
    ASSERT_TRUE(photo.save("foto.JPG", "JPG"));
    Click(controls().RadioButton3);
    LoadOwnPicture("foto.JPG");
    EXPECT_EQ(controls().Image4->picture().kind, pictures::PictureKind::Jpeg);
    Click(controls().Button1);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält.");
    EXPECT_TRUE(controls().Image2->picture().isEmpty());
}

TEST_F(SourcePicturesTest, SwitchingPicturesLeavesLensMarkerAndResultAlone) {
    // A left press at window point (158, 428) puts the lens centre at picture point (150, 420),
    // because the source pictures start at (8, 8); Start then renders a result to compare against.
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 150, 8 + 420));
    Click(controls().Button1);
    const QImage result = controls().Image2->picture().image;
    const QRect marker = controls().Shape2->geometry();
    for (QRadioButton* button :
         {controls().RadioButton2, controls().RadioButton3, controls().RadioButton1}) {
        Click(button);
        EXPECT_EQ(QPoint(form().settings().LensX(), form().settings().LensY()), QPoint(150, 420));
        EXPECT_EQ(controls().Shape2->geometry(), marker);
        EXPECT_EQ(controls().Image2->picture().image, result);
    }
}

}  // namespace
