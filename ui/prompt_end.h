#pragma once
// Ctrl+Q ends the program at once, whatever window has the keyboard.  The window's own shortcut
// does not reach it while a dialog (a file dialog, a question, the error box) or a popup menu is
// open: those take the keys, and a handler waits in their event loop.  This filter on the whole
// application then ends the program as "ENDE" does and stops every event loop, the dialogs'
// with the program's, so that no handler can open another dialog and hold the end back.

#include <QObject>
#include <functional>

class PromptEnd : public QObject {
    Q_OBJECT
public:
    // end is what "ENDE" does; the filter lives as long as parent.
    PromptEnd(std::function<void()> end, QObject* parent);
    ~PromptEnd() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> end_;
};
