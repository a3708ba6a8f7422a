// The main window: its controls, which control a press reaches, the info panel, the end of the
// program, and failures of its handlers.

#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "base/errors.h"
#include "platform/application.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"
#include "tests/ui/shown_form.h"
#include "ui/image_view.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/shape_view.h"

// The carried sample pictures taken away from the program's resources while run runs.
void WithoutSamplePictures(const std::function<void()>& run) {
    // The compiled-in sample pictures are unregistered before run and registered again after it.
    // Anything run builds finds none of them, while later tests find them all again.
    Q_CLEANUP_RESOURCE(sample_pictures);
    run();
    Q_INIT_RESOURCE(sample_pictures);
}

namespace {

// Tries QLabel, then any QAbstractButton (push and radio buttons alike), then the two edit kinds.
// Every other widget, such as images, shapes and panels, gives an empty string, which is what the
// tables expect for them.
QString TextOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
    return {};
}

// Gives each test a freshly shown window and its controls. controls_ is optional because
// FormControls keeps a reference to the window and looks up every control when it is constructed,
// so it can only be made once the window exists.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        // Must follow ShowForm: emplacing earlier would dereference an empty form_.
        controls_.emplace(*form_);
    }

    // Valid only after SetUp has run.
    TForm1& form() { return *form_; }
    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }

    // The widget that a real press at a window point reaches.
    QWidget* PressReceiver(QPoint point) {
        // Stays nullptr if no widget sees a press at that point.
        QWidget* receiver = nullptr;
        PressWatcher watcher(receiver);
        // A filter on the application sees the events of every object, so the press is caught at
        // whichever widget Qt routes it to, not only at the window.
        qApp->installEventFilter(&watcher);
        // The point is in window coordinates and goes through the QWindow, as a real press would,
        // so Qt itself picks the receiving widget from what lies there.
        QTest::mousePress(form().windowHandle(), Qt::LeftButton, {}, point);
        // The release completes the click, so no button is left held down for what follows.
        QTest::mouseRelease(form().windowHandle(), Qt::LeftButton, {}, point);
        // Removed before returning, because the watcher is a local object that holds a reference
        // into this frame.
        qApp->removeEventFilter(&watcher);
        return receiver;
    }

    // Declared before form_ and controls_, so it is destroyed after them and still exists while
    // the window is torn down.
    ErrorBoxRecorder recorder_;

private:
    // Records the first widget that receives a mouse press. The QWindow also sees the press but is
    // skipped for not being a widget. If an ignored press travels on to a parent, the !first test
    // keeps the widget that got it first. Returning false lets every event go on as usual.
    struct PressWatcher : QObject {
        explicit PressWatcher(QWidget*& first) : first(first) {}
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonPress && !first && object->isWidgetType())
                first = static_cast<QWidget*>(object);
            return false;
        }
        // Refers to the caller's pointer, so the result outlives the watcher.
        QWidget*& first;
    };

    // controls_ is declared after this member and so is destroyed first, before the window it
    // points into.
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};

// One expected control: its object name, how to reach it through FormControls, its parent's object
// name, whether it starts shown, and the text TextOf should read from it.
struct ControlRow {
    const char* name;
    std::function<QWidget*(TForm1&)> member;
    const char* parent;
    bool shownAtStart;
    const char* text;
};

// Expands to the first two fields of a ControlRow. CONTROL(Edit1) gives "Edit1" and a lambda
// returning FormControls(f).Edit1, so each call builds a whole FormControls over the form and
// picks one member.
#define CONTROL(name) #name, [](TForm1 & f) -> QWidget* { return FormControls(f).name; }

