#pragma once
// The error box: how the program shows an exception that left one of its handlers.

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

#include "base/file.h"

namespace platform {

// The box's text for an exception's message: the message with "." appended, unless it is empty
// or its last character's code is at most that of "." (so "... (42)" and "Fertig." stay as
// they are).
QString ErrorBoxText(const QString& message);

// The message an exception carries, in the language of the interface (for an exception not
// of the program's own, its what(), read as UTF-8).
QString ExceptionMessage(const std::exception_ptr& error);

struct ErrorBoxContent {
    QString caption;
    QString text;
};

// The box: a stop sign, the text and an OK button, captioned.  The text is wrapped to the box's
// width, between words where it can and anywhere in a word too long for a line (a long path),
// so nothing is cut off.  The box is at least as wide as its caption needs in the title bar and
// at most as wide as the screen's free area allows.
class ErrorDialog : public QDialog {
public:
    explicit ErrorDialog(const ErrorBoxContent& content, QWidget* parent = nullptr);

    // The text as it is shown, line by line, and the width the lines are wrapped to.
    QStringList textLines() const;
    int textWidth() const;

private:
    QWidget* text_;
};

// Shows the box.  The default is a modal message box with the critical icon and a single OK
// button; tests put a recorder in its place so that nothing waits for a click.
using ErrorBoxPresenter = std::function<void(const ErrorBoxContent&)>;

// Puts another presenter in place and returns the one it replaces.
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// Shows the exception in the box, captioned with the application title of the running program.
void ShowException(const std::exception_ptr& error);

// Shows in the box, as ShowException does, what a saved file could not take over from the file
// it replaced, one line each; nothing when it took everything.
void ShowNotKept(const base::NotKept& notKept);

}  // namespace platform
