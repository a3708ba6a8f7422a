#pragma once
// The electron-path window, made when first asked for ("Bahnen…"): it follows the lens settings
// and is remembered from then on.  Where the screen has room, it is a window of its own that
// opens covering no part of the result view; in full screen, and where the maximised main window
// leaves no room beside its layout, it shows as a panel inside the main window at its right, and
// the layout makes room for it.

#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

#include "lens/lens_model.h"
#include "lens/lens_table.h"

class LensSettings;
class PathsWindow;
class RememberedSettings;

class PathsWindowOpening : public QObject {
    Q_OBJECT
public:
    // The window belongs to mainWindow, whose layout holds resultView and fills the window
    // while presenting() says so; all of them, model and table outlive this object.
    PathsWindowOpening(const lens::optics::LensModel& model, const lens::TLensTable& table,
                       LensSettings& settings, QWidget* mainWindow,
                       std::function<bool()> presenting, const QWidget* resultView);

    // Makes the window the first time, then shows, raises and activates it.
    void Open();
    // The window, once Open has made it.
    PathsWindow* window() const { return window_; }
    // Remembers the window's place and folder in remembered, now or once it is made.
    void RememberIn(RememberedSettings& remembered);

    // Shows the open paths as a panel inside the main window or as a window of their own, as
    // the main window's size and state ask, and gives the part of the main window left for its
    // layout: all of it unless the panel takes its right.
    QSize FitBesideLayout();
    bool isPanel() const { return panel_; }

    // Narrower than this, a strip beside the layout is not taken.
    static constexpr int kNarrowestBeside = 640;
    // The narrowest the panel is made.
    static constexpr int kNarrowestPanel = 500;

signals:
    // The panel has been opened or closed: the main window's layout fits itself again.
    void panelChanged();

private:
    void Make();
    void Place();
    QRect LayoutAlone() const;
    bool BelongsInside() const;
    void FollowMainWindow();

    const lens::optics::LensModel& model_;
    const lens::TLensTable& table_;
    LensSettings& settings_;
    QWidget* mainWindow_;
    std::function<bool()> presenting_;
    const QWidget* resultView_;
    PathsWindow* window_ = nullptr;
    RememberedSettings* remembered_ = nullptr;
    bool panel_ = false;
};
