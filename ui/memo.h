#pragma once
// A plain-text memo that, while it has the keyboard focus, shows the focus frame of its style
// just inside its border.

#include <QPlainTextEdit>

class Memo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