// Rows with "" hold controls that show no text. Panel5 and the controls added beyond the designed
// ones have no row here; the layout and tab-order tests reach them.
const ControlRow kControls[] = {
    {CONTROL(Image1), "Form1", true, ""},
    {CONTROL(Image2), "Form1", true, ""},
    {CONTROL(PaintBox1), "Form1", true, ""},
    {CONTROL(Shape3), "Form1", true, ""},
    {CONTROL(Image3), "Form1", false, ""},
    {CONTROL(Shape1), "Form1", true, ""},
    {CONTROL(Image4), "Form1", true, ""},
    {CONTROL(Shape2), "Form1", true, ""},
    {CONTROL(Image6), "Form1", true, ""},
    {CONTROL(Label3), "Form1", true, "Die Magnetlinse-Autoren, 2026"},
    {CONTROL(Panel2), "Form1", true, ""},
    {CONTROL(RadioButton1), "Panel2", true, "Beispielbild 1"},
    {CONTROL(RadioButton2), "Panel2", true, "Beispielbild 2"},
    {CONTROL(RadioButton3), "Panel2", true, "Eigenes Bild laden"},
    {CONTROL(Edit1), "Panel2", false, "c:\\testbild.bmp"},
    {CONTROL(Button3), "Panel2", false, "Bild laden"},
    {CONTROL(Memo1), "Panel2", false,
     "Achtung:\nBevor ein Bild geladen wird, sollten Sie es mit einem \nGrafikprogramm so "
     "bearbeiten, dass es eine Größe \nvon 600 x 600 Pixel hat und ein bmp-Typ ist."},
    {CONTROL(Label4), "Panel2", false, ""},
    {CONTROL(Panel1), "Form1", true, ""},
    {CONTROL(Button1), "Panel1", true, "Start"},
    {CONTROL(Button4), "Panel1", true, "Info"},
    {CONTROL(Button5), "Panel1", true, "ENDE"},
    {CONTROL(Panel3), "Form1", true, ""},
    {CONTROL(Label1), "Panel3", true, "Brennweite der Linse"},
    {CONTROL(Label2), "Panel3", true, "( relative Einheiten)"},
    {CONTROL(Edit2), "Panel3", true, "5"},
    {CONTROL(UpDown1), "Panel3", true, ""},
    {CONTROL(Panel4), "Form1", true, ""},
    {CONTROL(Image5), "Panel4", true, ""},
    {CONTROL(Button2), "Panel4", true, "Weiter"},
};

TEST_F(FormTest, EveryControlHasItsParentVisibilityAndText) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* control = row.member(form());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), row.name);
        // findChild by name alone must give back the same widget, so no other child of that name
        // is found first.
        EXPECT_EQ(form().findChild<QWidget*>(row.name), control);
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        // isHidden reads only the control's own flag, so a control counts as shown even while a
        // parent of it is hidden.
        EXPECT_EQ(!control->isHidden(), row.shownAtStart);
        // fromUtf8 because the notice holds letters outside ASCII, such as "ö" and "ß" in "Größe".
        EXPECT_EQ(TextOf(control), QString::fromUtf8(row.text));
    }
}

// The window's designed layout: each control's place in its parent, as left, top, width and
// height in pixels.
struct DesignedPlace {
    const char* name;
    int left, top, width, height;
};

// Places are in the parent's frame: Image5 at 44,8 lies inside Panel4, whose 953 by 729 from 8,8
// covers the left view and the bottom panels. The frames Shape1 and Shape3 are one pixel wider and
// taller than the 600 by 600 views they surround, so Shape1 spans 8 to 608 inclusive.
const DesignedPlace kDesignedLayout[] = {
    {"Image1", 8, 8, 600, 600},
    {"Image2", 616, 8, 600, 600},
    {"PaintBox1", 616, 8, 600, 600},
    {"Shape3", 616, 8, 601, 601},
    {"Image3", 8, 8, 600, 600},
    {"Shape1", 8, 8, 601, 601},
    {"Image4", 8, 8, 600, 601},
    {"Shape2", 280, 280, 40, 40},
    {"Image6", 810, 624, 17, 17},
    // The credit line keeps its place and width and takes two lines: the credit is longer than
    // one line of that width holds.
    {"Label3", 834, 624, 119, 26},
    {"Panel2", 8, 616, 433, 113},
    {"RadioButton1", 8, 8, 161, 17},
    {"RadioButton2", 8, 40, 161, 17},
    {"RadioButton3", 8, 72, 161, 17},
    {"Edit1", 176, 68, 161, 21},
    {"Button3", 344, 68, 73, 21},
    {"Memo1", 176, 0, 257, 65},
    {"Panel1", 448, 616, 161, 113},
    {"Button1", 24, 8, 113, 25},
    {"Button4", 24, 40, 113, 25},
    {"Button5", 24, 72, 113, 25},
    {"Panel3", 616, 616, 185, 113},
    {"Label1", 16, 16, 145, 16},
    {"Label2", 16, 34, 90, 13},
    {"Edit2", 128, 68, 33, 21},
    {"UpDown1", 16, 72, 97, 17},
    {"Panel4", 8, 8, 953, 729},
    {"Image5", 44, 8, 869, 681},
    {"Button2", 376, 696, 209, 25},
    // The panel of what the window offers beyond the lens table's ten settings.
    {"Panel5", 968, 616, 249, 113},
};

