#include "platform/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <exception>
#include <utility>

#include "platform/error_box.h"

namespace platform {

namespace {

int dispatchDepth = 0;              // notify calls under way
std::exception_ptr pendingFailure;  // the first exception of the event being dispatched

void Keep(std::exception_ptr error) {
    if (!pendingFailure) pendingFailure = std::move(error);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The same look, and the same widths of text and indicators, on every desktop.
    setStyle(QStringLiteral("Fusion"));
    // The desktop entry's name: desktops find the program's icon and menu entry by it.
    setDesktopFileName(QStringLiteral("io.github.magnetlinse.Magnetlinse"));
    if (toolkitTexts_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&toolkitTexts_);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool delivered = false;
    ++dispatchDepth;
    try {
        delivered = QApplication::notify(receiver, event);
    } catch (...) {
        // An exception from event code of our own outside RunHandler.
        Keep(std::current_exception());
    }
    --dispatchDepth;
    if (pendingFailure) ShowException(std::exchange(pendingFailure, nullptr));
    return delivered;
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (dispatchDepth > 0)
            Keep(std::current_exception());
        else
            ShowException(std::current_exception());
    }
}

}  // namespace platform
