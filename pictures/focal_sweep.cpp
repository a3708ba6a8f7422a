/*
 * Makes a GIF animation of the view as the focal length runs between two values. WriteFocalSweep
 * turns each frame number into a focal length with FocalLengthOfFrame and hands the work to
 * WriteFrames. WriteFrames renders the frames in order into one AnimatedGifWriter and asks
 * progress after each. It calls Finish only once every frame has been added.
 */
#include "pictures/focal_sweep.h"

#include "pictures/animated_gif.h"

namespace pictures {

double FocalLengthOfFrame(const FocalSweep& sweep, int frame) {
    // Runs linearly so frame 0 is from and the last frame is to. With 1 to 3 over 5 frames, frame
    // 2 gives 1 + 2·2/4 = 2.
    return sweep.from + (sweep.to - sweep.from) * frame / (sweep.frames - 1);
}

std::optional<base::NotKept> WriteFrames(const std::string& nativePath, int frames,
                                         int framesPerSecond, const IndexedFrameRenderer& render,
                                         const SweepProgress& progress,
                                         base::WriteProtected writeProtected) {
    // Every animation is 600 × 600, whatever size the renderer returns.
    AnimatedGifWriter animation(nativePath, QSize(600, 600), framesPerSecond, writeProtected);
    for (int frame = 0; frame < frames; ++frame) {
        animation.AddFrame(render(frame));
        // Giving up returns before Finish, so the writer never finishes the file.
        if (progress && !progress(frame + 1)) return std::nullopt;
    }
    return animation.Finish();
}

std::optional<base::NotKept> WriteFocalSweep(const std::string& nativePath, const FocalSweep& sweep,
                                             int framesPerSecond, const FrameRenderer& render,
                                             const SweepProgress& progress,
                                             base::WriteProtected writeProtected) {
    // The lambda holds sweep and render by reference, which works because WriteFrames renders
    // every frame before it returns.
    return WriteFrames(
        nativePath, sweep.frames, framesPerSecond,
        [&](int frame) { return render(FocalLengthOfFrame(sweep, frame)); }, progress,
        writeProtected);
}

}  // namespace pictures
