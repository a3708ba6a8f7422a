/*
 * Binds the box to the smooth setting both ways: a toggle writes the setting, and each change of
 * the setting re-checks the box.
 */
#include "ui/smooth_view_setting.h"

#include <QCheckBox>

#include "ui/lens_settings.h"

SmoothViewSetting::SmoothViewSetting(LensSettings& settings, QCheckBox* box, QObject* parent)
    : QObject(parent) {
    connect(box, &QCheckBox::toggled, &settings, &LensSettings::setSmooth);
    connect(&settings, &LensSettings::smoothChanged, box, &QCheckBox::setChecked);
}
