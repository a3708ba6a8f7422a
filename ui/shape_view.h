#pragma once
// A shape control: a rectangle frame or a circle drawn with a 2-pixel black pen, with a clear
// brush or a yellow diagonal-cross hatch.  It takes mouse presses over its whole rectangle.

#include <QColor>
#include <QPoint>
#include <QWidget>

#include "ui/view_scale.h"

class ShapeView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    enum class Fill { Clear, YellowCrossHatch };

    ShapeView(Kind kind, Fill fill, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    Fill fill() const { return fill_; }

    static constexpr int kPenWidth = 2;
    // The band inside a rectangle that has the keyboard focus.
    static constexpr int kFocusWidth = 4;
    static constexpr QColor kFocusColour{255, 140, 0};

    // Where the window's layout is scaled, presses are reported in its coordinates.
    void setViewScale(const ViewScale& scale) { scale_ = scale; }
    QPoint LayoutPoint(QPointF position) const { return scale_.DesignPoint(position); }

signals:
    // As ImageView::mouseDown.
    void mouseDown(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    Fill fill_;
    ViewScale scale_;
};
