#pragma once
// An animation of the view through the lens as the focal length runs from one value to
// another, saved as an animated GIF frame by frame.

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "base/file.h"

namespace pictures {

inline constexpr int kFewestSweepFrames = 2;
inline constexpr int kMostSweepFrames = 1000;

struct FocalSweep {
    double from = 0;  // focal lengths, 1 .. 10, either way round
    double to = 0;
    int frames = 0;  // kFewestSweepFrames .. kMostSweepFrames
};

// The focal length of frame 0 .. frames - 1: from + (to - from) frame / (frames - 1).
double FocalLengthOfFrame(const FocalSweep& sweep, int frame);

// The view at a focal length.
using FrameRenderer = std::function<QImage(double focalLength)>;
// Told the number of frames done after each; answers whether to go on.  After the last frame,
// going on means putting the file in place: nothing is asked after that answer.
using SweepProgress = std::function<bool(int framesDone)>;

// The view of frame 0 .. frames - 1.
using IndexedFrameRenderer = std::function<QImage(int frame)>;
// Renders frames views one after the other into an animated GIF, as WriteFocalSweep does.
std::optional<base::NotKept> WriteFrames(
    const std::string& nativePath, int frames, int framesPerSecond,
    const IndexedFrameRenderer& render, const SweepProgress& progress = {},
    base::WriteProtected writeProtected = base::WriteProtected::Refuse);

// Renders the frames one after the other into an animated GIF at nativePath (the system's
// bytes), framesPerSecond of them a second, each frame as soon as it is made.  Answers none
// when progress gave up, and then leaves the file as it was and nothing else; else what the
// file could not take over from the one it replaced.  Throws base::Error as AnimatedGifWriter
// does.
std::optional<base::NotKept> WriteFocalSweep(
    const std::string& nativePath, const FocalSweep& sweep, int framesPerSecond,
    const FrameRenderer& render, const SweepProgress& progress = {},
    base::WriteProtected writeProtected = base::WriteProtected::Refuse);

}  // namespace pictures
