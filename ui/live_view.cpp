/*
 * Feeds lens settings and pointer moves on the left view into live rendering through one
 * zero-interval single-shot timer. Setting changes and drags only start that timer. When it fires,
 * the newest drag point becomes the lens centre and the result view renders the chosen source. A
 * render that throws marks its source and picture as refused until either changes.
 */
#include "ui/live_view.h"

#include <QMouseEvent>
#include <utility>

#include "ui/handler_connection.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/pictures.h"
#include "ui/result_view.h"
#include "ui/shape_view.h"

LiveView::LiveView(LensSettings& settings, const Pictures& pictures, ResultView& resultView,
                   LeftView leftView, QObject* parent)
    : QObject(parent),
      settings_(settings),
      pictures_(pictures),
      resultView_(resultView),
      left_(std::move(leftView)) {
    // A start while the timer is already running only reschedules it, so any number of changes
    // before the next event-loop turn cost one frame.
    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(0);
    ConnectHandler(&frameTimer_, &QTimer::timeout, this, [this] { ShowPendingFrame(); });
    ConnectHandler(&settings, &LensSettings::liveChanged, this,
                   [this] { LiveChanged(settings_.isLive()); });
    ConnectHandler(&settings, &LensSettings::focalLengthChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::lensCentreChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::voltageChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::energySpreadChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::sourceChanged, this, [this] { SourceChanged(); });
    ConnectHandler(&settings, &LensSettings::smoothChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::fieldChanged, this, [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::currentDirectionChanged, this,
                   [this] { ShowViewSoon(); });
    ConnectHandler(&settings, &LensSettings::secondLensChanged, this, [this] { ShowViewSoon(); });
    connect(&pictures, &Pictures::sourceReplaced, this, [this](Pictures::Source source) {
        if (source == settings_.source()) SourceChanged();
    });
    // The filter always returns false, so the layers and the marker still get every event they
    // would get without it.
    for (QWidget* layer : left_.dragLayers) layer->installEventFilter(this);
    left_.marker->installEventFilter(this);
}

void LiveView::DragTo(QPoint p) {
    pendingDrag_ = p;
    frameTimer_.start();
}

void LiveView::ShowViewSoon() {
    if (settings_.isLive()) frameTimer_.start();
}

// Moves with a button held reach the control that took the press; they become drags of the
// lens in live mode and pass on unchanged.
bool LiveView::eventFilter(QObject* watched, QEvent* event) {
    // Presses count only on the marker. Moves from any watched control can drag, but only while a
    // button is held.
    const bool press = event->type() == QEvent::MouseButtonPress && watched == left_.marker;
    const bool move = event->type() == QEvent::MouseMove;
    if (!settings_.isLive() || !(press || move)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* control = static_cast<QWidget*>(watched);
    if (press)
        platform::RunHandler([&] { MarkerPressed(PicturePoint(control, mouse->position())); });
    else if (mouse->buttons() != Qt::NoButton)
        DragTo(PicturePoint(control, mouse->position()));
    return false;
}

QPoint LiveView::PicturePoint(QWidget* control, QPointF position) const {
    QWidget* window = control->window();
    // The point passes through the window's coordinates because the control and the picture view
    // share that common ancestor.
    const QPointF inWindow = control->mapTo(window, position);
    return left_.pictureOrigin->PicturePoint(left_.pictureOrigin->mapFrom(window, inWindow));
}

void LiveView::LiveChanged(bool live) {
    // Dropping the queued frame and drag keeps anything made before the switch from being shown
    // after it.
    frameTimer_.stop();
    pendingDrag_.reset();
    if (!live) return;
    refusedSource_.reset();
    ShowView();
}

// Outside live mode the marker swallows presses; in live mode a drag may begin on it.
void LiveView::MarkerPressed(QPoint picturePoint) { settings_.setLensCentre(picturePoint); }

void LiveView::SourceChanged() {
    refusedSource_.reset();
    ShowViewSoon();
}

void LiveView::ShowPendingFrame() {
    if (!settings_.isLive()) return;
    // std::exchange takes the point and clears it, so each drag point sets the centre once. If
    // setting it restarts the timer, ShowView stops the timer again.
    if (pendingDrag_) settings_.setLensCentre(*std::exchange(pendingDrag_, std::nullopt));
    ShowView();
}

void LiveView::ShowView() {
    frameTimer_.stop();
    pendingDrag_.reset();
    if (!resultView_.hasTable()) return;
    const LensSettings::Source source = settings_.source();
    // A reloaded picture gets a new cache key, so a refused source is tried again once its picture
    // changes.
    const qint64 picture = pictures_.source(source).image.cacheKey();
    if (source == refusedSource_ && picture == refusedPicture_) return;
    refusedSource_.reset();
    try {
        resultView_.ShowViewNow(source);
    } catch (...) {
        refusedSource_ = source;
        refusedPicture_ = picture;
        throw;
    }
    ++framesShown_;
}
