#pragma once
// The live view: while "Live-Ansicht" is checked, every change of the lens centre, the focal
// length or the chosen source picture shows the finished view through the lens at once, and
// dragging with a button held moves the lens with the pointer.  Unchecked, it does nothing.
//
// It listens to the same controls as the window's own handlers, connected after them, so the
// window's values are up to date when it renders.  It renders with the focal slider's row, which
// between the whole focal lengths is the lens model's.  Pointer moves and slider moves are
// coalesced: only the newest position and focal length wait for the next turn of the event
// loop, so the view never lags behind the pointer or the slider by more than one frame.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <optional>

class ImageView;
class QWidget;
class TForm1;

class LiveView : public QObject {
    Q_OBJECT
public:
    // Connects to form's controls; form must have connected its own handlers before.
    explicit LiveView(TForm1& form);

    bool isActive() const;
    // Views shown since the window was made (each a whole rendering into the result view).
    int framesShown() const { return framesShown_; }

    // A pointer move with a button held, to picture point p: the lens and its marker follow at
    // the next turn of the event loop, together with the view.  Only the newest point is kept.
    void DragTo(QPoint p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Sender, typename Signal, typename... Args>
    void Listen(Sender* sender, Signal signal, void (LiveView::*handler)(Args...));
    void BoxToggled(bool checked);
    void MarkerPressed(Qt::MouseButton button, QPoint position);
    void SourceChosen(bool checked);
    void ShowViewSoon();
    void ShowPendingFrame();
    void ShowViewIfActive();
    void ShowView();
    ImageView* ChosenSource() const;
    // The picture point under position, a point in control's coordinates.
    QPoint PicturePoint(QWidget* control, QPoint position) const;

    TForm1& form_;
    // Zero interval, single shot: shows the newest pending drag and focal length.
    QTimer frameTimer_;
    std::optional<QPoint> pendingDrag_;
    // The source view that could not be rendered, and the picture it held then; live rendering
    // waits until another source is chosen or another picture is loaded.
    const ImageView* refusedSource_ = nullptr;
    qint64 refusedPicture_ = 0;
    int framesShown_ = 0;
};