// The window's controls, named after their kind with a running number.
const QRegularExpression kControlName(
    "^(Image|Shape|PaintBox|Panel|Label|RadioButton|Edit|Button|Memo|UpDown|CheckBox|TrackBar)"
    "\\d+$");

// Linear search by object name; nullptr for a name not in the table.
const DesignedPlace* DesignedPlaceOf(const QString& name) {
    for (const DesignedPlace& place : kDesignedLayout)
        if (name == place.name) return &place;
    return nullptr;
}

TEST_F(FormTest, EveryControlLiesWhereTheLayoutPutsIt) {
    for (const DesignedPlace& place : kDesignedLayout) {
        SCOPED_TRACE(place.name);
        const QWidget* control = form().findChild<QWidget*>(place.name);
        ASSERT_NE(control, nullptr);
        // geometry() is relative to the parent widget, the same frame the table uses.
        EXPECT_EQ(control->geometry(), QRect(place.left, place.top, place.width, place.height));
    }
    // The controls added on the panels beyond that layout: inside their panel, and none over
    // another one of the same panel.
    const QList<QWidget*> controls = form().findChildren<QWidget*>(kControlName);
    for (const QWidget* control : controls) {
        const QWidget* panel = control->parentWidget();
        // Skips controls with a designed place and any control sitting directly on the window,
        // leaving only the added controls on panels.
        if (DesignedPlaceOf(control->objectName()) || panel == &form()) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        // panel->rect() starts at 0,0 in the panel's own coordinates, the frame the child's
        // geometry is given in, so contains() asks that the control lie wholly inside.
        EXPECT_TRUE(panel->rect().contains(control->geometry()))
            << panel->objectName().toStdString();
        // Every sibling on the same panel counts here, designed or added. An added control on
        // Panel2 must keep clear of Memo1, at 176,0 to 432,64, as well. QRect::intersects treats
        // rectangles that only touch edge to edge as apart.
        for (const QWidget* other : controls) {
            if (other == control || other->parentWidget() != panel) continue;
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << other->objectName().toStdString();
        }
    }
}

// The picture comes first: with the focus, the arrow keys move the lens.
TEST_F(FormTest, TabOrderFollowsThePanelsAndTheirControls) {
    // Walks the circular focus chain once round, from Shape1 back to it. Only widgets whose policy
    // includes the Tab bit are collected, so widgets without it are passed over.
    QStringList order;
    QWidget* w = controls().Shape1;
    do {
        if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != controls().Shape1);
    EXPECT_EQ(order, QStringList({"Shape1", "RadioButton1", "RadioButton2", "RadioButton3", "Edit1",
                                  "Button3", "Memo1", "Button1", "Button4", "Button5", "Edit2",
                                  "UpDown1", "Button2", "CheckBox1", "CheckBox2", "TrackBar1",
                                  "Button6", "Button7"}));
}

