#pragma once
// Puts a recorder in place of the message box for as long as it lives, so nothing waits for a
// click.

#include <vector>

#include "platform/error_box.h"

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder()
        : previous_(platform::SetErrorBoxPresenter(
              [this](const platform::ErrorBoxContent& box) { shown.push_back(box); })) {}
    ~ErrorBoxRecorder() { platform::SetErrorBoxPresenter(previous_); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    std::vector<platform::ErrorBoxContent> shown;

private:
    platform::ErrorBoxPresenter previous_;
};
