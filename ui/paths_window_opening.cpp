#include "ui/paths_window_opening.h"

#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "ui/energy_controls.h"
#include "ui/lens_choice.h"
#include "ui/lens_settings.h"
#include "ui/paths_window.h"
#include "ui/remembered_settings.h"
#include "ui/scaled_layout.h"
#include "ui/second_lens_controls.h"
#include "ui/window_placement.h"

namespace {

// The window's title bar and frame, which its size does not include.
const QSize kFrameAllowance(16, 48);

}  // namespace

PathsWindowOpening::PathsWindowOpening(const lens::optics::LensModel& model,
                                       const lens::TLensTable& table, LensSettings& settings,
                                       QWidget* mainWindow, std::function<bool()> presenting,
                                       const QWidget* resultView)
    : QObject(mainWindow),
      model_(model),
      table_(table),
      settings_(settings),
      mainWindow_(mainWindow),
      presenting_(std::move(presenting)),
      resultView_(resultView) {}

void PathsWindowOpening::Open() {
    if (!window_) Make();
    FollowMainWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (panel_) emit panelChanged();
}

void PathsWindowOpening::RememberIn(RememberedSettings& remembered) {
    remembered_ = &remembered;
    if (window_) remembered.RememberPathsWindow(*window_);
}

void PathsWindowOpening::Make() {
    window_ = new PathsWindow(model_, table_, mainWindow_);
    // A panel closed by its button gives its room back to the layout.
    connect(window_->closeButton(), &QPushButton::clicked, this, [this] { emit panelChanged(); });
    window_->SetFocalLength(settings_.focalLength());
    connect(&settings_, &LensSettings::focalLengthChanged, window_,
            [this] { window_->SetFocalLength(settings_.focalLength()); });
    FollowLensSettings(*window_->energyControls(), settings_);
    FollowLensSettings(*window_->lensChoice(), settings_);
    FollowLensSettings(*window_->secondLensControls(), settings_);
    // With a second lens the column's model depends on the focal length too.
    const auto showLens = [this] {
        window_->SetLens(settings_.PathsModel(), SecondLensDrawingOf(settings_));
    };
    showLens();
    for (auto changed : {&LensSettings::fieldChanged, &LensSettings::currentDirectionChanged,
                         &LensSettings::secondLensChanged, &LensSettings::focalLengthChanged})
        connect(&settings_, changed, window_, showLens);
    Place();
    // A remembered place, where there is one, wins.
    if (remembered_) remembered_->RememberPathsWindow(*window_);
}

// The layout as it is shown with no panel beside it: a presentation fills the window.
QRect PathsWindowOpening::LayoutAlone() const {
    const QPoint origin = mainWindow_->mapToGlobal(QPoint(0, 0));
    if (presenting_()) return {origin, mainWindow_->size()};
    return {origin, ScaledLayout::kDesignSize * ScaledLayout::FittingScale(mainWindow_->size(), false)};
}

void PathsWindowOpening::Place() {
    const QRect layout = LayoutAlone();
    const QRect resultView(resultView_->mapToGlobal(QPoint(0, 0)), resultView_->size());
    const QRect available = mainWindow_->screen()->availableGeometry();
    // As tall as the screen lets it: a narrow window stands its drawings one above the other.
    const QSize preferred(window_->width() + kFrameAllowance.width(), available.height());
    const QRect frame = PlaceClearOf(layout, resultView, preferred, kNarrowestBeside, available);
    window_->resize(frame.size() - kFrameAllowance);
    window_->move(frame.topLeft());
}

// In full screen always; maximised where the layout, at the size it has alone, leaves no strip
// of the screen beside it; a window of any other size the user arranges beside it.
bool PathsWindowOpening::BelongsInside() const {
    if (mainWindow_->isFullScreen()) return true;
    if (!mainWindow_->isMaximized()) return false;
    return !HasRoomBeside(LayoutAlone(), kNarrowestBeside,
                          mainWindow_->screen()->availableGeometry());
}

// Turns the window into a panel or back, where the main window asks for the other kind.
void PathsWindowOpening::FollowMainWindow() {
    const bool inside = BelongsInside();
    if (inside == panel_) return;
    const bool shown = !window_->isHidden();
    window_->ShowAsPanel(inside);
    panel_ = inside;
    if (!panel_) Place();
    if (shown) window_->show();
}

QSize PathsWindowOpening::FitBesideLayout() {
    const QSize whole = mainWindow_->size();
    if (!window_ || window_->isHidden()) return whole;
    FollowMainWindow();
    if (!panel_) return whole;
    const int width = PanelWidthBeside(whole.width(), kNarrowestPanel);
    window_->setGeometry(whole.width() - width, 0, width, whole.height());
    window_->raise();
    return {whole.width() - width, whole.height()};
}
