#pragma once
// The main window as the window tests use it: shown at a fixed size large enough for every
// control (the offscreen screen is smaller than the maximised window would be).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <memory>
#include <optional>

#include "tests/error_box_recorder.h"
#include "tests/ui/form_controls.h"
#include "ui/form1.h"
#include "ui/lens_settings.h"
#include "ui/pictures.h"
#include "ui/result_view.h"
#include "ui/shape_view.h"

inline std::unique_ptr<TForm1> ShowForm() {
    auto form = std::make_unique<TForm1>();
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(0, 0, 1232, 745);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

// Tests of the shown window past its info panel, with its error boxes recorded.
class ShownFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        controls_.emplace(*form_);
        Click(controls().Button2);  // "Weiter"
    }
    void TearDown() override {
        controls_.reset();
        form_.reset();
    }

    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }

    // A click, and the turn of the event loop after it, in which the live view follows.
    void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A check box takes clicks on its indicator and text only, at its left.
    void ClickLiveBox() {
        QTest::mouseClick(controls().CheckBox1, Qt::LeftButton, {}, {8, 8});
        QCoreApplication::processEvents();
    }

    // The picture of the source a left view shows, as the renderer reads it.
    const pictures::Picture& SourcePicture(const ImageView* view) {
        return form().pictures().sourceForReading(view == controls().Image1   ? Source::Sample1
                                                  : view == controls().Image3 ? Source::Sample2
                                                                              : Source::Own);
    }
    using Source = LensSettings::Source;

    QPoint LensCentre() { return form().settings().lensCentre(); }
    // The marker's centre in picture coordinates (the source pictures lie at window point
    // (8, 8)).  Once placed, the marker covers the pressed point, so a press there reaches it.
    QPoint MarkerCentre() {
        return controls().Shape2->geometry().center() + QPoint(1, 1) - QPoint(8, 8);
    }

    ErrorBoxRecorder recorder_;

private:
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};
