#pragma once
// Connecting a signal to a handler of the window's features outside TForm1.

#include <QObject>
#include <functional>
#include <utility>

#include "platform/application.h"

// Connects signal of sender to handler, which runs inside platform::RunHandler (an exception
// leaving it is shown in the error box).  The signal's arguments are not passed on.
template <typename Sender, typename Signal>
void ConnectHandler(Sender* sender, Signal signal, QObject* context,
                    std::function<void()> handler) {
    QObject::connect(sender, signal, context,
                     [handler = std::move(handler)] { platform::RunHandler(handler); });
}
