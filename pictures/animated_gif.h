#pragma once
// Animated GIF files, written frame by frame: a slide program or a browser plays them without
// the program.  Each frame is encoded as it comes, so memory does not grow with their number,
// and the file takes its place only when it is complete, as every file the program saves.

#include <QImage>
#include <QSize>
#include <exception>
#include <memory>
#include <string>

#include "base/file.h"

struct GifFileType;

namespace pictures {

inline constexpr int kMinimumFramesPerSecond = 1;
inline constexpr int kMaximumFramesPerSecond = 50;

// The delay of each frame in hundredths of a second, the unit GIF counts in: 100 / fps,
// rounded.
int FrameDelayCentiseconds(int framesPerSecond);

// A frame as GIF holds it, with at most 256 colours: a frame of at most 256 colours keeps
// them exactly; any other is reduced by Qt to its 6 x 6 x 6 colour cube with error diffusion.
QImage IndexedFrame(const QImage& frame);

// An animated GIF that loops forever, its frames framesPerSecond (1 .. 50) a second.  path
// keeps its old content until Finish; a writer destroyed before, or one that failed, leaves
// nothing behind.
class AnimatedGifWriter {
public:
    // nativePath is the file's name as the system's bytes.  Throws base::FileCreateError when
    // the file cannot be made, or when it is write-protected and writeProtected says Refuse.
    AnimatedGifWriter(const std::string& nativePath, QSize frameSize, int framesPerSecond,
                      base::WriteProtected writeProtected = base::WriteProtected::Refuse);
    ~AnimatedGifWriter();
    AnimatedGifWriter(const AnimatedGifWriter&) = delete;
    AnimatedGifWriter& operator=(const AnimatedGifWriter&) = delete;

    // Appends frame, which must be of the writer's frame size (std::invalid_argument
    // otherwise).  Throws base::FileWriteError when writing fails.
    void AddFrame(const QImage& frame);
    // Ends the file and puts it in place: base::FileWriteError as AddFrame,
    // base::FileCreateError when the file cannot be put in place.  Answers what the file could
    // not take over from the one it replaced (base::WriteFileAtomically).
    base::NotKept Finish();

private:
    static int WriteBytes(GifFileType* gif, const unsigned char* bytes, int length);
    void Check(int result);
    void WriteHeader();
    void Discard();  // closes the encoder, its output going nowhere

    base::AtomicFileWriter file_;
    QSize frameSize_;
    int delay_;
    GifFileType* gif_ = nullptr;
    bool discarding_ = false;     // while a given-up file is closed
    std::exception_ptr failure_;  // of the write that failed
};

}  // namespace pictures
