#pragma once
// What an animation of the right view runs: the focal length, the voltage at a fixed coil, the
// coil's current (through zero the turning reverses) or the lens along a line, between two ends,
// in a number of frames at a number a second.  The question that asks for it, the proposals
// made from the scene shown, the file name that tells it and the frames' scenes.

#include <QPoint>
#include <QString>
#include <optional>

#include "lens/scene.h"
#include "lens/scene_sweep.h"

class QWidget;

struct AnimationChoice {
    double from = 0;  // focal lengths 1 .. 10, voltages in kV or ampere-turns (either sign)
    double to = 0;
    int frames = 0;           // 2 .. 1000
    int framesPerSecond = 0;  // 1 .. 50
    lens::SceneSweep::Kind kind = lens::SceneSweep::Kind::FocalLength;
    QPoint fromCentre{}, toCentre{};  // of the lens, for its line
    bool operator==(const AnimationChoice&) const = default;
};

// What is proposed for each kind, from the scene shown: the focal length set down to 1; the
// voltage set up to three times it (at most 300 kV); the coil's current to the same reversed;
// the lens from its centre to the centre mirrored across the picture's middle.  40 frames, 10
// a second.
AnimationChoice ProposedAnimation(lens::SceneSweep::Kind kind, const lens::Scene& shown);

// The sweep of scenes the choice runs.
lens::SceneSweep SweepOf(const AnimationChoice& choice);

// The file name that tells what runs, such as magnetlinse-brennweite-3,7-bis-1.gif or
// magnetlinse-spannung-10-bis-30.gif.
QString AnimationFileName(const AnimationChoice& choice);

// The toolkit dialog that asks what runs, from and to, frames and frames a second; the kinds'
// proposals are made from shown.  None when the user cancels.
std::optional<AnimationChoice> AskAnimationChoice(QWidget* parent, const AnimationChoice& proposed,
                                                  const lens::Scene& shown);
