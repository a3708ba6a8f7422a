// The focal slider: in live mode TrackBar1 sets the focal length in tenths, the view follows
// with the lens model's row between the whole focal lengths and the table's own at them, the
// up-down and the slider follow each other, and the focal length shown is the one "Start"
// renders, in live mode and after it.

#include "ui/focal_slider.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "lens/lens_view_renderer.h"
#include "lens/model_row.h"
#include "pictures/picture_pixels.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/rendered_view.h"
#include "tests/ui/pattern_bitmap.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_table.h"
#include "ui/live_view.h"
#include "ui/paths_window.h"

namespace {

// The view through row by the per-pixel arithmetic.
QImage LiteralView(const pictures::Picture& source, const lens::TLensRow& row, QPoint lens) {
    return ::LiteralView(source, row, lens.x(), lens.y());
}

class FocalSliderTest : public ShownFormTest {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        form().pictures().setSource(Source::Sample1, picture_);
    }

    QSlider& slider() { return *controls().TrackBar1; }

    // A move of the slider to tenths, as a drag of its handle reports it, and the frame after it.
    void SlideTo(int tenths) {
        slider().setValue(tenths);
        QCoreApplication::processEvents();
    }

    QString ShownText() { return controls().Edit2->text(); }
    QImage ShownView() {
        return controls().Image2->picture().image.convertToFormat(QImage::Format_RGB32);
    }
    QImage TableView(int focalLength) {
        return LiteralView(picture_, form().LensTable[11 - focalLength],
                           form().settings().lensCentre());
    }
    QImage ModelView(double focalLength) {
        return LiteralView(picture_,
                           lens::optics::RoundedModelRow(lens::optics::ComputeModelRow(
                               focalLength, lens::optics::CurrentLoopLens())),
                           form().settings().lensCentre());
    }

    const pictures::Picture picture_ = PatternBitmap();
};

TEST_F(FocalSliderTest, WorksOnlyInLiveMode) {
    EXPECT_FALSE(slider().isEnabled());
    EXPECT_EQ(slider().value(), 50);
    ClickLiveBox();
    EXPECT_TRUE(slider().isEnabled());
    ClickLiveBox();
    EXPECT_FALSE(slider().isEnabled());
}

// The up-down stands at the nearest whole value, but between whole values never at an end of
// its range, where one arrow would not be reported.
TEST_F(FocalSliderTest, ShowsTheValueWithACommaAndTheUpDownFollowsToTheNearestWholeOne) {
    ClickLiveBox();
    QSignalSpy upDownClicks(controls().UpDown1, &UpDown::clicked);
    const struct {
        int tenths;
        QString text;
        int nearest, upDown;
    } cases[] = {{37, "3,7", 4, 4}, {34, "3,4", 3, 3},   {60, "6", 6, 6},    {10, "1", 1, 1},
                 {14, "1,4", 1, 2}, {100, "10", 10, 10}, {96, "9,6", 10, 9}, {45, "4,5", 4, 4},
                 {55, "5,5", 6, 6}, {51, "5,1", 5, 5}};
    for (const auto& c : cases) {
        SlideTo(c.tenths);
        EXPECT_EQ(ShownText(), c.text) << c.tenths;
        EXPECT_EQ(controls().UpDown1->position(), c.upDown) << c.tenths;
        EXPECT_EQ(form().settings().FocalIndex(), 11 - c.nearest) << c.tenths;
        EXPECT_DOUBLE_EQ(form().settings().focalLength(), c.tenths / 10.0);
    }
    EXPECT_EQ(upDownClicks.count(), 0);
}