TEST_F(FormTest, TabLeavesTheNoticeUnchangedAndMovesOnToStart) {
    QTest::mouseClick(controls().Button2, Qt::LeftButton);  // "Weiter"
    QTest::mouseClick(controls().RadioButton3, Qt::LeftButton);
    // QApplication::focusWidget() is only set while the window is active, so the checks below need
    // this first.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const QString notice = controls().Memo1->toPlainText();
    // The click gives Edit1 the focus, the start of the Tab walk.
    QTest::mouseClick(controls().Edit1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), controls().Edit1);
    for (QWidget* next :
         {static_cast<QWidget*>(controls().Button3), static_cast<QWidget*>(controls().Memo1),
          static_cast<QWidget*>(controls().Button1)}) {
        // Each Tab goes to whichever widget holds the focus now, so the loop follows the chain:
        // Edit1 to Button3, Button3 to Memo1, Memo1 to Button1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // A QPlainTextEdit types a Tab into its text unless set to pass it on. An unchanged notice
    // shows that the Tab on Memo1 moved the focus instead.
    EXPECT_EQ(controls().Memo1->toPlainText(), notice);
}

TEST(FormWindowTest, WithoutWindowManagerCoversTheScreensFreeArea) {
    // Made before the window, so that any error box during its construction is recorded.
    ErrorBoxRecorder recorder;
    TForm1 form;
    form.setWindowState(Qt::WindowNoState);  // as where nothing maximises the window
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // availableGeometry leaves out what the platform reserves, such as task bars.
    const QRect freeArea = form.screen()->availableGeometry();
    EXPECT_EQ(form.size(), freeArea.size());
    EXPECT_EQ(form.frameGeometry().topLeft(), freeArea.topLeft());  // this platform adds a frame
}

TEST_F(FormTest, WindowLooksAsDesigned) {
    // A second window, never shown, so its properties are read as the constructor leaves them.
    TForm1 fresh;
    const FormControls freshControls(fresh);
    EXPECT_EQ(fresh.windowTitle(), "Form1");
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(fresh.windowIcon().isNull());
    EXPECT_EQ(fresh.palette().color(QPalette::Window), QColor(93, 93, 93));
    for (Panel* panel : {freshControls.Panel1, freshControls.Panel2, freshControls.Panel3,
                         freshControls.Panel4, freshControls.Panel5})
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(65, 65, 65));
    // The info page picture has exactly Image5's designed size of 869 by 681.
    EXPECT_EQ(freshControls.Image5->picture().image.size(), QSize(869, 681));
    EXPECT_EQ(freshControls.Image5->picture().kind, pictures::PictureKind::Jpeg);
    EXPECT_EQ(freshControls.Image6->picture().image.size(), QSize(16, 14));
    EXPECT_EQ(freshControls.Image6->picture().kind, pictures::PictureKind::Bitmap);
    EXPECT_EQ(freshControls.Shape1->kind(), ShapeView::Kind::Rectangle);
    EXPECT_EQ(freshControls.Shape3->fill(), ShapeView::Fill::Clear);
    EXPECT_EQ(freshControls.Shape2->kind(), ShapeView::Kind::Circle);
    EXPECT_EQ(freshControls.Shape2->fill(), ShapeView::Fill::YellowCrossHatch);
    EXPECT_TRUE(freshControls.RadioButton1->isChecked());
    // The range 1 to 10 with position 5 matches the "5" that Edit2 shows at start.
    EXPECT_EQ(freshControls.UpDown1->minimum(), 1);
    EXPECT_EQ(freshControls.UpDown1->maximum(), 10);
    EXPECT_EQ(freshControls.UpDown1->position(), 5);
}

TEST_F(FormTest, HandCursorOverTheSourceViewsOnly) {
    const QWidget* hand[] = {controls().Image1, controls().Image3, controls().Image4,
                             controls().Shape1};
    for (const QWidget* control : hand) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->cursor().shape(), Qt::PointingHandCursor);
    }
    // WA_SetCursor is set only once a widget is given its own cursor, so these two take their
    // parent's cursor. The casts give the list one element type.
    for (const QWidget* control : {(QWidget*)controls().Image2, (QWidget*)controls().Shape2})
        EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));
}

// Expected pixel size, weight and whether the text is white.
struct FontRow {
    const char* name;
    int pixelSize;
    bool bold;
    bool white;
};

