#pragma once
// A scene: everything a view through the lens depends on, the picture, where the lens stands on
// it, how strong it is (a focal length, or the ampere-turns at the voltage), the voltage, the
// energy spread, the smooth view, the field, the current's direction, the loop's radius and a
// second lens behind the first, if any.
// The window, magnetlinse-render and the browser edition each hold one; two views of equal
// scenes are the same pixels.  Its text form is the browser address's query (scene_query.h).

#include <cstdint>
#include <optional>
#include <string>

#include "lens/electron_energy.h"
#include "lens/lens_column.h"
#include "lens/lens_model.h"
#include "lens/pixels.h"
#include "lens/view_description.h"

namespace lens {

// A second lens behind the first, towards the pinhole (lens/lens_column.h), and how its
// strength was given: as ampere-turns (negative for the reversed current), from which its focal
// length and direction follow at the scene's voltage, or as the focal length on the scale.
struct SceneSecondLens {
    optics::SecondLens lens;
    std::optional<double> ampereTurns;
    friend bool operator==(const SceneSecondLens&, const SceneSecondLens&) = default;
};

struct Scene {
    // "sample1" or "sample2", the carried pictures, or a picture file's path.
    std::string source = "sample1";
    std::int32_t lensX = kViewCentre, lensY = kViewCentre;  // on the picture, 0 .. 600
    // The strength: the focal length on the program's scale, 1 .. 10, with the current's
    // direction; or, when given as ampere-turns, those (negative for the reversed current),
    // from which the focal length and the direction follow at the voltage and field.
    double focalLength = 5;
    bool reversedCurrent = false;
    std::optional<double> ampereTurns;
    double voltageKV = optics::kDefaultVoltageKV;
    double energySpreadPercent = 0;
    bool smooth = false;
    optics::LensFieldKind field = optics::LensFieldKind::CurrentLoop;
    double loopRadiusMM = 10;  // only the lens's figures in millimetres depend on it
    // None: the one lens, as always.
    std::optional<SceneSecondLens> secondLens;

    friend bool operator==(const Scene&, const Scene&) = default;

    static constexpr const char* kSample1 = "sample1";
    static constexpr const char* kSample2 = "sample2";
    bool showsSample() const { return source == kSample1 || source == kSample2; }

    // Whether views of the two scenes are the same pixels: they differ at most in what no view
    // depends on (the loop's radius), and in how the same strength is given.
    bool SameViewAs(const Scene& other) const;

    // The view of the scene through picture (its source's pixels).
    ViewDescription ViewOf(SourcePicture picture) const;
};

// The ranges a scene's values lie in.
inline constexpr double kShortestLoopRadiusMM = 0.1, kLongestLoopRadiusMM = 1000;

// Ranges of ampere-turns (of either sign), rounded inwards to tenths of an ampere-turn.
struct AmpereTurnsRange {
    double weakest = 0, strongest = 0;
};
// Those of the focal lengths from 10 to 1, the program's scale, at the voltage in field's lens.
AmpereTurnsRange FocalScaleAmpereTurnsAt(double voltageKV, optics::LensFieldKind field);
// Those a coil may carry: from none to kStrongestScaleMultiple times the strongest of the scale,
// for weaker and stronger lenses than the scale's.
inline constexpr double kStrongestScaleMultiple = 3;
AmpereTurnsRange AmpereTurnsRangeAt(double voltageKV, optics::LensFieldKind field);

// The focal length of ampereTurns (either sign) at the voltage in field's lens, on the scale's
// straight line of strengths: above 10 for a weaker lens, below 1 for a stronger one.
double FocalLengthOfAmpereTurns(double ampereTurns, double voltageKV,
                                optics::LensFieldKind field);
// Whether a focal length lies on the program's scale, 1 to 10.
bool IsOnFocalScale(double focalLength);

// The scene with its strength given as ampereTurns (negative: the reversed current): its
// focal length and direction follow.  The ampere-turns must lie in AmpereTurnsRangeAt.
void SetAmpereTurns(Scene& scene, double ampereTurns);

}  // namespace lens
