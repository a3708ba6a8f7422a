// The window on a screen smaller than its layout: everything shown smaller by one factor, and
// a click on the scaled picture still places the lens on the picture pixel under it.

#include "ui/scaled_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <memory>

#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/panel.h"
#include "ui/presentation_layout.h"

namespace {

// The window's controls, named after their kind with a running number.
const QRegularExpression kControlName(
    "^(Image|Shape|PaintBox|Panel|Label|RadioButton|Edit|Button|Memo|UpDown|CheckBox|TrackBar)"
    "\\d+$");

// The client area of a maximised window on a 1024 x 768 screen with a title bar.
constexpr QSize kSmallWindow(1024, 743);

std::unique_ptr<TForm1> ShowFormAt(QSize size) {
    auto form = std::make_unique<TForm1>();
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(QRect(QPoint(0, 0), size));
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(ControlOf<QPushButton>(*form, "Button2"), Qt::LeftButton);  // "Weiter"
    return form;
}

TEST(ScaledLayoutTest, FittingScaleIsTheSmallerRatioAndGrowsOnlyWhenAllowed) {
    EXPECT_DOUBLE_EQ(ScaledLayout::FittingScale({1920, 1040}, false), 1.0);
    EXPECT_DOUBLE_EQ(ScaledLayout::FittingScale({1225, 745}, false), 1.0);
    EXPECT_DOUBLE_EQ(ScaledLayout::FittingScale(kSmallWindow, false), 1024.0 / 1225);
    EXPECT_DOUBLE_EQ(ScaledLayout::FittingScale({1300, 600}, false), 600.0 / 745);
    EXPECT_DOUBLE_EQ(ScaledLayout::FittingScale({1920, 1080}, true), 1080.0 / 745);
}

TEST(ScaledLayoutTest, OnASmallScreenTheWholeLayoutIsShownAndClicksHitTheirPixel) {
    ErrorBoxRecorder recorder;
    const auto form = ShowFormAt(kSmallWindow);
    const FormControls controls(*form);
    const double factor = form->layout().factor();
    ASSERT_DOUBLE_EQ(factor, 1024.0 / 1225);
    for (QWidget* panel :
         {static_cast<QWidget*>(controls.Panel5), static_cast<QWidget*>(controls.Image2)})
        EXPECT_TRUE(QRect(QPoint(0, 0), kSmallWindow).contains(panel->geometry()))
            << panel->objectName().toStdString();
    EXPECT_EQ(form->layout().LayoutGeometry(controls.Panel5), QRect(968, 616, 249, 113));
    // Every text shrinks with the layout (its pixel size rounded down), so that it still fits.
    for (QWidget* control : {static_cast<QWidget*>(controls.CheckBox1),
                             static_cast<QWidget*>(controls.RadioButton1),
                             static_cast<QWidget*>(controls.Button1)}) {
        EXPECT_EQ(control->font().pixelSize(), int(13 * factor))
            << control->objectName().toStdString();
        EXPECT_LE(control->sizeHint().width(), control->width())
            << control->objectName().toStdString();
    }

    // Window points across the picture, its corners among them.
    for (QPoint window : {QPoint(7, 7), QPoint(300, 200), QPoint(507, 507), QPoint(100, 480)}) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, window);
        const QPointF local = QPointF(window) - QPointF(controls.Image1->pos());
        const QPoint pixel(int(std::floor(local.x() / factor)),
                           int(std::floor(local.y() / factor)));
        EXPECT_EQ(form->settings().lensCentre(), pixel) << window.x() << ", " << window.y();
    }
    EXPECT_TRUE(recorder.shown.empty());
}

TEST(ScaledLayoutTest, AtFullSizeEveryControlHasItsLayoutGeometry) {
    const auto form = ShowFormAt({1232, 745});
    const FormControls controls(*form);
    EXPECT_DOUBLE_EQ(form->layout().factor(), 1.0);
    for (QWidget* control : form->findChildren<QWidget*>(kControlName)) {
        if (control == controls.Shape2) continue;  // moved by the lens
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect layout = form->layout().LayoutGeometry(control);
        EXPECT_EQ(control->geometry(), layout);
    }
}

// The window manager may report full screen after the resize that comes with it; the window is
// arranged for a presentation all the same, and shows its layout at its own size on leaving.
TEST(ScaledLayoutTest, FullScreenPresentsAndLeavingItGivesFactorOne) {
    TForm1 form;
    const FormControls controls(form);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1920, 1080);
    QResizeEvent resized(form.size(), QSize());  // a hidden window gets it only when shown
    QApplication::sendEvent(&form, &resized);
    ASSERT_DOUBLE_EQ(form.layout().factor(), 1.0);
    form.setWindowState(Qt::WindowFullScreen);
    EXPECT_TRUE(form.layout().isPresenting());
    EXPECT_DOUBLE_EQ(form.layout().factor(), PresentationFor({1920, 1080}).pictureFactor);
    EXPECT_GE(controls.Image1->width(), 850);
    form.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(form.layout().isPresenting());
    EXPECT_DOUBLE_EQ(form.layout().factor(), 1.0);
    EXPECT_EQ(controls.Image1->geometry(), QRect(8, 8, 600, 600));
    EXPECT_EQ(controls.Button1->font().pixelSize(), 13);
}

// The window starts maximised, which it is told before its controls are made: every text
// shrinks with the layout all the same, also those set after a control was placed.
TEST(ScaledLayoutTest, AStartOnASmallScreenScalesEveryText) {
    ErrorBoxRecorder recorder;
    TForm1 form;
    const FormControls controls(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const double factor = form.layout().factor();
    ASSERT_LT(factor, 1);
    for (QWidget* control : {static_cast<QWidget*>(controls.CheckBox1),
                             static_cast<QWidget*>(controls.CheckBox2),
                             static_cast<QWidget*>(controls.RadioButton1)})
        EXPECT_EQ(control->font().pixelSize(), int(13 * factor))
            << control->objectName().toStdString();
}

}  // namespace
