#pragma once
// The program's application object and the running of its handlers.
//
// An exception that leaves a handler is caught where the event that ran the handler was
// dispatched, shown in the error box, and the program goes on.  Qt's own code is not built to
// let exceptions pass through it (its frames would be left without clean-up), so a handler runs
// inside RunHandler, which stops the exception at the handler's edge; notify shows it as soon
// as the event has been delivered.

#include <QApplication>
#include <functional>

#include "platform/language.h"

namespace platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv, Language language = Language::German);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // The program's texts in the language chosen; in German the toolkit's own texts (file
    // dialogs, context menus) too, where its translations are installed.
    Translations texts_;
};

// Runs one handler.  An exception leaving it is shown once the event being dispatched has been
// delivered, or at once when no event is being dispatched (as while the window is created).
void RunHandler(const std::function<void()>& handler);

}  // namespace platform