TEST_F(FormTest, TextsHaveTheirFontAndColourAndFitTheirControl) {
    const FontRow rows[] = {
        {"Label3", 11, false, true},      {"RadioButton1", 13, true, true},
        {"RadioButton2", 13, true, true}, {"RadioButton3", 13, true, true},
        {"Button3", 11, false, false},    {"Button1", 13, true, false},
        {"Button4", 13, true, false},     {"Button5", 13, true, false},
        {"Label1", 13, true, true},       {"Label2", 11, false, true},
        {"Button2", 13, true, false},     {"Edit1", 11, false, false},
    };
    for (const FontRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget* control = form().findChild<QWidget*>(row.name);
        // QFont::pixelSize() is -1 for a font sized in points, so these rows also require the
        // sizes to be set in pixels.
        EXPECT_EQ(control->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(control->font().bold(), row.bold);
        // Rows with white false leave the colour unchecked.
        if (row.white) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText), Qt::white);
        }
        const QFontMetrics metrics(control->font());
        // room is the width left for text. Button3 at 73 pixels leaves 65 for "Bild laden" after 8
        // for the bevel; RadioButton1 at 161 leaves 141 after 20 for the indicator.
        int room = control->width();
        if (qobject_cast<const QRadioButton*>(control)) room -= 20;  // the indicator
        if (qobject_cast<const QPushButton*>(control)) room -= 8;    // the bevel
        const auto* label = qobject_cast<const QLabel*>(control);
        // Only a word-wrapping label is measured wrapped. Other texts break only at their own line
        // breaks, so a line longer than room fails the width check.
        const int flags = label && label->wordWrap() ? Qt::TextWordWrap : 0;
        // The 1000-pixel height leaves space for every line wrapping makes, so the height check
        // sees them all. Label3's credit comes out as two lines that must fit its 26 pixels.
        const QRect text = metrics.boundingRect(QRect(0, 0, room, 1000), flags, TextOf(control));
        EXPECT_LE(text.height(), control->height());
        EXPECT_LE(text.width(), room);
    }
}

// One window point, the visibility of the info panel and of the own-picture view, and the object
// name expected to receive a press there.
struct StackingCase {
    const char* when;
    bool infoShown;
    bool ownPictureShown;
    QPoint windowPoint;
    const char* receiver;
};

// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const StackingCase& c, std::ostream* os) { *os << c.when; }

class StackingTest : public FormTest, public ::testing::WithParamInterface<StackingCase> {};

TEST_P(StackingTest, PressGoesToTopmostVisibleControl) {
    const StackingCase& c = GetParam();
    // Set first, because which control lies on top depends on both.
    controls().Panel4->setVisible(c.infoShown);
    controls().Image4->setVisible(c.ownPictureShown);
    // childAt gives the deepest visible child at the point, in the window's coordinates.
    const QWidget* top = form().childAt(c.windowPoint);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->objectName(), c.receiver);
    // An actual press must reach the same control that the geometry names.
    const QWidget* pressed = PressReceiver(c.windowPoint);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->objectName(), c.receiver);
}

