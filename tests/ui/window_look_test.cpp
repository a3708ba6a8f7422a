// The look of the window's controls where it must be read from afar: the checked radio button
// and the keyboard focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <optional>

#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/shape_view.h"

namespace {

class WindowLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        controls_.emplace(*form_);
        controls().RadioButton3->setChecked(
            true);  // shows the path field, its button and the notice
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }

    ErrorBoxRecorder recorder_;

private:
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};

QRect IndicatorOf(QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
}

TEST_F(WindowLookTest, TheCheckedRadioButtonHasABlackDotInAWhiteCircle) {
    controls().RadioButton1->setChecked(true);
    for (QRadioButton* button : {controls().RadioButton1, controls().RadioButton2}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage shot = button->grab().toImage();
        const QRect indicator = IndicatorOf(button);
        const QPoint centre = indicator.center();
        const QColor expectedCentre = button->isChecked() ? Qt::black : Qt::white;
        EXPECT_EQ(shot.pixelColor(centre), expectedCentre);
        EXPECT_EQ(shot.pixelColor(indicator.left() + 2, centre.y()), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(centre.x(), indicator.bottom() - 2), QColor(Qt::white));
    }
}

// How many pixels turn pure black or pure white when the control takes the focus.
int PixelsMarkedByFocus(QWidget* control, QWidget* elsewhere) {
    elsewhere->setFocus();
    const QImage before = control->grab().toImage();
    control->setFocus();
    EXPECT_TRUE(control->hasFocus());
    const QImage after = control->grab().toImage();
    int marked = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb pixel = after.pixel(x, y);
            if (pixel != before.pixel(x, y) &&
                (pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)))
                ++marked;
        }
    return marked;
}

TEST_F(WindowLookTest, EveryFocusableControlShowsAFrameWhileItHasTheFocus) {
    QWidget* const focusable[] = {
        controls().RadioButton1, controls().RadioButton2, controls().RadioButton3,
        controls().Edit1,        controls().Button3,      controls().Memo1,
        controls().Button1,      controls().Button4,      controls().Button5,
        controls().Edit2,        controls().UpDown1,      controls().Button2,
        controls().CheckBox1,    controls().CheckBox2,    controls().TrackBar1,
        controls().Button6,      controls().Button7};
    controls().CheckBox1->setChecked(true);  // the slider takes part in live mode
    for (QWidget* control : focusable) {
        SCOPED_TRACE(control->objectName().toStdString());
        ASSERT_NE(control->focusPolicy(), Qt::NoFocus);
        QWidget* elsewhere =
            control == controls().Button1 ? controls().Button4 : controls().Button1;
        // At least a line round half the control, in black or white.
        EXPECT_GE(PixelsMarkedByFocus(control, elsewhere), control->width() + control->height());
    }
}

// The picture's focus is a band a projector shows: at least four pixels of strong orange all
// round, inside the frame.
TEST_F(WindowLookTest, ThePictureShowsItsFocusAsABroadOrangeBand) {
    ShapeView* picture = controls().Shape1;
    controls().Button1->setFocus();
    picture->setFocus();
    ASSERT_TRUE(picture->hasFocus());
    const QImage shot = picture->grab().toImage();
    int orange = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) orange += shot.pixel(x, y) == qRgb(255, 140, 0);
    const int perimeter = 2 * (picture->width() + picture->height());
    EXPECT_GE(orange, 4 * (perimeter - 40));
    EXPECT_EQ(shot.pixel(picture->width() / 2, 3), qRgb(255, 140, 0));
    EXPECT_EQ(shot.pixel(3, picture->height() / 2), qRgb(255, 140, 0));
}

}  // namespace
