#pragma once
// "Geglättet" (CheckBox2): whether the right view shows the smooth view of the lens model.
// The box writes the setting and follows it; the result view and the live view read it.

#include <QObject>

class LensSettings;
class QCheckBox;

class SmoothViewSetting : public QObject {
    Q_OBJECT
public:
    SmoothViewSetting(LensSettings& settings, QCheckBox* box, QObject* parent = nullptr);
};
