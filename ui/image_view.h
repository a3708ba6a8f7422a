#pragma once
// An image control: draws its picture unscaled at its top-left corner, cut off at its edges.
// Where the picture leaves the control empty (or it has none), what lies beneath shows through;
// the control still takes mouse presses over its whole rectangle.

#include <QPoint>
#include <QWidget>

#include "pictures/picture.h"
#include "ui/view_scale.h"

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    const pictures::Picture& picture() const { return picture_; }
    void setPicture(pictures::Picture picture);

    // Where the window's layout is scaled, the picture is drawn at its scale.
    void setViewScale(const ViewScale& scale);
    // A point of the control in picture coordinates.
    QPoint PicturePoint(QPointF position) const { return scale_.DesignPoint(position); }

signals:
    // A press of the left, right or middle button, one for each press of a double click;
    // position is in the control's coordinates, which are the picture's.
    void mouseDown(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    pictures::Picture picture_;
    ViewScale scale_;
};
