// The line below the panels: what the right view shows, and whether the settings have changed
// since it was made.

#include "ui/view_status.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "tests/ui/shown_form.h"
#include "ui/image_view.h"
#include "ui/up_down.h"

namespace {

// Appended to the view part of the status when a setting differs from the one the last Start used;
// the first section then reads, for example, "Ansicht: Brennweite 5,0 bei (300, 300)" followed by
// this text.
const QString kOutOfDate = QStringLiteral(" – veraltet: „Start“ zeigt die neuen Einstellungen");

class ViewStatusTest : public ShownFormTest {
protected:
    // Reads the text of the first ViewStatus found among the form's children, so the form must
    // hold one.
    QString Status() { return form().findChild<ViewStatus*>()->text(); }
    // Presses the start button and waits until the result view has finished its smooth view, so
    // the status checked next belongs to the new view.
    void Start() {
        Click(controls().Button1);
        form().resultView().WaitForSmoothView();
    }
};

// One setting change: what names it in failure traces, make applies it to the form, and
// statusAfterStart is the whole status expected once Start has run after it.
struct Change {
    const char* what;
    std::function<void(TForm1&)> make;
    QString statusAfterStart;
};

TEST_F(ViewStatusTest, TellsWhatTheViewShowsAndWhenTheSettingsHaveChangedSince) {
    EXPECT_EQ(Status(), QString()) << "before the first view";
    Start();
    EXPECT_EQ(Status(), "Ansicht: Brennweite 5,0 bei (300, 300)");

    // The differences after " · " come in a fixed order, not in the order of the changes:
    // smoothing, changed last, is listed second.
    const Change changes[] = {
        {"lens placed",
         [](TForm1& f) {
             QTest::mouseClick(FormControls(f).Image1, Qt::LeftButton, {}, {150, 450});
         },
         "Ansicht: Brennweite 5,0 bei (150, 450)"},
        {"stronger lens",
         [](TForm1& f) { QTest::mouseClick(FormControls(f).UpDown1->downArrow(), Qt::LeftButton); },
         "Ansicht: Brennweite 4,0 bei (150, 450)"},
        {"other picture",
         [](TForm1& f) { QTest::mouseClick(FormControls(f).RadioButton2, Qt::LeftButton); },
         "Ansicht: Brennweite 4,0 bei (150, 450)"},
        {"voltage", [](TForm1& f) { f.settings().setVoltageKV(20); },
         "Ansicht: Brennweite 4,0 bei (150, 450) · Anders als beim Start: 20 kV"},
        {"energy spread", [](TForm1& f) { f.settings().setEnergySpreadPercent(2); },
         "Ansicht: Brennweite 4,0 bei (150, 450) · Anders als beim Start: Energiebreite 2 %, "
         "20 kV"},
        {"reversed current", [](TForm1& f) { f.settings().setCurrentReversed(true); },
         "Ansicht: Brennweite 4,0 bei (150, 450) · Anders als beim Start: Energiebreite 2 %, "
         "20 kV, Strom umgekehrt"},
        {"smooth view",
         [](TForm1& f) {
             QTest::mouseClick(FormControls(f).CheckBox2, Qt::LeftButton, {}, {8, 8});
         },
         "Ansicht: Brennweite 4,0 bei (150, 450) · Anders als beim Start: Energiebreite 2 %, "
         "geglättet, 20 kV, Strom umgekehrt"},
    };
    // What the view shows, before what differs from the start scene.
    const auto ViewPart = [](const QString& status) { return status.section(" · ", 0, 0); };
    QString before = Status();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make(form());
        // Before Start only the part before " · " is compared: it must still be the view part of
        // the last start, now followed by the out-of-date note, whatever differences come after
        // it.
        EXPECT_EQ(ViewPart(Status()), ViewPart(before) + kOutOfDate);
        Start();
        EXPECT_EQ(Status(), change.statusAfterStart);
        before = Status();
    }

    // Set back as it was, the view is up to date again.
    form().settings().setVoltageKV(30);
    // 20 kV is the voltage of the last start, so returning to it after another value must drop the
    // out-of-date note and give the earlier status again.
    form().settings().setVoltageKV(20);
    EXPECT_EQ(Status(), before);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(ViewStatusTest, InLiveModeTheViewKeepsUp) {
    ClickLiveBox();
    QTest::mouseClick(controls().Image1, Qt::LeftButton, {}, {200, 100});
    QCoreApplication::processEvents();
    form().settings().setFocalTenths(37);
    // No Start is pressed in live mode: the short wait lets the view redraw on its own, and the
    // status then shows 37 tenths as 3,7 with no out-of-date note.
    QTest::qWait(100);
    EXPECT_EQ(Status(), "Ansicht: Brennweite 3,7 bei (200, 100)");
    EXPECT_TRUE(recorder_.shown.empty());
}

}  // namespace
