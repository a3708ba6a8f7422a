/*
 * Builds the scene of each animation frame from a start scene and a sweep, and checks a whole
 * sweep against the strength ranges. SceneOfFrame copies the start, works out the frame's value
 * with SweptValue and sets only the swept quantity. Voltage frames take the start's signed
 * ampere-turns from CoilAmpereTurns. FirstFrameOutOfRange rebuilds the frames in order and stops
 * at the first one out of range.
 */
#include "lens/scene_sweep.h"

#include <cmath>

#include "lens/lens_table.h"
#include "lens/pixel_arithmetic.h"
#include "lens/pixels.h"

namespace lens {

double CoilAmpereTurns(const Scene& scene) {
    if (scene.ampereTurns) return *scene.ampereTurns;
    // The voltage goes to the optics in volts; the sign comes from reversedCurrent.
    const double magnitude = std::abs(optics::AmpereTurnsOfFocalLength(
        scene.focalLength, scene.voltageKV * 1e3, optics::LensOfField(scene.field)));
    return scene.reversedCurrent ? -magnitude : magnitude;
}

double SweptValue(double from, double to, int frame, int frames) {
    // From 2 to 8 over 4 frames, frame 1 gives 2 + 6 * 1 / 3 = 4.
    return from + (to - from) * frame / (frames - 1);
}

Scene SceneOfFrame(const Scene& start, const SceneSweep& sweep, int frame) {
    Scene scene = start;
    const double value = SweptValue(sweep.from, sweep.to, frame, sweep.frames);
    switch (sweep.kind) {
        case SceneSweep::Kind::FocalLength:
            // Clearing the ampere-turns lets the swept focal length govern the strength.
            scene.ampereTurns.reset();
            scene.focalLength = value;
            break;
        case SceneSweep::Kind::Voltage: {
            // Read from start before the voltage changes, so every frame keeps the same coil.
            const double coil = CoilAmpereTurns(start);
            scene.voltageKV = value;
            SetAmpereTurns(scene, coil);
            break;
        }
        case SceneSweep::Kind::AmpereTurns:
            SetAmpereTurns(scene, value);
            break;
        case SceneSweep::Kind::LensCentre:
            // From 100 to 101 over 3 frames, frame 1 gives 100.5, which rounds to 100.
            scene.lensX = RoundHalfEven(SweptValue(sweep.fromX, sweep.toX, frame, sweep.frames));
            scene.lensY = RoundHalfEven(SweptValue(sweep.fromY, sweep.toY, frame, sweep.frames));
            break;
    }
    return scene;
}

std::optional<int> FirstFrameOutOfRange(const Scene& start, const SceneSweep& sweep) {
    for (int frame = 0; frame < sweep.frames; ++frame) {
        const Scene scene = SceneOfFrame(start, sweep, frame);
        const AmpereTurnsRange range = AmpereTurnsRangeAt(scene.voltageKV, scene.field);
        // Only the strongest bound is compared, so ampere-turns near zero, as when a current sweep
        // crosses zero, pass.
        const bool inRange = scene.ampereTurns ? std::abs(*scene.ampereTurns) <= range.strongest
                                               : IsOnFocalScale(scene.focalLength);
        if (!inRange) return frame;
    }
    return std::nullopt;
}

}  // namespace lens
