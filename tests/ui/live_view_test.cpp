// Live mode: with "Live-Ansicht" checked, the lens follows the pointer and every change shows
// the finished view at once; unchecked, the window behaves as without it.

#include "ui/live_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "lens/lens_view_renderer.h"
#include "pictures/picture_pixels.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/ui/pattern_bitmap.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_table.h"
#include "ui/shape_view.h"

namespace {

// A plain red 600 by 600 image. The tests attach the Jpeg kind to it, and that kind is what makes
// the picture refused as a source.
QImage RedJpegImage() {
    QImage photo(600, 600, QImage::Format_RGB32);
    photo.fill(Qt::red);
    return photo;
}

const QString kNoBitmap = "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält.";

class LiveViewTest : public ShownFormTest {
protected:
    LiveView& live() { return *form().liveView(); }

    // Window points of the source pictures, which lie at window point (8, 8).
    static QPoint InWindow(QPoint picturePoint) { return picturePoint + QPoint(8, 8); }
    // Each with the turn of the event loop after it, in which the live view follows.
    void Press(QPoint p) {
        QTest::mousePress(form().windowHandle(), Qt::LeftButton, {}, InWindow(p));
        // The event loop turns once after each event, so any update the live view has queued runs
        // before the next check.
        QCoreApplication::processEvents();
    }
    void MoveTo(QPoint p) {
        QTest::mouseMove(form().windowHandle(), InWindow(p));
        QCoreApplication::processEvents();
    }
    void Release(QPoint p) {
        QTest::mouseRelease(form().windowHandle(), Qt::LeftButton, {}, InWindow(p));
        QCoreApplication::processEvents();
    }
    void PressAndRelease(QPoint p) {
        Press(p);
        Release(p);
    }

