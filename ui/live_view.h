#pragma once
// The live view: while live mode is on, every change of the lens centre, the focal length, the
// chosen source picture or the smooth setting shows the finished view through the lens, and
// dragging with a button held on the left view moves the lens with the pointer.  Off, it does
// nothing.
//
// Changes are coalesced: a view is made at the next turn of the event loop, with the settings
// as they stand then, so the view never lags behind the pointer or the slider by more than one
// frame and a handler that changes several settings costs one view.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <optional>
#include <vector>

#include "ui/lens_settings.h"

class ImageView;
class Pictures;
class QWidget;
class ResultView;
class ShapeView;

class LiveView : public QObject {
    Q_OBJECT
public:
    // The left view: the layers a drag may begin on.
    struct LeftView {
        ImageView* pictureOrigin;  // a view whose picture coordinates are the pictures'
        std::vector<QWidget*> dragLayers;
        ShapeView* marker;  // a press on it places the lens in live mode
    };

    // The view shown is that of the chosen source's picture in pictures.
    LiveView(LensSettings& settings, const Pictures& pictures, ResultView& resultView,
             LeftView leftView, QObject* parent = nullptr);

    // Views shown since the live view was made.
    int framesShown() const { return framesShown_; }

    // A pointer move with a button held, to picture point p: the lens follows at the next turn
    // of the event loop, together with the view.  Only the newest point is kept.
    void DragTo(QPoint p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LiveChanged(bool live);
    void MarkerPressed(QPoint picturePoint);
    void SourceChanged();
    void ShowViewSoon();
    void ShowPendingFrame();
    void ShowView();
    QPoint PicturePoint(QWidget* control, QPointF position) const;

    LensSettings& settings_;
    const Pictures& pictures_;
    ResultView& resultView_;
    LeftView left_;
    // Zero interval, single shot: shows the newest pending drag and settings.
    QTimer frameTimer_;
    std::optional<QPoint> pendingDrag_;
    // The source that could not be rendered, and the picture it held then; live rendering
    // waits until another source is chosen or another picture is loaded, so that a drag over a
    // picture that cannot be rendered does not bring up one message a frame.
    std::optional<LensSettings::Source> refusedSource_;
    qint64 refusedPicture_ = 0;
    int framesShown_ = 0;
};
