/*
 * Watches key presses on the picture, hands the focus of the picture layers to it, makes every
 * push button auto-default, and adds shortcuts on the whole window that call the Window callbacks.
 * Arrow keys that reach the focused picture shift the lens centre through LensSettings, and every
 * other key goes on to the picture.
 */
#include "ui/keyboard_use.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "ui/handler_connection.h"
#include "ui/lens_settings.h"

namespace {

// Pixels the lens moves for each arrow press with Shift held; without Shift it moves one.
constexpr int kShiftStep = 10;

}  // namespace

KeyboardUse::KeyboardUse(LensSettings& settings, Window window)
    : QObject(window.window), settings_(settings), window_(std::move(window)) {
    // StrongFocus lets Tab as well as a click reach the picture; the layers take only a click and
    // pass the focus on, so the filter sees the keys whichever layer was clicked.
    window_.picture->setFocusPolicy(Qt::StrongFocus);
    window_.picture->installEventFilter(this);
    for (QWidget* layer : window_.pictureLayers) {
        layer->setFocusPolicy(Qt::ClickFocus);
        layer->setFocusProxy(window_.picture);
    }
    // A focused button is pressed by Enter as well as by Space.
    for (QPushButton* button : window_.window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    CreateShortcuts();
}

void KeyboardUse::CreateShortcuts() {
    // Escape does one thing for each press: while the info page is shown it only closes the page,
    // and full screen is left only when no page is shown.
    auto* escape = new QShortcut(Qt::Key_Escape, window_.window);
    ConnectHandler(escape, &QShortcut::activated, this, [this] {
        if (window_.infoPageShown())
            window_.closeInfoPage();
        else if (window_.fullScreen())
            window_.toggleFullScreen();
    });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* start = new QShortcut(keys, window_.window);
        ConnectHandler(start, &QShortcut::activated, this, [this] { window_.start(); });
    }
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window_.window);
    ConnectHandler(quit, &QShortcut::activated, this, [this] { window_.end(); });
    auto* fullScreen = new QShortcut(Qt::Key_F11, window_.window);
    ConnectHandler(fullScreen, &QShortcut::activated, this, [this] { window_.toggleFullScreen(); });
    auto* presentation = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window_.window);
    ConnectHandler(presentation, &QShortcut::activated, this,
                   [this] { window_.togglePresentation(); });
}

bool KeyboardUse::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    bool taken = false;
    // The key is taken, so the picture does not get it, only for the four arrows; an exception
    // inside is shown by RunHandler and leaves taken false.
    platform::RunHandler([&] { taken = MoveLens(key->key(), key->modifiers()); });
    return taken;
}

bool KeyboardUse::MoveLens(int key, Qt::KeyboardModifiers modifiers) {
    const int step = modifiers & Qt::ShiftModifier ? kShiftStep : 1;
    QPoint by;
    switch (key) {
        case Qt::Key_Left:
            by = {-step, 0};
            break;
        case Qt::Key_Right:
            by = {step, 0};
            break;
        case Qt::Key_Up:
            by = {0, -step};
            break;
        case Qt::Key_Down:
            by = {0, step};
            break;
        default:
            return false;
    }
    // Nothing here keeps the centre on the picture: Shift+Left from (5, 40) asks LensSettings for
    // (-5, 40).
    settings_.setLensCentre(settings_.lensCentre() + by);
    return true;
}