    // What "Start" gives for the current values, rendered by a renderer of the test's own.
    QImage ExpectedView(ImageView* source) {
        // The expected view is built from the form's own lens table, indexed by the current focal
        // index, and from the lens position now in the settings, so it follows every earlier
        // click.
        return RenderedView(SourcePicture(source), form().LensTable[form().settings().FocalIndex()],
                            form().settings().LensX(), form().settings().LensY());
    }
    QImage ShownView() {
        // The view is converted to RGB32 so that it can be compared with RenderedView whatever
        // format Image2 stores.
        return controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(LiveViewTest, IsOffAtStartAndCheckingTheBoxShowsTheViewAtOnce) {
    EXPECT_FALSE(controls().CheckBox1->isChecked());
    // No frame is shown until the box is checked, and checking it shows exactly one.
    EXPECT_EQ(live().framesShown(), 0);
    ClickLiveBox();
    EXPECT_EQ(live().framesShown(), 1);
    EXPECT_EQ(ShownView(), ExpectedView(controls().Image1));
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(LiveViewTest, EveryChangeShowsThePixelsThatStartGives) {
    const pictures::Picture grid = PatternBitmap(QImage::Format_Indexed8);
    const pictures::Picture photo = PatternBitmap(QImage::Format_RGB888);
    const pictures::Picture own = PatternBitmap(QImage::Format_RGB32);
    form().pictures().setSource(Source::Sample1, grid);
    form().pictures().setSource(Source::Sample2, photo);
    form().pictures().setSource(Source::Own, own);
    ClickLiveBox();

    struct Case {
        QAbstractButton* choice;
        ImageView* source;
        QPoint dragFrom;
        QPoint dragTo;
        QAbstractButton* arrow;  // a focal length change after the drag, or none
    };
    // The focal length carries over from case to case: the down arrow in the second case gives
    // index 7, and the up arrow in the third brings it back to 6.
    const Case cases[] = {
        {controls().RadioButton2, controls().Image3, {300, 300}, {120, 480}, nullptr},
        {controls().RadioButton3,
         controls().Image4,
         {100, 100},
         {598, 2},
         controls().UpDown1->downArrow()},
        {controls().RadioButton1,
         controls().Image1,
         {50, 550},
         {0, 600},
         controls().UpDown1->upArrow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice->text().toStdString());
        Click(c.choice);
        EXPECT_EQ(ShownView(), ExpectedView(c.source));
        Press(c.dragFrom);
        EXPECT_EQ(ShownView(), ExpectedView(c.source));
        // The drag passes through the midpoint first, for example (210, 390) between (300, 300)
        // and (120, 480).
        MoveTo((c.dragFrom + c.dragTo) / 2);
        MoveTo(c.dragTo);
        Release(c.dragTo);
        EXPECT_EQ(LensCentre(), c.dragTo);
        EXPECT_EQ(ShownView(), ExpectedView(c.source));
        if (c.arrow) Click(c.arrow);
        const QImage live = ShownView();
        EXPECT_EQ(live, ExpectedView(c.source));
        Click(controls().Button1);  // "Start" with the same values
        // "Start" with unchanged values yields the same bitmap the live view already showed, and
        // the shown view does not change.
        EXPECT_EQ(form().resultView().ResultBitmap(), live);
        EXPECT_EQ(ShownView(), live);
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(LiveViewTest, ADragThatBeginsOnTheMarkerMovesTheLensAndTheMarker) {
    ClickLiveBox();
    PressAndRelease({200, 200});
    // In live mode a press inside the marker takes the lens to the pressed point. Without live
    // mode, the press is swallowed (see the unchecked test below).
    Press({210, 190});  // inside the marker, away from its centre
    EXPECT_EQ(LensCentre(), QPoint(210, 190));
    const QPoint path[] = {{230, 200}, {300, 250}, {420, 330}};
    for (QPoint p : path) {
        MoveTo(p);
        EXPECT_EQ(LensCentre(), p);
        EXPECT_EQ(MarkerCentre(), p);
    }
    Release(path[2]);
    EXPECT_EQ(ShownView(), ExpectedView(controls().Image1));
}

TEST_F(LiveViewTest, ADragKeepsTheLensOnThePicture) {
    ClickLiveBox();
    Press({590, 10});
    const struct {
        QPoint pointer;  // window points beyond the picture's frame
        QPoint lens;
    } cases[] = {{{630, -6}, {600, 0}}, {{-7, 640}, {0, 600}}, {{700, 300}, {600, 300}}};
    for (const auto& c : cases) {
        QTest::mouseMove(form().windowHandle(), c.pointer + QPoint(8, 8));
        EXPECT_EQ(LensCentre(), c.lens);
        EXPECT_EQ(MarkerCentre(), c.lens);
    }
    Release({600, 300});
}

TEST_F(LiveViewTest, PointerMovesWaitingTogetherAreShownAsTheNewestOnly) {
    ClickLiveBox();
    PressAndRelease({300, 300});
    const int framesBefore = live().framesShown();
    // Moves delivered faster than the event loop turns, as during a quick drag.
    for (QPoint p : {QPoint(310, 300), QPoint(320, 310), QPoint(330, 320)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::LeftButton,
                         {});
        // The moves go straight to Shape1 through sendEvent, so the event loop does not turn
        // between them.
        QCoreApplication::sendEvent(controls().Shape1, &move);
    }
    EXPECT_EQ(LensCentre(), QPoint(300, 300));
    // Until the loop turns, neither the lens nor the frame count changes.
    EXPECT_EQ(live().framesShown(), framesBefore);
    QCoreApplication::processEvents();
    EXPECT_EQ(LensCentre(), QPoint(330, 320));
    // A single turn of the loop applies only the newest move, (330, 320), and adds exactly one
    // frame.
    EXPECT_EQ(live().framesShown(), framesBefore + 1);
    EXPECT_EQ(ShownView(), ExpectedView(controls().Image1));
}

TEST_F(LiveViewTest, UncheckedNothingRendersAndTheMarkerSwallowsPresses) {
    const auto nothingRendered = [&] {
        EXPECT_EQ(live().framesShown(), 0);
        EXPECT_TRUE(controls().Image2->picture().isEmpty());
        EXPECT_EQ(form().resultView().ResultBitmap().pixel(300, 300), qRgb(255, 255, 255));
    };
    Press({200, 200});
    MoveTo({260, 240});
    Release({260, 240});
    // Without live mode the lens stays where the press put it, and the move and the release do not
    // drag it.
    EXPECT_EQ(LensCentre(), QPoint(200, 200));
    Click(controls().UpDown1->downArrow());
    Click(controls().RadioButton2);
    PressAndRelease({205, 195});  // on the marker
    EXPECT_EQ(LensCentre(), QPoint(200, 200));
    nothingRendered();

    ClickLiveBox();
    ClickLiveBox();
    const QImage shown = ShownView();
    PressAndRelease({400, 100});
    Click(controls().UpDown1->downArrow());
    Click(controls().RadioButton1);
    EXPECT_EQ(LensCentre(), QPoint(400, 100));
    // Checking and unchecking the box showed one frame. The press, the arrow and the radio button
    // that follow add no more, and the shown view keeps that frame's pixels.
    EXPECT_EQ(live().framesShown(), 1);  // the one of checking the box
    EXPECT_EQ(ShownView(), shown);
}

TEST_F(LiveViewTest, APendingMoveIsDroppedWhenTheBoxIsUnchecked) {
    ClickLiveBox();
    PressAndRelease({310, 290});
    // A drag is queued here and is not yet applied, because the event loop has not turned.
    live().DragTo({100, 100});
    ClickLiveBox();
    QCoreApplication::processEvents();
    EXPECT_EQ(LensCentre(), QPoint(310, 290));
    // The queued drag is dropped: the lens stays at (310, 290), and the count is 2, one frame for
    // checking the box and one for the press.
    EXPECT_EQ(live().framesShown(), 2);
}

TEST_F(LiveViewTest, AnOwnJpegShowsItsMessageOnceWhenItBecomesTheSource) {
    form().pictures().setSource(Source::Own, {pictures::PictureKind::Jpeg, RedJpegImage()});
    ClickLiveBox();
    Click(controls().RadioButton3);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    // The message appears once, as the JPEG becomes the source.
    EXPECT_EQ(recorder_.shown[0].text, kNoBitmap);

    Press({100, 100});
    MoveTo({150, 120});
    MoveTo({200, 140});
    Release({200, 140});
    Click(controls().UpDown1->upArrow());
    EXPECT_EQ(LensCentre(), QPoint(200, 140));
    // Later drags and focal changes with the JPEG source neither repeat the message nor render.
    EXPECT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(live().framesShown(), 1);  // the one of checking the box

    Click(controls().RadioButton1);
    Click(controls().RadioButton3);  // the own picture becomes the source again
    // Choosing the own picture again shows the message again, and so does checking the box anew.
    EXPECT_EQ(recorder_.shown.size(), 2u);
    ClickLiveBox();
    ClickLiveBox();  // and again, as live mode begins
    EXPECT_EQ(recorder_.shown.size(), 3u);
}

TEST_F(LiveViewTest, LoadingAnotherOwnPictureEndsTheWait) {
    form().pictures().setSource(Source::Own, {pictures::PictureKind::Jpeg, RedJpegImage()});
    Click(controls().RadioButton3);
    ClickLiveBox();
    ASSERT_EQ(recorder_.shown.size(), 1u);

    controls().Edit1->setText("missing.bmp");
    Click(controls().Button3);  // fails; the JPEG stays and live mode keeps waiting
    // The load of the missing file fails with its own message, and the JPEG stays the source.
    EXPECT_EQ(recorder_.shown.size(), 2u);
    EXPECT_TRUE(recorder_.shown[1].text.startsWith("Datei "));

    ASSERT_TRUE(PatternBitmap(QImage::Format_RGB32).image.save("own.bmp"));
    controls().Edit1->setText("own.bmp");
    Click(controls().Button3);
    EXPECT_EQ(recorder_.shown.size(), 2u);
    // The bitmap that loads adds no message, and the shown view is then that of the new own
    // picture.
    EXPECT_EQ(live().framesShown(), 1);
    EXPECT_EQ(ShownView(), ExpectedView(controls().Image4));
}

}  // namespace
