#pragma once
// A paint box: a rectangle of the window that draws nothing of its own; what lies beneath
// shows through until its owner paints on it.

#include <QWidget>

class PaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
