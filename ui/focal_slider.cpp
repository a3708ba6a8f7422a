/*
 * Keeps a slider of focal-length tenths in step with the lens settings: moving it writes the
 * tenths, every focal-length change moves it back, and live mode enables it.
 */
#include "ui/focal_slider.h"

#include <QSignalBlocker>
#include <QSlider>

#include "ui/handler_connection.h"
#include "ui/lens_settings.h"

FocalSlider::FocalSlider(LensSettings& settings, QSlider* slider, QObject* parent)
    : QObject(parent), settings_(settings), slider_(slider) {
    // Tenths, so 10 to 100 is 1,0 to 10,0.
    slider_->setRange(10, 100);
    ShowFocalLength();
    slider_->setEnabled(settings_.isLive());
    ConnectHandler(slider_, &QSlider::valueChanged, this,
                   [this] { settings_.setFocalTenths(slider_->value()); });
    ConnectHandler(&settings, &LensSettings::focalLengthChanged, this,
                   [this] { ShowFocalLength(); });
    connect(&settings, &LensSettings::liveChanged, slider_, &QSlider::setEnabled);
}

void FocalSlider::ShowFocalLength() {
    // Blocked so that showing a value does not write it back as a move.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(settings_.focalTenths());
}
