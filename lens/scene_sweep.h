#pragma once
// The scenes of an animation's frames: one value of a scene runs evenly from one end to the
// other while the rest stays, the focal length, the voltage at a fixed coil (the same
// ampere-turns, so that faster electrons see a weaker lens), the coil's current (negative
// ampere-turns reverse it: through zero the turning reverses), or the lens centre along a line.
// Each frame is the view of its own scene, as any single view of that scene.

#include <cstdint>
#include <optional>

#include "lens/scene.h"

namespace lens {

struct SceneSweep {
    enum class Kind { FocalLength, Voltage, AmpereTurns, LensCentre };
    Kind kind = Kind::FocalLength;
    // The ends: focal lengths (1 .. 10), voltages in kV, ampere-turns (of either sign), or lens
    // centres.
    double from = 0, to = 0;
    std::int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    int frames = 2;  // at least 2
};

// The coil's ampere-turns in the scene (negative for the reversed current): those given, or those
// of its focal length at its voltage.
double CoilAmpereTurns(const Scene& scene);

// The value of frame 0 .. frames - 1 between the ends: from + (to - from) frame / (frames - 1).
double SweptValue(double from, double to, int frame, int frames);

// The scene of a frame: start with the swept value set.  A voltage frame keeps start's
// ampere-turns (those of its focal length at its voltage unless given); a lens centre goes to
// the nearest whole pixel (a half to the even one).
Scene SceneOfFrame(const Scene& start, const SceneSweep& sweep, int frame);

// Whether every frame's scene lies in the ranges a scene takes (the ampere-turns of a voltage
// frame in the range at that voltage); none if so, else the first frame that does not.
std::optional<int> FirstFrameOutOfRange(const Scene& start, const SceneSweep& sweep);

}  // namespace lens
