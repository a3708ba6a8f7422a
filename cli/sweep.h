#pragma once
// magnetlinse-render --sweep: an animated GIF of the view as the focal length runs from one
// value to another.

#include <optional>
#include <string>
#include <string_view>

#include "cli/focal_view.h"

inline constexpr int kFewestSweepFrames = 2;
inline constexpr int kMostSweepFrames = 1000;
inline constexpr int kDefaultSweepFramesPerSecond = 10;

struct Sweep {
    double from = 0;  // focal lengths, 1 .. 10, either way round
    double to = 0;
    int frames = 0;  // kFewestSweepFrames .. kMostSweepFrames
};

// "FROM:TO:FRAMES", FROM and TO read by parseFocalLength (none if it takes neither).
std::optional<Sweep> ParseSweep(std::string_view text,
                                std::optional<double> (*parseFocalLength)(std::string_view));

// Whether path names an animation: its extension is .gif, in any case.
bool IsAnimationPath(std::string_view path);

// Frames a second for --fps: a whole number from 1 to 50.
std::optional<int> ParseFramesPerSecond(std::string_view text);

// The focal length of frame 0 .. frames - 1: from + (to - from) frame / (frames - 1).
double FocalLengthOfFrame(const Sweep& sweep, int frame);

// Renders the frames one after the other into an animated GIF at path, framesPerSecond of
// them a second.  path keeps its old content unless all of them are written; throws
// base::Error.
void WriteSweep(FocalView& view, const Sweep& sweep, int framesPerSecond, const std::string& path);
