// Start-up, lens placement, focal length and "Start": the whole window, driven by real input.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "lens/lens_view_renderer.h"
#include "pictures/picture_pixels.h"
#include "resources/carried_table.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/temporary_working_folder.h"
#include "tests/ui/pattern_bitmap.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_table.h"
#include "ui/panel.h"
#include "ui/shape_view.h"

namespace {

// The result of one rendering into a new, white result, by the renderer alone, with the
// carried table.
QImage Expected(const pictures::Picture& source, int focalIndex, int lensX, int lensY) {
    return RenderedView(source, lens::LensTableFromBytes(CarriedLensTableBytes())[focalIndex],
                        lensX, lensY);
}

class LensControlsTest : public ShownFormTest {
protected:
    // A press at a point of the source pictures, which lie at window point (8, 8).
    void PressPicturePoint(QPoint p, Qt::MouseButton button = Qt::LeftButton,
                           Qt::KeyboardModifiers modifiers = {}) {
        // The press and the release both go to the window at the picture point shifted by (8, 8),
        // so picture point (100, 120) arrives at window point (108, 128).
        QTest::mousePress(form().windowHandle(), button, modifiers, p + QPoint(8, 8));
        QTest::mouseRelease(form().windowHandle(), button, modifiers, p + QPoint(8, 8));
    }
};

TEST_F(LensControlsTest, StartsWithTheDefaults) {
    // The default focal index 6 shows as "5" in the field: across this file an index i shows the
    // focal length 11 - i, so index 10 shows "1" and index 1 shows "10".
    EXPECT_EQ(form().settings().FocalIndex(), 6);
    EXPECT_EQ(controls().Edit2->text(), "5");
    EXPECT_EQ(LensCentre(), QPoint(300, 300));
    // At start the 40 by 40 shape is centred on the lens, with its top-left 20 px up and left of
    // (300, 300).
    EXPECT_EQ(controls().Shape2->geometry(), QRect(280, 280, 40, 40));
    // The marker starts at (292, 292), away from the lens centre, and is only drawn onto the
    // pressed point by the first press.
    EXPECT_EQ(MarkerCentre(), QPoint(292, 292));  // until the first press
    EXPECT_TRUE(controls().Image1->isVisible());
    EXPECT_FALSE(controls().Image3->isVisible());
    EXPECT_TRUE(controls().Image4->isVisible());
    EXPECT_EQ(form().resultView().ResultBitmap().size(), QSize(600, 600));
    EXPECT_EQ(form().resultView().ResultBitmap().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(controls().Image2->picture().isEmpty());
    EXPECT_TRUE(recorder_.shown.empty());
}

struct PressCase {
    const char* source;  // which radio button is chosen: "1", "2" or "own"
    QPoint point;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

TEST_F(LensControlsTest, APressPutsTheLensAndTheMarkerOnThePressedPoint) {
    // The cases run one after another on the same form, so each press starts where the one before
    // left the lens. They cover all three sources, every mouse button and several modifiers, and
    // the picture's corners (0, 0) and (600, 600), which shows that 600 is still a point of the
    // frame.
    const PressCase cases[] = {
        {"start", {100, 120}, Qt::LeftButton, {}},
        {"1", {10, 590}, Qt::RightButton, Qt::ShiftModifier},
        {"2", {450, 30}, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier},
        {"own", {0, 0}, Qt::LeftButton, {}},
        {"own", {560, 600}, Qt::RightButton, {}},  // the own picture's bottom row
        {"1", {600, 600}, Qt::LeftButton, {}},     // the frame's last pixel
        {"2", {600, 17}, Qt::MiddleButton, {}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " at " + std::to_string(c.point.x()) + "," +
                     std::to_string(c.point.y()));
        // For the "start" case none of the three comparisons matches, so no radio button is
        // clicked and the source chosen at start stays.
        if (std::string(c.source) == "1") Click(controls().RadioButton1);
        if (std::string(c.source) == "2") Click(controls().RadioButton2);
        if (std::string(c.source) == "own") Click(controls().RadioButton3);
        PressPicturePoint(c.point, c.button, c.modifiers);
        EXPECT_EQ(LensCentre(), c.point);
        // After a press the shape's top-left lies 12 px up and left of the point, so a press at
        // (100, 120) puts it at (88, 108).
        EXPECT_EQ(controls().Shape2->pos(), c.point - QPoint(12, 12));
        EXPECT_EQ(MarkerCentre(), c.point);
    }
}

TEST_F(LensControlsTest, ADoubleClickPlacesTheLens) {
    // The first press brings the marker under the pointer, so the second goes to the marker.
    QTest::mouseDClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(48, 58));
    // The window point (48, 58), less the pictures' offset of (8, 8), gives the picture point (40,
    // 50) for the lens and the marker alike.
    EXPECT_EQ(LensCentre(), QPoint(40, 50));
    EXPECT_EQ(MarkerCentre(), QPoint(40, 50));
}

TEST_F(LensControlsTest, APressOnTheMarkerChangesNothing) {
    PressPicturePoint({200, 200});
    PressPicturePoint({210, 190});  // inside the marker, away from its centre
    EXPECT_EQ(LensCentre(), QPoint(200, 200));
    // The shape keeps the position (188, 188) from the first press, because the second press, on
    // the marker, moves nothing.
    EXPECT_EQ(controls().Shape2->pos(), QPoint(188, 188));
}

TEST_F(LensControlsTest, TheUpDownSetsTheFocalLengthWithinItsRange) {
    // Six down clicks from index 6 would give 12, but the index stops at 10 (focal length 1), so
    // the down arrow is clamped at its upper end.
    for (int i = 0; i < 6; ++i) Click(controls().UpDown1->downArrow());
    EXPECT_EQ(form().settings().FocalIndex(), 10);
    EXPECT_EQ(controls().Edit2->text(), "1");
    Click(controls().UpDown1->upArrow());
    EXPECT_EQ(form().settings().FocalIndex(), 9);
    EXPECT_EQ(controls().Edit2->text(), "2");
    // Twelve up clicks from index 9 would give -3, but the index stops at 1 (focal length 10).
    for (int i = 0; i < 12; ++i) Click(controls().UpDown1->upArrow());
    EXPECT_EQ(form().settings().FocalIndex(), 1);
    EXPECT_EQ(controls().Edit2->text(), "10");
    // Text typed into the field is read by nobody.
    controls().Edit2->setText("3");
    EXPECT_EQ(form().settings().FocalIndex(), 1);
}

TEST_F(LensControlsTest, StartRendersTheChosenSourceIntoTheResultView) {
    const pictures::Picture grid = PatternBitmap(QImage::Format_Indexed8);
    const pictures::Picture photo = PatternBitmap(QImage::Format_RGB888);
    const pictures::Picture own = PatternBitmap(QImage::Format_RGB32);
    form().pictures().setSource(Source::Sample1, grid);
    form().pictures().setSource(Source::Sample2, photo);
    form().pictures().setSource(Source::Own, own);

    // The three cases share the form, so the down clicks add up: 0, then 2 (index 8), then 4 more,
    // which would give 12 but is clamped to 10. Expected therefore reads the form's current index
    // instead of a fixed number.
    struct Case {
        QAbstractButton* choice;
        const pictures::Picture* source;
        QPoint lens;
        int downClicks;
    };
    const Case cases[] = {
        {controls().RadioButton1, &grid, {300, 300}, 0},
        {controls().RadioButton2, &photo, {120, 480}, 2},
        {controls().RadioButton3, &own, {590, 10}, 4},
    };
    for (const Case& c : cases) {
        Click(c.choice);
        PressPicturePoint(c.lens);
        for (int i = 0; i < c.downClicks; ++i) Click(controls().UpDown1->downArrow());
        Click(controls().Button1);
        const QImage expected =
            Expected(*c.source, form().settings().FocalIndex(), c.lens.x(), c.lens.y());
        // The same pixels are checked in three places: the result bitmap, the picture held by
        // Image2 after conversion to RGB32, and what Image2 actually paints on screen.
        EXPECT_EQ(form().resultView().ResultBitmap(), expected);
        EXPECT_EQ(controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32),
                  expected);
        EXPECT_EQ(controls().Image2->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expected);
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(LensControlsTest, StartWithoutAnOwnPictureReadsAWhiteOne) {
    Click(controls().RadioButton3);
    Click(controls().Button1);
    const pictures::Picture& own = controls().Image4->picture();
    ASSERT_TRUE(own.isBitmap());
    // With no own picture loaded, "Start" reads a white picture of 600 by 601 pixels as the own
    // source.
    EXPECT_EQ(own.image.size(), QSize(600, 601));
    // The defaults, index 6 and lens (300, 300), are still in force, so the expected view uses
    // them directly.
    EXPECT_EQ(form().resultView().ResultBitmap(), Expected(own, 6, 300, 300));
    EXPECT_EQ(form().resultView().ResultBitmap().pixel(150, 150), qRgb(255, 255, 255));
    Click(controls().RadioButton1);
    Click(controls().RadioButton3);
    // Choosing another source and then the own one again does not replace the white picture that
    // was read.
    EXPECT_EQ(controls().Image4->picture().image.size(), QSize(600, 601));  // kept
}

TEST_F(LensControlsTest, APictureThatIsNoBitmapIsRefusedAndNothingChanges) {
    QImage photo(600, 600, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The own source is given the Jpeg kind, although its pixels are an ordinary RGB32 image.
    form().pictures().setSource(Source::Own, {pictures::PictureKind::Jpeg, photo});
    Click(controls().RadioButton3);
    Click(controls().Button1);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält.");
    // After the refusal the result is still white, Image2 is still empty, and the lens and the
    // focal index keep their defaults, so the refused "Start" changes no state.
    EXPECT_EQ(form().resultView().ResultBitmap().pixel(300, 300), qRgb(255, 255, 255));
    EXPECT_TRUE(controls().Image2->picture().isEmpty());
    EXPECT_EQ(LensCentre(), QPoint(300, 300));
    EXPECT_EQ(form().settings().FocalIndex(), 6);
}

TEST_F(LensControlsTest, InfoCoversTheViewsAndWeiterShowsThemUnchanged) {
    // The views, above the panels, whose buttons show where the keyboard focus is.
    const QRect views(0, 0, form().width(), controls().Panel1->y());
    Click(controls().Button1);
    const QImage before = form().grab(views).toImage();
    Click(controls().Button4);
    // After Button4, the widget found at window point (700, 300) is Image5, which therefore lies
    // over the views.
    EXPECT_EQ(form().childAt(700, 300), controls().Image5);
    Click(controls().Button2);
    // After Button2 the views' pixels equal those grabbed before Button4, so hiding Image5 leaves
    // the views as they were.
    EXPECT_EQ(form().grab(views).toImage(), before);
}

TEST_F(LensControlsTest, TheFocalLengthFieldTakesNoTyping) {
    EXPECT_TRUE(controls().Edit2->isReadOnly());
    QTest::keyClicks(controls().Edit2, "3");
    QTest::keyClick(controls().Edit2, Qt::Key_Backspace);
    // The field is read-only, so the typed "3" and the Backspace are both ignored and the field
    // still shows "5".
    EXPECT_EQ(controls().Edit2->text(), "5");
    EXPECT_EQ(form().settings().FocalIndex(), 6);
}

TEST(LensControlsStartUp, AfterAFailedTableLoadTheWindowStartsAsUsualButStartRendersNothing) {
    ErrorBoxRecorder recorder;
    // The folder guard lives only inside the lambda, so only the form's construction runs with
    // /proc as the current folder, and that is where the table load fails.
    const auto CreateInProc = [] {
        const ScopedCurrentFolder proc("/proc");  // "daten" cannot be created here
        return std::make_unique<TForm1>();
    };
    const std::unique_ptr<TForm1> created = CreateInProc();
    TForm1& form = *created;
    const FormControls controls(form);
    ASSERT_EQ(recorder.shown.size(), 1u);
    // Only the first 43 characters of the message are compared.
    EXPECT_EQ(recorder.shown[0].text.left(43), "Datei \"/proc/daten\" kann nicht erstellt wer");

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(controls.Button2, Qt::LeftButton);
    EXPECT_TRUE(controls.RadioButton1->isChecked());
    EXPECT_TRUE(controls.Image1->isVisible());
    EXPECT_FALSE(controls.Image3->isVisible());
    EXPECT_EQ(controls.Edit2->text(), "5");
    EXPECT_EQ(form.settings().FocalIndex(), 6);
    // The lens position is read from the settings, because no press has placed it yet.
    EXPECT_EQ(QPoint(form.settings().LensX(), form.settings().LensY()), QPoint(300, 300));
    // The shape's top-left is checked through the layout geometry, which gives (280, 280), the
    // same as on a normal start.
    EXPECT_EQ(form.layout().LayoutGeometry(controls.Shape2).topLeft(), QPoint(280, 280));
    EXPECT_EQ(form.resultView().ResultBitmap().size(), QSize(600, 600));

    QTest::mouseClick(controls.Button1, Qt::LeftButton);
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_TRUE(recorder.shown[1].text.startsWith("Die Linsentabelle konnte beim Start nicht"));
    EXPECT_TRUE(controls.Image2->picture().isEmpty());
    // Nor does live mode render.
    QTest::mouseClick(controls.CheckBox1, Qt::LeftButton, {}, {8, 8});
    ASSERT_TRUE(controls.CheckBox1->isChecked());
    QCoreApplication::processEvents();
    EXPECT_TRUE(controls.Image2->picture().isEmpty());
    QTest::mouseClick(controls.CheckBox1, Qt::LeftButton, {}, {8, 8});
    // The rest of the window goes on working.
    QTest::mouseClick(controls.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(controls.Image3->isVisible());
}

}  // namespace
