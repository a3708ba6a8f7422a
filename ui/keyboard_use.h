#pragma once
// The window used with the keyboard alone.  The picture takes the focus by a click or by Tab,
// and then the arrow keys move the lens by one pixel, with Shift by ten, clamped to the
// picture as a drag is.  Enter presses the focused button, F5 and Ctrl+Return press "Start"
// wherever the focus is, Escape closes the info page or else leaves full screen, Ctrl+Q ends the
// program as "ENDE" does, F11 toggles full screen and Ctrl+P the presentation layout.

#include <QObject>
#include <functional>
#include <vector>

class LensSettings;
class QWidget;

class KeyboardUse : public QObject {
    Q_OBJECT
public:
    struct Window {
        QWidget* window;
        QWidget* picture;                     // takes the focus for the lens
        std::vector<QWidget*> pictureLayers;  // a click on one gives the picture the focus
        std::function<bool()> infoPageShown;
        std::function<void()> closeInfoPage;
        std::function<void()> end;
        std::function<void()> start;  // presses "Start"
        std::function<bool()> fullScreen;
        std::function<void()> toggleFullScreen;
        std::function<void()> togglePresentation;
    };

    KeyboardUse(LensSettings& settings, Window window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateShortcuts();
    bool MoveLens(int key, Qt::KeyboardModifiers modifiers);

    LensSettings& settings_;
    Window window_;
};
