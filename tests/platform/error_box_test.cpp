// The error box: its text, its caption, and exceptions from handlers that are shown while the
// program goes on.

#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "platform/application.h"
#include "platform/errors.h"
#include "tests/error_box_recorder.h"
#include "tests/qt_printers.h"

namespace {

struct TextCase {
    const char* message;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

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

TEST(ErrorBoxTest, ShowsMessageCaptionedWithApplicationTitle) {
    ErrorBoxRecorder recorder;
    platform::ShowException(std::make_exception_ptr(platform::InOutError(2)));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].caption, "platform_tests");
    EXPECT_EQ(recorder.shown[0].text, "Datei nicht gefunden.");
}

TEST(ErrorBoxTest, ExceptionFromHandlerOfClickIsShownAndProgramGoesOn) {
    ErrorBoxRecorder recorder;
    QPushButton button(QStringLiteral("Los"));
    button.resize(80, 25);
    int reached = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        platform::RunHandler([&] {
            ++reached;
            throw platform::Error("Versuch hinter dem Dateiende zu lesen");
        });
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(button.windowHandle(), Qt::LeftButton, {}, QPoint(40, 12));
        EXPECT_EQ(reached, click);
        ASSERT_EQ(recorder.shown.size(), static_cast<std::size_t>(click));
        EXPECT_EQ(recorder.shown.back().text, "Versuch hinter dem Dateiende zu lesen.");
    }
    EXPECT_TRUE(button.isVisible());
    EXPECT_FALSE(button.isDown());
}

TEST(ErrorBoxTest, ExceptionOutsideAnyEventIsShownAtOnce) {
    ErrorBoxRecorder recorder;
    platform::RunHandler([] { throw std::runtime_error("Stream-Lesefehler"); });
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "Stream-Lesefehler.");
}

TEST(ErrorBoxTest, ExceptionFromEventCodeOutsideHandlersIsShown) {
    ErrorBoxRecorder recorder;
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("Bitmap ist ungültig"); }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "Bitmap ist ungültig.");
}

}  // namespace