// With the info panel hidden, 300,700 falls in Panel2 at local 292,84. Edit1 (176 to 336 by 68 to
// 88) lies there but starts hidden, and RadioButton3 ends at 168, so the panel itself gets the
// press. Image4 covers x 8 to 607 but y 8 to 608, hence the cases at 608.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackingTest,
    ::testing::Values(
        StackingCase{"info page covers the left view", true, true, {300, 300}, "Image5"},
        StackingCase{"info panel margin", true, true, {20, 300}, "Panel4"},
        StackingCase{"info panel covers the bottom panels", true, true, {100, 700}, "Panel4"},
        StackingCase{"right view beside the info panel", true, true, {1100, 300}, "Shape3"},
        StackingCase{"own picture view, empty", false, true, {100, 100}, "Image4"},
        StackingCase{"own picture view, bottom row", false, true, {100, 608}, "Image4"},
        StackingCase{"frame beside the own picture", false, true, {608, 300}, "Shape1"},
        StackingCase{"frame over the sample pictures", false, false, {100, 100}, "Shape1"},
        StackingCase{"frame, last pixel", false, false, {608, 608}, "Shape1"},
        StackingCase{"marker above the own picture", false, true, {300, 300}, "Shape2"},
        StackingCase{"marker corner", false, false, {281, 281}, "Shape2"},
        StackingCase{"frame above the right view", false, true, {900, 300}, "Shape3"},
        StackingCase{"radio button", false, true, {100, 700}, "RadioButton3"},
        StackingCase{"source panel", false, true, {300, 700}, "Panel2"},
        StackingCase{"copyright sign", false, true, {815, 630}, "Image6"}),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so each other character becomes
        // "_": "own picture view, empty" becomes "own_picture_view__empty".
        QString name = QString::fromUtf8(info.param.when);
        name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return name.toStdString();
    });

TEST_F(FormTest, WeiterHidesInfoPanelAndInfoShowsItAgain) {
    QTest::mouseClick(controls().Button2, Qt::LeftButton);
    EXPECT_TRUE(controls().Panel4->isHidden());
    EXPECT_TRUE(controls().Button2->isHidden());
    // The marker Shape2, spanning 280 to 319, is on top at 300,300 once the info panel is gone.
    EXPECT_EQ(form().childAt(300, 300), controls().Shape2);

    QTest::mouseClick(controls().Button4, Qt::LeftButton);
    EXPECT_TRUE(controls().Panel4->isVisible());
    EXPECT_TRUE(controls().Button2->isVisible());
    // Image5 covers the same point again once Info shows the panel.
    EXPECT_EQ(form().childAt(300, 300), controls().Image5);

    QTest::mouseClick(controls().Button2, Qt::LeftButton);
    EXPECT_TRUE(controls().Panel4->isHidden());
    // None of these clicks may show an error box.
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(FormTest, EndeClosesTheWindowAndEndsTheProgram) {
    // The clicks are queued to run once the event loop below has started, so Ende has a running
    // loop to end.
    QTimer::singleShot(0, &form(), [this] {
        QTest::mouseClick(controls().Button2, Qt::LeftButton);
        QTest::mouseClick(controls().Button5, Qt::LeftButton);
    });
    // Only a safeguard, so that a failure cannot hang the test run; it goes with the test, so
    // that it cannot end the event loop of a later one.
    QTimer safeguard;
    safeguard.setSingleShot(true);
    // Exits with 1, so the expectation on exec() fails instead of waiting.
    QObject::connect(&safeguard, &QTimer::timeout, [] { qApp->exit(1); });
    safeguard.start(10000);
    // exec() returns the code the loop was ended with: 0 from Ende, 1 from the safeguard.
    EXPECT_EQ(qApp->exec(), 0);
    EXPECT_FALSE(form().isVisible());
}

TEST(FormCreationTest, CreationHandlerRunsWhileTheWindowIsCreated) {
    ErrorBoxRecorder recorder;
    const TForm1* seen = nullptr;
    bool controlsReady = false;
    // The handler receives the window under construction. Recording its address and finding
    // Button2 shows that it runs after the controls exist and before the constructor returns.
    TForm1 form([&](TForm1& f) {
        seen = &f;
        controlsReady = f.findChild<QPushButton*>("Button2") != nullptr;
    });
    EXPECT_EQ(seen, &form);
    EXPECT_TRUE(controlsReady);
    EXPECT_TRUE(recorder.shown.empty());
}

TEST(FormCreationTest, ExceptionFromCreationHandlerIsShownAndWindowStillWorks) {
    ErrorBoxRecorder recorder;
    // The handler throws while the window is built; the constructor must still complete.
    TForm1 form([](TForm1&) { throw base::InOutError(5); });
    const FormControls controls(form);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].caption, "ui_tests");
    EXPECT_EQ(recorder.shown[0].text, "Dateizugriff verweigert.");

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(controls.Button2, Qt::LeftButton);
    EXPECT_TRUE(controls.Panel4->isHidden());
    // The later click shows no further box.
    EXPECT_EQ(recorder.shown.size(), 1u);
}

