// The window arranged for a presentation: the pictures as large as the screen lets them, every
// text readable from the back of a room, the lens still placed on the picture's own pixels, and
// the window's own layout back once the presentation ends.

#include "ui/presentation_layout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <memory>

#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/lens_settings.h"

namespace {

// The screens of the projectors a lesson meets, and the least picture width on each.
TEST(PresentationForTest, PicturesFillTheScreenAndTextKeepsItsHeight) {
    const struct {
        QSize screen;
        int leastPictureWidth;
    } cases[] = {{{1024, 768}, 440}, {{1920, 1080}, 850}, {{1920, 1061}, 850}, {{1280, 1024}, 600},
                 {{1366, 768}, 440}, {{1024, 743}, 440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        const Presentation presentation = PresentationFor(c.screen);
        EXPECT_GE(600 * presentation.pictureFactor, c.leastPictureWidth);
        EXPECT_GE(presentation.stripScale, 1.0);
        // The pictures and the strip below them fit the screen.
        EXPECT_LE(1225 * presentation.pictureFactor, c.screen.width() + 1e-9);
        EXPECT_EQ(presentation.stripTop, std::lround(616 * presentation.pictureFactor));
        const StripArrangement& strip = presentation.spots == &OneRowStrip().spots
                                            ? OneRowStrip()
                                            : TwoRowStrip();
        EXPECT_LE(presentation.stripTop + presentation.stripScale * strip.size.height(),
                  c.screen.height() + 1);
        EXPECT_LE(presentation.stripScale * strip.size.width(), c.screen.width() + 1e-9);
    }
}

// Each arrangement keeps every control inside what holds it, and no two controls of the same
// holder overlap.
TEST(StripArrangementTest, EveryControlInsideItsHolderAndNoneOverlap) {
    const std::map<QString, QString> panelOf = {
        {"RadioButton1", "Panel2"}, {"RadioButton2", "Panel2"}, {"RadioButton3", "Panel2"},
        {"Memo1", "Panel2"},        {"Edit1", "Panel2"},        {"Button3", "Panel2"},
        {"Label4", "Panel2"},       {"Button1", "Panel1"},      {"Button4", "Panel1"},
        {"Button5", "Panel1"},      {"Label1", "Panel3"},       {"Label2", "Panel3"},
        {"UpDown1", "Panel3"},      {"Edit2", "Panel3"},        {"CheckBox1", "Panel5"},
        {"CheckBox2", "Panel5"},    {"TrackBar1", "Panel5"},    {"Button6", "Panel5"},
        {"Button7", "Panel5"}};
    using In = PresentationSpot::In;
    for (const StripArrangement* strip : {&TwoRowStrip(), &OneRowStrip()}) {
        SCOPED_TRACE(strip->size.width());
        for (const auto& [name, spot] : strip->spots) {
            SCOPED_TRACE(name.toStdString());
            if (spot.in == In::Pictures) continue;
            const QString holder = spot.in == In::Panel ? panelOf.at(name) : QString();
            const QRect inside = spot.in == In::Panel
                                     ? QRect(QPoint(0, 0), strip->spots.at(holder).geometry.size())
                                     : QRect(QPoint(0, 0), strip->size);
            EXPECT_TRUE(inside.contains(spot.geometry));
            for (const auto& [other, otherSpot] : strip->spots) {
                if (other <= name || otherSpot.in != spot.in) continue;
                if (spot.in == In::Panel && panelOf.at(other) != holder) continue;
                EXPECT_FALSE(spot.geometry.intersects(otherSpot.geometry)) << other.toStdString();
            }
        }
        // Every control of the strip has a spot.
        for (const auto& [name, panel] : panelOf) {
            EXPECT_TRUE(strip->spots.contains(name)) << name.toStdString();
            EXPECT_TRUE(strip->spots.contains(panel)) << panel.toStdString();
        }
        for (const char* name : {"Image6", "Label3", "ViewStatus", "Button8", "Button2"})
            EXPECT_TRUE(strip->spots.contains(QString::fromLatin1(name))) << name;
    }
}

const QRegularExpression kControlName(
    "^(Image|Shape|PaintBox|Panel|Label|RadioButton|Edit|Button|Memo|UpDown|CheckBox|TrackBar)"
    "\\d+$|^ViewStatus$");

// The texts a control shows: its own, not those of the info page's picture.
bool ShowsText(const QWidget* control) {
    return qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

class PresentedForm : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> ShowAt(QSize size) {
        auto form = std::make_unique<TForm1>();
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(QRect(QPoint(0, 0), size));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    ErrorBoxRecorder recorder_;
};

TEST_F(PresentedForm, FillsTheScreenWithReadableTextAndEndsAsDescribed) {
    for (QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        const auto form = ShowAt(screen);
        const FormControls controls(*form);
        std::map<const QWidget*, std::pair<QRect, int>> atStart;
        for (QWidget* control : form->findChildren<QWidget*>(kControlName))
            atStart[control] = {control->geometry(), control->font().pixelSize()};

        form->TogglePresentation();
        EXPECT_TRUE(form->isPresenting());
        const int leastPicture = screen.width() < 1920 ? 440 : 850;
        for (QWidget* view : {static_cast<QWidget*>(controls.Image1),
                              static_cast<QWidget*>(controls.Image2)}) {
            EXPECT_GE(view->width(), leastPicture);
            EXPECT_TRUE(form->rect().contains(view->geometry()));
        }
        for (QWidget* control : form->findChildren<QWidget*>(kControlName)) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(QRect(QPoint(0, 0), control->parentWidget()->size())
                            .contains(control->geometry()));
            if (ShowsText(control)) {
                EXPECT_GE(control->font().pixelSize(), 18);
            }
        }
        // The strip lies below the pictures.
        for (QWidget* panel : {static_cast<QWidget*>(controls.Panel1),
                               static_cast<QWidget*>(controls.Panel2),
                               static_cast<QWidget*>(controls.Panel3),
                               static_cast<QWidget*>(controls.Panel5)})
            EXPECT_GT(panel->y(), controls.Image1->geometry().bottom());

        // A click on the scaled picture places the lens on the picture pixel under it.
        QTest::mouseClick(controls.Button2, Qt::LeftButton);  // "Weiter"
        const double factor = form->layout().factor();
        for (QPoint window : {QPoint(40, 50), QPoint(300, 200), QPoint(420, 60)}) {
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, window);
            const QPointF local = QPointF(window) - QPointF(controls.Image1->pos());
            EXPECT_EQ(form->settings().lensCentre(),
                      QPoint(int(std::floor(local.x() / factor)), int(std::floor(local.y() / factor))))
                << window.x() << ", " << window.y();
        }

        // Ended, every control is back at its place in the window's own layout, with its text size.
        form->TogglePresentation();
        EXPECT_FALSE(form->isPresenting());
        for (const auto& [control, was] : atStart) {
            if (control == controls.Shape2) continue;  // moved by the lens
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_EQ(control->geometry(), was.first);
            EXPECT_EQ(control->font().pixelSize(), was.second);
        }
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

}  // namespace
