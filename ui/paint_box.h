#pragma once
// A paint box: a rectangle of the window that draws nothing of its own, so what lies beneath
// shows through.  While a rendering runs, its owner shows the rows done so far on it; they
// stay until the rendering ends.

#include <QImage>
#include <QWidget>

#include "ui/view_scale.h"

class PaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows rows firstRow..lastRow of image at once, without waiting for the event loop.  The
    // box shares image (Qt's implicit sharing) until EndLiveRows.
    void ShowLiveRows(const QImage& image, int firstRow, int lastRow);
    // Forgets the rows shown, so that the box draws nothing again.
    void EndLiveRows();

    // Where the window's layout is scaled, the rows are drawn at its scale.
    void setViewScale(const ViewScale& scale) { scale_ = scale; }
    // The size the layout gives the box, whatever its scale.
    QSize layoutSize() const { return scale_.designSize.isValid() ? scale_.designSize : size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage live_;
    int liveRows_ = 0;  // rows 0..liveRows_ - 1 of live_ are shown
    ViewScale scale_;
};
