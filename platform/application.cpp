#include "platform/application.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/error_box.h"

namespace platform {

namespace {

int dispatchDepth = 0;                            // notify calls under way
std::vector<std::exception_ptr> pendingFailures;  // those of the event being dispatched, in order

void Keep(std::exception_ptr error) { pendingFailures.push_back(std::move(error)); }

// Each in the order it came; one shown may dispatch events whose failures come after it.
void ShowPendingFailures() {
    while (!pendingFailures.empty()) {
        std::exception_ptr first = pendingFailures.front();
        pendingFailures.erase(pendingFailures.begin());
        ShowException(first);
    }
}

}  // namespace

Application::Application(int& argc, char** argv, Language language)
    : QApplication(argc, argv), texts_(language) {
    // The same look, and the same widths of text and indicators, on every desktop.
    setStyle(QStringLiteral("Fusion"));
    // The desktop entry's name: desktops find the program's icon and menu entry by it.
    setDesktopFileName(QStringLiteral("io.github.magnetlinse.Magnetlinse"));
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
    ShowPendingFailures();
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
