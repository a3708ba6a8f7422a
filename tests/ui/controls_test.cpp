// The small controls the window is built from: what they report of mouse presses, and the
// up-down control's position and its repeat while an arrow is held.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/qt_printers.h"
#include "ui/image_view.h"
#include "ui/shape_view.h"
#include "ui/up_down.h"

namespace {

// A shown host window with one control at (10, 20); presses go through the window as real
// input does.
template <typename Control>
struct Hosted {
    // Arguments are forwarded by value and &host is appended as the last one, so the control
    // becomes a child of host and is deleted with it. This works only because host is declared
    // before control: members are built in declaration order, so &host names a finished widget
    // when the control is made.
    template <typename... Args>
    explicit Hosted(Args... args) : control(new Control(args..., &host)) {
        host.resize(200, 200);
        // Each test's points are the control's origin (10, 20) plus a local offset, so a press at
        // window point (47, 99) lands at (37, 79) inside the control.
        control->setGeometry(10, 20, 100, 80);
        host.show();
        // Presses go to the window, so it must be on screen first; if the wait times out, the
        // failure is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Called only after show() in the constructor, so the host already has its window.
    QWindow* window() { return host.windowHandle(); }

    QWidget host;
    Control* control;
};

// One mouse button and modifier combination, and whether the control is expected to emit mouseDown
// for it.
struct PressCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool reported;
};

// Used by the test framework to name a failing parameter; the expected flag is not printed.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "button " << c.button << ", modifiers " << c.modifiers.toInt();
}

class MouseDownTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(MouseDownTest, ImageAndShapeReportPressWithButtonAndPosition) {
    const PressCase& c = GetParam();
    Hosted<ImageView> image;
    Hosted<ShapeView> shape(ShapeView::Kind::Rectangle, ShapeView::Fill::Clear);
    // Both control types are put in one list as QObject, and the window is chosen by comparing the
    // pointer with the image's.
    for (QObject* control : {(QObject*)image.control, (QObject*)shape.control}) {
        QWindow* window = control == image.control ? image.window() : shape.window();
        QSignalSpy spy(control, SIGNAL(mouseDown(Qt::MouseButton, QPoint)));
        QTest::mousePress(window, c.button, c.modifiers, QPoint(10 + 37, 20 + 79));
        QTest::mouseRelease(window, c.button, c.modifiers, QPoint(10 + 37, 20 + 79));
        // ASSERT rather than EXPECT, so that spy[0] is never read when no signal came.
        ASSERT_EQ(spy.count(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(spy[0][0].value<Qt::MouseButton>(), c.button);
            // The reported point is in the control's own coordinates: window (47, 99) minus origin
            // (10, 20) gives (37, 79).
            EXPECT_EQ(spy[0][1].toPoint(), QPoint(37, 79));
        }
    }
}

// Left, right and middle presses are reported whether or not Shift or Control is held; the back
// button is the only case that must give no report.
INSTANTIATE_TEST_SUITE_P(Cases, MouseDownTest,
                         ::testing::Values(PressCase{Qt::LeftButton, {}, true},
                                           PressCase{Qt::RightButton, {}, true},
                                           PressCase{Qt::MiddleButton, {}, true},
                                           PressCase{Qt::LeftButton, Qt::ShiftModifier, true},
                                           PressCase{Qt::RightButton, Qt::ControlModifier, true},
                                           PressCase{Qt::BackButton, {}, false}));

TEST(MouseDownTest, DoubleClickReportsEachPress) {
    Hosted<ImageView> image;
    QSignalSpy spy(image.control, &ImageView::mouseDown);
    QTest::mouseDClick(image.window(), Qt::LeftButton, {}, QPoint(15, 25));
    // One double click at (5, 5) inside the control must give exactly two mouseDown reports.
    EXPECT_EQ(spy.count(), 2);
}

// A blue host background shows through wherever the 20 by 20 view draws nothing, so the grab can
// tell the picture from what lies beneath it.
TEST(ImageViewTest, DrawsPictureUnscaledAtTopLeftAndLeavesTheRestTransparent) {
    QWidget host;
    host.resize(40, 40);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    auto* view = new ImageView(&host);
    view->setGeometry(0, 0, 20, 20);
    // The 30 by 10 picture is wider than the view and shorter than it, so it tests clipping on one
    // axis and the uncovered area on the other.
    QImage red(30, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    view->setPicture({pictures::PictureKind::Bitmap, red});
    const QImage shot = host.grab().toImage();
    // Pixel (19, 9) is the last one inside both the view and the picture; it is red only if the
    // picture is drawn unscaled from the top left corner.
    EXPECT_EQ(shot.pixelColor(19, 9), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(25, 5), QColor(Qt::blue));  // cut off at the view's edge
    EXPECT_EQ(shot.pixelColor(5, 15), QColor(Qt::blue));  // below the picture: what lies beneath
}

// Starting position, arrow, number of clicks, expected final position and expected number of
// clicked signals.
struct UpDownCase {
    int start;
    UpDown::Arrow arrow;
    int presses;
    int position;
    int reports;
};

void PrintTo(const UpDownCase& c, std::ostream* os) {
    *os << "from " << c.start << ", " << c.presses << " x "
        << (c.arrow == UpDown::Arrow::Up ? "up" : "down");
}

class UpDownTest : public ::testing::TestWithParam<UpDownCase> {};

TEST_P(UpDownTest, ArrowsMovePositionWithinRangeAndReportOnlyChanges) {
    const UpDownCase& c = GetParam();
    // The range is 1 to 10, as the clamping in the cases shows.
    Hosted<UpDown> upDown(1, 10, c.start);
    // At 97 by 17 the down arrow covers local x 0 to 47 and the up arrow 48 to 96, so x 80 hits
    // up, x 15 hits down, and y 8 is mid height.
    upDown.control->setGeometry(10, 20, 97, 17);
    QSignalSpy spy(upDown.control, &UpDown::clicked);
    const QPoint arrow =
        c.arrow == UpDown::Arrow::Up ? QPoint(10 + 80, 20 + 8) : QPoint(10 + 15, 20 + 8);
    for (int i = 0; i < c.presses; ++i)
        QTest::mouseClick(upDown.window(), Qt::LeftButton, {}, arrow);
    EXPECT_EQ(upDown.control->position(), c.position);
    ASSERT_EQ(spy.count(), c.reports);
    // Each report names the arrow that was pressed.
    for (const auto& report : spy) EXPECT_EQ(report[0].value<UpDown::Arrow>(), c.arrow);
}

// Clamping and reporting: from 5, seven ups give 6, 7, 8, 9, 10, and the last two clicks change
// nothing, so there are 5 reports; six downs from 5 stop at 1 after 4 reports; a click at either
// end gives none.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownTest,
                         ::testing::Values(UpDownCase{5, UpDown::Arrow::Up, 1, 6, 1},
                                           UpDownCase{5, UpDown::Arrow::Down, 1, 4, 1},
                                           UpDownCase{5, UpDown::Arrow::Up, 7, 10, 5},
                                           UpDownCase{5, UpDown::Arrow::Down, 6, 1, 4},
                                           UpDownCase{10, UpDown::Arrow::Up, 1, 10, 0},
                                           UpDownCase{1, UpDown::Arrow::Down, 1, 1, 0}));

// Starting position, arrow, number of repeat timeouts, expected final position and expected number
// of reports.
struct RepeatCase {
    int start;
    UpDown::Arrow arrow;
    int repeats;  // timeouts of the repeat timer while the arrow is held
    int position;
    int reports;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << "from " << c.start << ", " << (c.arrow == UpDown::Arrow::Up ? "up" : "down")
        << " held for " << c.repeats << " repeats";
}

class UpDownRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(UpDownRepeatTest, AHeldArrowRepeatsItsStepAndReportsEachChange) {
    const RepeatCase& c = GetParam();
    Hosted<UpDown> upDown(1, 10, c.start);
    upDown.control->setGeometry(10, 20, 97, 17);
    QTimer* timer = upDown.control->repeatTimer();
    QSignalSpy spy(upDown.control, &UpDown::clicked);
    const QPoint arrow =
        c.arrow == UpDown::Arrow::Up ? QPoint(10 + 80, 20 + 8) : QPoint(10 + 15, 20 + 8);

