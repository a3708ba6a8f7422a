#pragma once
// TrackBar1: the focal length in tenths, from 1,0 to 10,0, while live mode is on.  Moving it
// sets the focal length of the lens settings; it follows every other change of the focal
// length without reporting a move.  Outside live mode it is disabled.

#include <QObject>

class LensSettings;
class QSlider;

class FocalSlider : public QObject {
    Q_OBJECT
public:
    // slider and settings outlive this object.
    FocalSlider(LensSettings& settings, QSlider* slider, QObject* parent = nullptr);

private:
    void ShowFocalLength();

    LensSettings& settings_;
    QSlider* slider_;
};
