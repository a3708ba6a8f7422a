#pragma once
// A panel: a filled rectangle with a one-pixel raised bevel that holds other controls.

#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
