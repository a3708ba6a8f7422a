#pragma once
// magnetlinse-render --sweep: an animated GIF of the view as the focal length runs from one
// value to another.

#include <optional>
#include <string>
#include <string_view>

#include "pictures/focal_sweep.h"
#include "pictures/focal_view.h"

inline constexpr int kDefaultSweepFramesPerSecond = 10;

// "FROM:TO:FRAMES", FROM and TO read by parseFocalLength (none if it takes neither).
std::optional<pictures::FocalSweep> ParseSweep(
    std::string_view text, std::optional<double> (*parseFocalLength)(std::string_view));

// Whether path names an animation: its extension is .gif, in any case.
bool IsAnimationPath(std::string_view path);

// Frames a second for --fps: a whole number from 1 to 50.
std::optional<int> ParseFramesPerSecond(std::string_view text);

// Writes the frames of view into an animated GIF at path; throws base::Error.  Answers what the
// file could not take over from the one it replaced.
base::NotKept WriteSweep(pictures::FocalView& view, const pictures::FocalSweep& sweep,
                         int framesPerSecond, const std::string& path);
