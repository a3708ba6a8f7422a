/*
 * Watches every key press in the application. Only while a modal dialog or popup is active does it
 * turn Ctrl+Q into the end action, followed by quitting.
 */
#include "ui/prompt_end.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

const QKeySequence kEndKey(Qt::CTRL | Qt::Key_Q);

bool IsEndKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return QKeySequence(key->keyCombination()) == kEndKey;
}

}  // namespace

PromptEnd::PromptEnd(std::function<void()> end, QObject* parent)
    : QObject(parent), end_(std::move(end)) {
    qApp->installEventFilter(this);
}

PromptEnd::~PromptEnd() { qApp->removeEventFilter(this); }

bool PromptEnd::eventFilter(QObject*, QEvent* event) {
    // Without a dialog or popup in the way the window's own shortcut takes the key.
    if (!IsEndKey(event) ||
        (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()))
        return false;
    end_();
    QCoreApplication::quit();
    // Returning true keeps the key from reaching the dialog once end_ has run.
    return true;
}