// The window's own handlers, reached through their controls' signals, fail into the error box.
TEST_F(FormTest, ExceptionFromHandlerOfAControlIsShownAndWindowGoesOn) {
    // Two routes lead to the same load: the "Bild laden" button and Return in the path field. Each
    // fails on the unknown extension and shows one box, hence two.
    QTest::mouseClick(controls().Button2, Qt::LeftButton);  // "Weiter"
    QTest::mouseClick(controls().RadioButton3, Qt::LeftButton);
    controls().Edit1->setText("fehlt.xyz");
    QTest::mouseClick(controls().Button3, Qt::LeftButton);  // "Bild laden"
    QTest::keyClick(controls().Edit1, Qt::Key_Return);
    ASSERT_EQ(recorder_.shown.size(), 2u);
    for (const auto& box : recorder_.shown)
        EXPECT_EQ(box.text, "Unbekannte Bilddateierweiterung (.xyz)");
    EXPECT_TRUE(form().isVisible());
    // The window stays usable: choosing sample picture 2 afterwards shows Image3, which starts
    // hidden.
    QTest::mouseClick(controls().RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(controls().Image3->isVisible());
}

// As when the cache folder cannot be used: the window opens with the loader's message and
// renders nothing.
TEST(FormCreationTest, ATableLoaderThatFailsIsShownAndTheWindowStartsWithoutATable) {
    ErrorBoxRecorder recorder;
    // This constructor takes a loader returning the lens table; its error is shown while the
    // window is built.
    TForm1 form([]() -> lens::TLensTable {
        throw base::Error(
            base::Literal("Der Ordner /x kann nicht benutzt werden: Zugriff verweigert"));
    });
    ASSERT_EQ(recorder.shown.size(), 1u);
    // The box text ends with a full stop that the thrown message lacks.
    EXPECT_EQ(recorder.shown[0].text,
              "Der Ordner /x kann nicht benutzt werden: Zugriff verweigert.");
    EXPECT_FALSE(form.resultView().hasTable());
    EXPECT_EQ(form.settings().FocalIndex(), 6);
}

// Without its sample pictures the window says so, runs its creation handler and opens.
TEST(FormCreationTest, ASamplePictureThatCannotBeDecodedIsShownAndTheWindowStarts) {
    ErrorBoxRecorder recorder;
    // The window is made and checked inside the callback, while the sample pictures are away; they
    // are back once it returns.
    WithoutSamplePictures([&] {
        TForm1 form;
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].text, "Beispielbild 1 fehlt.");
        EXPECT_EQ(form.settings().FocalIndex(), 6);
        // The result view still holds a 600 by 600 bitmap, the size of the views.
        EXPECT_EQ(form.resultView().ResultBitmap().size(), QSize(600, 600));
    });
}

// Every control a user works tells what it does; the slider, off without live mode, says why,
// and the focal length says that it is a strength, not a length.
TEST(Form1Test, EveryControlHasATip) {
    TForm1 form;
    const FormControls controls(form);
    for (const char* name :
         {"Image1", "Image2", "Image3", "Image4", "Shape1", "Shape2", "RadioButton1",
          "RadioButton2", "RadioButton3", "Edit1", "Button1", "Button2", "Button3", "Button4",
          "Button5", "Button6", "Button7", "Label1", "Edit2", "UpDown1", "CheckBox1", "CheckBox2",
          "TrackBar1"})
        EXPECT_FALSE(form.findChild<QWidget*>(name)->toolTip().isEmpty()) << name;
    EXPECT_FALSE(controls.TrackBar1->isEnabled());
    // The German typographic quotes must match exactly for contains() to find them.
    EXPECT_TRUE(controls.TrackBar1->toolTip().contains("Nur mit „Live-Ansicht“"));
    EXPECT_TRUE(controls.Edit2->toolTip().contains("relative Stärke der Linse, keine Länge"));
}

}  // namespace
