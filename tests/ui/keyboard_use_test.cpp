// The window with the keyboard alone: the picture takes the focus and the arrow keys move the
// lens; Enter presses the focused button; F5 and Ctrl+Return press "Start"; Escape closes the
// info page, then leaves full screen; Ctrl+Q ends.

#include "ui/keyboard_use.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <optional>

#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/panel.h"
#include "ui/shape_view.h"

namespace {

// The window's controls, named after their kind with a running number.
const QRegularExpression kControlName(
    "^(Image|Shape|PaintBox|Panel|Label|RadioButton|Edit|Button|Memo|UpDown|CheckBox|TrackBar)"
    "\\d+$");

class KeyboardUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        controls_.emplace(*form_);
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    ErrorBoxRecorder recorder_;

private:
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};

TEST_F(KeyboardUseTest, AtStartWeiterHasTheFocusAndEnterOrEscapeClosesTheInfoPage) {
    EXPECT_EQ(QApplication::focusWidget(), controls().Button2);
    Key(Qt::Key_Return);
    EXPECT_TRUE(controls().Panel4->isHidden());
    Key(Qt::Key_Tab);
    controls().Button4->setFocus();  // "Info", and Enter on it
    Key(Qt::Key_Enter);
    EXPECT_TRUE(controls().Panel4->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(controls().Panel4->isHidden());
}

// The marker lies on the picture: a click on it, as on any point of the picture, gives the
// picture the focus, without moving the lens.
TEST_F(KeyboardUseTest, AClickOnTheMarkerGivesThePictureTheFocusToo) {
    Key(Qt::Key_Space);  // "Weiter"
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 300, 8 + 300));
    controls().CheckBox1->setFocus();
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 300, 8 + 300));
    ASSERT_EQ(QApplication::focusWidget(), controls().Shape1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(form().settings().lensCentre(), QPoint(312, 300));
}

TEST_F(KeyboardUseTest, AfterAClickIntoThePictureTheArrowKeysMoveTheLensAndTheMarker) {
    Key(Qt::Key_Space);  // "Weiter"
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 200, 8 + 300));
    ASSERT_EQ(QApplication::focusWidget(), controls().Shape1);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint lens;
    } steps[] = {
        {Qt::Key_Right, Qt::ShiftModifier, {210, 300}},
        {Qt::Key_Right, {}, {211, 300}},
        {Qt::Key_Right, {}, {212, 300}},
        {Qt::Key_Up, Qt::ShiftModifier, {212, 290}},
        {Qt::Key_Down, {}, {212, 291}},
        {Qt::Key_Left, {}, {211, 291}},
    };
    for (const auto& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(form().settings().lensCentre(), step.lens);
        EXPECT_EQ(controls().Shape2->geometry().center() + QPoint(1, 1) - QPoint(8, 8), step.lens);
    }
}

TEST_F(KeyboardUseTest, TheArrowsKeepTheLensOnThePictureAndTheLiveViewFollows) {
    Key(Qt::Key_Space);
    QTest::mouseClick(controls().CheckBox1, Qt::LeftButton, {}, {8, 8});
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 595, 8 + 3));
    QCoreApplication::processEvents();
    const QImage before = controls().Image2->picture().image;
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(form().settings().lensCentre(), QPoint(600, 0));
    EXPECT_NE(controls().Image2->picture().image, before);
}

// A presenter starts the view with the focus wherever it is: on the picture after placing the
// lens, or on the slider after choosing the focal length.
TEST_F(KeyboardUseTest, F5AndCtrlReturnPressStartWhereverTheFocusIs) {
    Key(Qt::Key_Space);  // "Weiter"
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint lens;
        bool focusOnSlider;
    } presses[] = {
        {Qt::Key_F5, {}, {120, 240}, false},
        {Qt::Key_Return, Qt::ControlModifier, {200, 100}, false},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {350, 410}, true},
        {Qt::Key_F5, {}, {90, 500}, true},
    };
    for (const auto& press : presses) {
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, press.lens + QPoint(8, 8));
        if (press.focusOnSlider) controls().TrackBar1->setFocus();
        Key(press.key, press.modifiers);
        EXPECT_EQ(controls().Image2->accessibleDescription(),
                  QStringLiteral("Brennweite 5, Linse bei %1, %2")
                      .arg(press.lens.x())
                      .arg(press.lens.y()))
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(KeyboardUseTest, EscapeClosesTheInfoPageFirstAndThenLeavesFullScreen) {
    form().showFullScreen();
    QCoreApplication::processEvents();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(controls().Panel4->isHidden());
    EXPECT_TRUE(form().isFullScreen());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form().isFullScreen());
    Key(Qt::Key_Escape);  // nothing left to leave
    EXPECT_FALSE(form().isFullScreen());
    EXPECT_TRUE(form().isVisible());
}

TEST_F(KeyboardUseTest, CtrlQEndsTheProgramAsEndeDoes) {
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form().isVisible());
}

// A dialog takes the keys, and its handler may ask again once it is answered, as the save
// question does: Ctrl+Q in the dialog ends the program all the same, and every handler returns.
TEST_F(KeyboardUseTest, CtrlQEndsTheProgramFromADialogToo) {
    int questionsAnswered = 0;
    QTimer::singleShot(0, &form(), [&] {
        for (int question = 0; question < 2; ++question) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                            QMessageBox::Ok | QMessageBox::Cancel, &form());
            QTimer::singleShot(0, &box, [this, &box] {
                ASSERT_EQ(QApplication::activeModalWidget(), &box);
                QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier);
                if (form().isVisible()) {
                    ADD_FAILURE() << "the dialog kept the key";
                    box.reject();
                }
            });
            box.exec();
            ++questionsAnswered;
        }
        QCoreApplication::quit();  // for a failure not to wait forever
    });
    // Returns once the program is ended.
    QApplication::exec();
    EXPECT_EQ(questionsAnswered, 2);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(KeyboardUseTest, EveryControlHasAnAccessibleNameAndTheViewsDescribeTheLens) {
    for (QWidget* control : form().findChildren<QWidget*>(kControlName)) {
        if (qobject_cast<Panel*>(control) || qobject_cast<QLabel*>(control))
            continue;  // panels and labels are read by their texts
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    Key(Qt::Key_Space);
    QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {}, QPoint(8 + 120, 8 + 240));
    QTest::mouseClick(controls().Button1, Qt::LeftButton);  // "Start"
    EXPECT_TRUE(controls().Shape1->accessibleDescription().startsWith("Linse bei 120, 240"));
    EXPECT_EQ(controls().Image2->accessibleDescription(), "Brennweite 5, Linse bei 120, 240");
}

}  // namespace
