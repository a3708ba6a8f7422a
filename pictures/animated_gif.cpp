/*
 * Encodes animated GIFs through giflib's callback interface: the encoder hands its bytes to
 * WriteBytes, which passes them to an atomic file writer and keeps any exception, so that Check
 * can rethrow it when giflib reports only a failure. The constructor writes the screen header and
 * the endless-loop extension. Each AddFrame writes a control block, a local colour table and the
 * lines of one indexed frame, and Finish closes the encoder and commits the file. Discard closes
 * the encoder with its output dropped, after a failed construction or for a writer destroyed
 * unfinished.
 */
#include "pictures/animated_gif.h"

#include <gif_lib.h>

#include <QHash>
#include <QList>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "base/errors.h"

namespace pictures {

namespace {

constexpr int kMaximumColours = 256;

// The frame with a colour table of its exact colours, if it has no more than 256.
std::optional<QImage> ExactlyIndexed(const QImage& frame) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> indexOf;
    QList<QRgb> colours;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    // Neighbours mostly share their colour: the last one found is tried first.
    QRgb lastColour = 0;
    int lastIndex = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Alpha is forced opaque, so pixels that differ only in the alpha byte share one
            // entry.
            const QRgb colour = in[x] | 0xFF000000u;
            // lastIndex < 0 makes the first pixel look up its colour even when it equals the
            // initial lastColour.
            if (lastIndex < 0 || colour != lastColour) {
                auto found = indexOf.constFind(colour);
                if (found == indexOf.constEnd()) {
                    // A 257th distinct colour gives up, and IndexedFrame falls back to dithering.
                    if (colours.size() == kMaximumColours) return std::nullopt;
                    found = indexOf.insert(colour, int(colours.size()));
                    colours.push_back(colour);
                }
                lastColour = colour;
                lastIndex = *found;
            }
            out[x] = std::uint8_t(lastIndex);
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

// GIF colour tables hold a power of two of colours, at least two.
int ColourTableSize(qsizetype colours) {
    // For example, 3 colours need 4 entries, 200 need 256, and 0 or 1 still get 2.
    int size = 2;
    while (size < colours) size *= 2;
    return size;
}

struct ColourMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::unique_ptr<ColorMapObject, ColourMapDeleter> ColourMapOf(const QImage& indexed) {
    const QList<QRgb> table = indexed.colorTable();
    std::unique_ptr<ColorMapObject, ColourMapDeleter> map(
        GifMakeMapObject(ColourTableSize(table.size()), nullptr));
    if (!map) throw std::bad_alloc();
    for (int i = 0; i < map->ColorCount; ++i) {
        // Entries beyond the frame's colours are padded with black.
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                          GifByteType(qBlue(colour))};
    }
    return map;
}

}  // namespace

int FrameDelayCentiseconds(int framesPerSecond) {
    // For example, 30 fps gives lround(3.33) = 3 centiseconds, and 50 fps gives 2.
    return int(std::lround(100.0 / framesPerSecond));
}

QImage IndexedFrame(const QImage& frame) {
    if (std::optional<QImage> exact = ExactlyIndexed(frame)) return *std::move(exact);
    return frame.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, Qt::ColorOnly | Qt::DiffuseDither);
}

AnimatedGifWriter::AnimatedGifWriter(const std::string& nativePath, QSize frameSize,
                                     int framesPerSecond, base::WriteProtected writeProtected)
    : file_(nativePath, writeProtected),
      frameSize_(frameSize),
      delay_(FrameDelayCentiseconds(framesPerSecond)) {
    int error = 0;
    gif_ = EGifOpen(this, &AnimatedGifWriter::WriteBytes, &error);
    if (!gif_) throw std::bad_alloc();
    try {
        // A throwing constructor runs no destructor, so the encoder is closed here before
        // rethrowing.
        WriteHeader();
    } catch (...) {
        Discard();
        throw;
    }
}

void AnimatedGifWriter::WriteHeader() {
    EGifSetGifVersion(gif_, true);
    // No global colour table: each frame brings its own local one in AddFrame.
    Check(EGifPutScreenDesc(gif_, frameSize_.width(), frameSize_.height(), 8, 0, nullptr));
    // Played over and over: the loop count 0 of the NETSCAPE2.0 application extension.
    static constexpr GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                   'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication));
    Check(EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever));
    Check(EGifPutExtensionTrailer(gif_));
}

void AnimatedGifWriter::Discard() {
    if (!gif_) return;
    discarding_ = true;
    // With discarding_ set, the trailer giflib writes while closing is swallowed by WriteBytes and
    // never reaches the file.
    EGifCloseFile(std::exchange(gif_, nullptr), nullptr);
}

AnimatedGifWriter::~AnimatedGifWriter() { Discard(); }

int AnimatedGifWriter::WriteBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* writer = static_cast<AnimatedGifWriter*>(gif->UserData);
    if (writer->discarding_) return length;
    try {
        writer->file_.Write(std::span(bytes, std::size_t(length)));
        return length;
    } catch (...) {
        writer->failure_ = std::current_exception();
        // A short count makes the giflib call fail with GIF_ERROR, and Check then rethrows the
        // exception kept here.
        return 0;
    }
}

// giflib tells only that something failed; a failed write says what.
void AnimatedGifWriter::Check(int result) {
    if (result != GIF_ERROR) return;
    if (failure_) std::rethrow_exception(failure_);
    if (gif_ && gif_->Error == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    throw base::Error(base::kStreamWriteError);
}

void AnimatedGifWriter::AddFrame(const QImage& frame) {
    if (frame.size() != frameSize_)
        throw std::invalid_argument("a frame of another size than the animation's");
    // gif_ is null only after Finish, so frames that come after it are refused.
    if (!gif_) throw base::Error(base::kStreamWriteError);
    QImage indexed = IndexedFrame(frame);
    // No disposal and no transparent colour: each full-size frame at 0, 0 completely replaces the
    // one before.
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay_, NO_TRANSPARENT_COLOR};
    GifByteType controlBytes[4];
    const std::size_t controlLength = EGifGCBToExtension(&control, controlBytes);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(controlLength), controlBytes));
    const auto colours = ColourMapOf(indexed);
    Check(EGifPutImageDesc(gif_, 0, 0, frameSize_.width(), frameSize_.height(), false,
                           colours.get()));
    for (int y = 0; y < frameSize_.height(); ++y)
        Check(EGifPutLine(gif_, indexed.scanLine(y), frameSize_.width()));
}

base::NotKept AnimatedGifWriter::Finish() {
    if (!gif_) throw base::Error(base::kStreamWriteError);
    // The file's end is written here; a failed write shows when the file is put in place.
    EGifCloseFile(std::exchange(gif_, nullptr), nullptr);
    // gif_ is now null, so the destructor's Discard does nothing after a commit.
    return file_.Commit();
}

}  // namespace pictures
