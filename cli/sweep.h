#pragma once
// magnetlinse-render --sweep: an animated GIF of the view as the focal length runs from one
// value to another, or the voltage at a fixed coil, the coil's current or the lens centre.

#include <optional>
#include <string>
#include <string_view>

#include "lens/scene_sweep.h"
#include "pictures/focal_sweep.h"
#include "pictures/focal_view.h"

inline constexpr int kDefaultSweepFramesPerSecond = 10;

// "FROM:TO:FRAMES", FROM and TO read by parseFocalLength (none if it takes neither).
std::optional<pictures::FocalSweep> ParseSweep(
    std::string_view text, std::optional<double> (*parseFocalLength)(std::string_view));

// "voltage=FROM:TO:FRAMES" (kV, 0.1 to 300), "current=FROM:TO:FRAMES" (ampere-turns, negative
// for the reversed current) or "lens=X,Y:X,Y:FRAMES" (lens centres on the picture, 0 to 600);
// none for any other text.  The ampere-turns' range is checked with the frames' scenes.
std::optional<lens::SceneSweep> ParseSceneSweep(std::string_view text);

// Whether path names an animation: its extension is .gif, in any case.
bool IsAnimationPath(std::string_view path);

// Frames a second for --fps: a whole number from 1 to 50.
std::optional<int> ParseFramesPerSecond(std::string_view text);

// Writes the frames of view into an animated GIF at path; throws base::Error.  Answers what the
// file could not take over from the one it replaced.
base::NotKept WriteSweep(pictures::FocalView& view, const pictures::FocalSweep& sweep,
                         int framesPerSecond, const std::string& path);
// The same for a sweep of scenes from start: each frame the view of its own scene.
base::NotKept WriteSceneSweep(pictures::FocalView& view, const lens::Scene& start,
                              const lens::SceneSweep& sweep, int framesPerSecond,
                              const std::string& path);
