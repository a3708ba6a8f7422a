// The error box: its text, its caption, its size, and exceptions from handlers that are shown while
// the program goes on.

#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "base/errors.h"
#include "platform/application.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"

namespace {

struct TextCase {
    const char* message;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

// A dot is added only when the last character sorts above '.': letters, digits, 'ß' and '/' take
// one, while ')', '.', '!', '-' and a space, all below or equal to '.', leave the text as it is;
// empty text stays empty.
TEST_P(ErrorBoxTextTest, AppendsDotAfterCharactersAboveDot) {
    const TextCase& c = GetParam();
    EXPECT_EQ(platform::ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoxTextTest,
    ::testing::Values(TextCase{"", ""}, TextCase{"Datei nicht gefunden", "Datei nicht gefunden."},
                      TextCase{"Bitmap ist ungültig", "Bitmap ist ungültig."},
                      TextCase{"Unbekannte Bilddateierweiterung (.gif)",
                               "Unbekannte Bilddateierweiterung (.gif)"},
                      TextCase{"Fertig.", "Fertig."}, TextCase{"Achtung!", "Achtung!"},
                      TextCase{"Bindestrich-", "Bindestrich-"},
                      TextCase{"Leerzeichen ", "Leerzeichen "},
                      TextCase{"E/A-Fehler 1", "E/A-Fehler 1."}, TextCase{"Pfad/", "Pfad/."},
                      TextCase{"Größe", "Größe."}));

// The recorder takes the box instead of a real window; the caption is the test program's title,
// and the text is the German message of InOutError(2) with its dot.
TEST(ErrorBoxTest, ShowsMessageCaptionedWithApplicationTitle) {
    ErrorBoxRecorder recorder;
    platform::ShowException(std::make_exception_ptr(base::InOutError(2)));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].caption, "platform_tests");
    EXPECT_EQ(recorder.shown[0].text, "Datei nicht gefunden.");
}

// 250 letters without a break give the dialog no place to wrap but inside the path.
QString MissingLongPathMessage() {
    return "Datei /" + QString(250, 'x') +
           ".bmp kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden.";
}

// The dialog must break the path into more than three lines, and joining the lines with nothing
// between them must give back the exact text.
TEST(ErrorDialogTest, ALongUnbreakablePathWrapsInsideTheBox) {
    const QString text = MissingLongPathMessage();
    platform::ErrorDialog box({"magnetlinse", text});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QStringList lines = box.textLines();
    EXPECT_GT(lines.size(), 3);
    EXPECT_EQ(lines.join(""), text);  // nothing is lost
    const QFontMetrics metrics(box.font());
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Each line, without leading or trailing spaces, must fit the text width, and the whole
        // box the screen's available width.
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), box.textWidth());
    }
    EXPECT_LE(box.width(), box.screen()->availableGeometry().width());
}

struct CaptionCase {
    const char* caption;
    const char* text;
};

class ErrorDialogCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ErrorDialogCaptionTest, TheBoxIsWideEnoughForItsCaption) {
    const CaptionCase& c = GetParam();
    platform::ErrorDialog box({QString::fromUtf8(c.caption), QString::fromUtf8(c.text)});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // The caption, and beside it the title bar's icon and buttons.
    EXPECT_GE(box.width(), QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 100);
    // The text must come through whole, even when it is empty.
    EXPECT_EQ(box.textLines().join(""), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorDialogCaptionTest,
                         ::testing::Values(CaptionCase{"magnetlinse", "Stream-Lesefehler."},
                                           CaptionCase{"Magnetlinse-Betrachter-Fassung",
                                                       "Bitmap ist ungültig."},
                                           CaptionCase{"m", ""}));

// The handler throws on every click; a second click proves the first exception neither ended the
// program nor left the button held down.
TEST(ErrorBoxTest, ExceptionFromHandlerOfClickIsShownAndProgramGoesOn) {
    ErrorBoxRecorder recorder;
    QPushButton button(QStringLiteral("Los"));
    button.resize(80, 25);
    int reached = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        platform::RunHandler([&] {
            ++reached;
            throw base::Error(base::Literal("Versuch hinter dem Dateiende zu lesen"));
        });
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    for (int click = 1; click <= 2; ++click) {
        // (40, 12) is the middle of the 80 by 25 button.
        QTest::mouseClick(button.windowHandle(), Qt::LeftButton, {}, QPoint(40, 12));
        EXPECT_EQ(reached, click);
        ASSERT_EQ(recorder.shown.size(), static_cast<std::size_t>(click));
        EXPECT_EQ(recorder.shown.back().text, "Versuch hinter dem Dateiende zu lesen.");
    }
    EXPECT_TRUE(button.isVisible());
    EXPECT_FALSE(button.isDown());
}

// A drop that fails to load and then to render: both steps report, the first first.
TEST(ErrorBoxTest, EveryFailureOfOneEventIsShownInTheOrderItCame) {
    ErrorBoxRecorder recorder;
    QObject receiver;
    // Queued, so the lambda runs inside processEvents as a single event whose two handlers both
    // fail.
    QMetaObject::invokeMethod(
        &receiver,
        [] {
            platform::RunHandler([] { throw base::Error(base::Literal("Datei nicht gefunden")); });
            platform::RunHandler([] { throw base::Error(base::Literal("Bitmap ist ungültig")); });
        },
        Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[0].text, "Datei nicht gefunden.");
    EXPECT_EQ(recorder.shown[1].text, "Bitmap ist ungültig.");
}

// No event is being handled, and the box still appears before RunHandler returns; a
// std::runtime_error is shown by its what() text.
TEST(ErrorBoxTest, ExceptionOutsideAnyEventIsShownAtOnce) {
    ErrorBoxRecorder recorder;
    platform::RunHandler([] { throw std::runtime_error("Stream-Lesefehler"); });
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "Stream-Lesefehler.");
}

TEST(ErrorBoxTest, ExceptionFromEventCodeOutsideHandlersIsShown) {
    ErrorBoxRecorder recorder;
    struct Thrower : QObject {
        // This exception comes from event() itself, not from RunHandler, and must still reach the
        // box through the application's event delivery.
        bool event(QEvent*) override { throw std::runtime_error("Bitmap ist ungültig"); }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "Bitmap ist ungültig.");
}

}  // namespace