    // The press alone steps once, as the case with no repeats shows (5 to 6, one report), and
    // starts the repeat timer with a 400 ms first delay.
    QTest::mousePress(upDown.window(), Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 400);
    for (int i = 0; i < c.repeats; ++i) {
        // Emitting timeout directly steps without waiting in real time; each repeat must leave the
        // interval at the faster 100 ms.
        QMetaObject::invokeMethod(timer, "timeout");
        EXPECT_EQ(timer->interval(), 100);
    }
    // Releasing the button must stop the timer so that no further steps follow.
    QTest::mouseRelease(upDown.window(), Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(timer->isActive());

    EXPECT_EQ(upDown.control->position(), c.position);
    ASSERT_EQ(spy.count(), c.reports);
    for (const auto& report : spy) EXPECT_EQ(report[0].value<UpDown::Arrow>(), c.arrow);
}

// From 5 up with 3 repeats: the press gives 6 and the repeats give 7, 8, 9, so 4 reports; down
// with 8 repeats stops at 1 after 4 reports, and the later timeouts report nothing.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownRepeatTest,
                         ::testing::Values(RepeatCase{5, UpDown::Arrow::Up, 0, 6, 1},
                                           RepeatCase{5, UpDown::Arrow::Up, 3, 9, 4},
                                           RepeatCase{5, UpDown::Arrow::Down, 2, 2, 3},
                                           RepeatCase{5, UpDown::Arrow::Down, 8, 1, 4},
                                           RepeatCase{10, UpDown::Arrow::Up, 4, 10, 0}));

TEST(UpDownTest, ArrowKeysStepItWhileItHasTheFocus) {
    Hosted<UpDown> upDown(1, 10, 5);
    EXPECT_EQ(upDown.control->focusPolicy(), Qt::TabFocus);
    QSignalSpy spy(upDown.control, &UpDown::clicked);
    // Right and Up both step up and Left steps down: 5 to 6 to 7 to 6, three changes and three
    // reports.
    QTest::keyClick(upDown.control, Qt::Key_Right);
    QTest::keyClick(upDown.control, Qt::Key_Up);
    QTest::keyClick(upDown.control, Qt::Key_Left);
    EXPECT_EQ(upDown.control->position(), 6);
    EXPECT_EQ(spy.count(), 3);
}

TEST(UpDownTest, TwoArrowsSideBySide) {
    Hosted<UpDown> upDown(1, 10, 5);
    // resize, not setGeometry, because only the arrows' geometry relative to the control is
    // checked.
    upDown.control->resize(97, 17);
    EXPECT_EQ(upDown.control->downArrow()->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(upDown.control->upArrow()->arrowType(), Qt::RightArrow);
    EXPECT_EQ(upDown.control->downArrow()->geometry(), QRect(0, 0, 48, 17));
    // The odd width 97 splits as 48 and 49, and the extra pixel goes to the up arrow on the right.
    EXPECT_EQ(upDown.control->upArrow()->geometry(), QRect(48, 0, 49, 17));
}

}  // namespace