TEST_F(FocalSliderTest, TheViewFollowsWithTheModelsRowBetweenAndTheTablesAtWholeValues) {
    ClickLiveBox();
    form().PlaceLens({250, 330});
    const struct {
        int tenths;
        QImage expected;
    } cases[] = {{37, ModelView(3.7)}, {80, TableView(8)}, {12, ModelView(1.2)}};
    for (const auto& c : cases) {
        const int framesBefore = form().liveView()->framesShown();
        SlideTo(c.tenths);
        EXPECT_EQ(form().liveView()->framesShown(), framesBefore + 1) << c.tenths;
        EXPECT_EQ(ShownView(), c.expected) << c.tenths;
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(FocalSliderTest, TheArrowKeysMoveItInTenths) {
    ClickLiveBox();
    slider().setFocus();
    QTest::keyClick(&slider(), Qt::Key_Left);
    QTest::keyClick(&slider(), Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownText(), "4,8");
    EXPECT_EQ(ShownView(), ModelView(4.8));
}

TEST_F(FocalSliderTest, MovesWaitingTogetherAreShownAsTheNewestOnly) {
    ClickLiveBox();
    const int framesBefore = form().liveView()->framesShown();
    for (int tenths : {51, 52, 53, 54}) slider().setValue(tenths);
    EXPECT_EQ(ShownText(), "5,4");
    EXPECT_EQ(form().liveView()->framesShown(), framesBefore);
    QCoreApplication::processEvents();
    EXPECT_EQ(form().liveView()->framesShown(), framesBefore + 1);
    EXPECT_EQ(ShownView(), ModelView(5.4));
}

// An arrow goes to the next whole value in its direction, also near the ends of the range.
TEST_F(FocalSliderTest, TheUpDownsStepsMoveItToTheNextWholeValue) {
    ClickLiveBox();
    const struct {
        int tenths;
        bool up;
        int whole;
    } cases[] = {{37, true, 4},  {37, false, 3}, {32, false, 3}, {32, true, 4}, {14, false, 1},
                 {96, true, 10}, {40, true, 5},  {40, false, 3}, {10, true, 2}};
    for (const auto& c : cases) {
        SlideTo(c.tenths);
        Click(c.up ? controls().UpDown1->upArrow() : controls().UpDown1->downArrow());
        QCoreApplication::processEvents();
        EXPECT_EQ(controls().UpDown1->position(), c.whole) << c.tenths << (c.up ? " up" : " down");
        EXPECT_EQ(slider().value(), 10 * c.whole) << c.tenths;
        EXPECT_EQ(ShownText(), QString::number(c.whole)) << c.tenths;
        EXPECT_EQ(form().settings().FocalIndex(), 11 - c.whole) << c.tenths;
        EXPECT_EQ(ShownView(), TableView(c.whole)) << c.tenths;
    }
}

// The field, the view and what "Start" renders agree, whether live mode is on or off.
TEST_F(FocalSliderTest, LeavingLiveModeKeepsTheFocalLengthWhichStartRenders) {
    ClickLiveBox();
    form().PlaceLens({320, 270});
    SlideTo(66);
    ClickLiveBox();
    EXPECT_FALSE(slider().isEnabled());
    EXPECT_EQ(ShownText(), "6,6");
    EXPECT_EQ(slider().value(), 66);
    EXPECT_EQ(controls().UpDown1->position(), 7);
    EXPECT_EQ(form().settings().FocalIndex(), 4);
    EXPECT_EQ(ShownView(), ModelView(6.6));
    Click(controls().Button1);  // "Start"
    EXPECT_EQ(ShownView(), ModelView(6.6));
    EXPECT_EQ(form().resultView().ResultBitmap(), ModelView(6.6));

    Click(controls().UpDown1->upArrow());  // the arrows step to the next whole focal length
    Click(controls().Button1);
    EXPECT_EQ(ShownText(), "7");
    EXPECT_EQ(ShownView(), TableView(7));
}

TEST_F(FocalSliderTest, StartInLiveModeRendersTheFocalLengthShown) {
    ClickLiveBox();
    SlideTo(84);
    Click(controls().Button1);
    EXPECT_EQ(form().resultView().ResultBitmap(), ModelView(8.4));
    EXPECT_EQ(ShownText(), "8,4");
}

TEST_F(FocalSliderTest, ThePathsWindowFollowsTheFractionalValue) {
    ClickLiveBox();
    Click(controls().Button7);  // "Bahnen…"
    auto* paths = form().findChild<PathsWindow*>();
    ASSERT_NE(paths, nullptr);
    SlideTo(37);
    EXPECT_DOUBLE_EQ(paths->focalLength(), 3.7);
    Click(controls().UpDown1->upArrow());
    EXPECT_DOUBLE_EQ(paths->focalLength(), 4.0);
    SlideTo(62);
    ClickLiveBox();
    EXPECT_DOUBLE_EQ(paths->focalLength(), 6.2);
    paths->close();
}

}  // namespace
