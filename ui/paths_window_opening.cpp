#include "ui/paths_window_opening.h"

#include <QScreen>
#include <QWidget>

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
// Narrower than this, the strip beside the layout is not taken.
constexpr int kNarrowestBeside = 640;

}  // namespace

PathsWindowOpening::PathsWindowOpening(const lens::optics::LensModel& model,
                                       const lens::TLensTable& table, LensSettings& settings,
                                       QWidget* mainWindow, const ScaledLayout& layout,
                                       const QWidget* resultView)
    : QObject(mainWindow),
      model_(model),
      table_(table),
      settings_(settings),
      mainWindow_(mainWindow),
      layout_(layout),
      resultView_(resultView) {}

void PathsWindowOpening::Open() {
    if (!window_) Make();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PathsWindowOpening::RememberIn(RememberedSettings& remembered) {
    remembered_ = &remembered;
    if (window_) remembered.RememberPathsWindow(*window_);
}

void PathsWindowOpening::Make() {
    window_ = new PathsWindow(model_, table_, mainWindow_);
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

void PathsWindowOpening::Place() {
    const QPoint origin = mainWindow_->mapToGlobal(QPoint(0, 0));
    const QSize layoutSize = ScaledLayout::kDesignSize * layout_.factor();
    const QRect layout(origin, layoutSize);
    const QRect resultView(resultView_->mapToGlobal(QPoint(0, 0)), resultView_->size());
    const QRect available = mainWindow_->screen()->availableGeometry();
    // As tall as the screen lets it: a narrow window stands its drawings one above the other.
    const QSize preferred(window_->width() + kFrameAllowance.width(), available.height());
    const QRect frame = PlaceClearOf(layout, resultView, preferred, kNarrowestBeside, available);
    window_->resize(frame.size() - kFrameAllowance);
    window_->move(frame.topLeft());
}
