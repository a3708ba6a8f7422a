#pragma once
// The electron-path window, made when first asked for ("Bahnen…"): it follows the lens settings,
// opens where it covers no part of the result view, and is remembered from then on.

#include <QObject>

#include "lens/lens_model.h"
#include "lens/lens_table.h"

class LensSettings;
class PathsWindow;
class RememberedSettings;
class ScaledLayout;

class PathsWindowOpening : public QObject {
    Q_OBJECT
public:
    // The window is a tool window of mainWindow, whose layout holds resultView; all of them,
    // model and table outlive this object.
    PathsWindowOpening(const lens::optics::LensModel& model, const lens::TLensTable& table,
                       LensSettings& settings, QWidget* mainWindow, const ScaledLayout& layout,
                       const QWidget* resultView);

    // Makes the window the first time, then shows, raises and activates it.
    void Open();
    // The window, once Open has made it.
    PathsWindow* window() const { return window_; }
    // Remembers the window's place and folder in remembered, now or once it is made.
    void RememberIn(RememberedSettings& remembered);

private:
    void Make();
    void Place();

    const lens::optics::LensModel& model_;
    const lens::TLensTable& table_;
    LensSettings& settings_;
    QWidget* mainWindow_;
    const ScaledLayout& layout_;
    const QWidget* resultView_;
    PathsWindow* window_ = nullptr;
    RememberedSettings* remembered_ = nullptr;
};
