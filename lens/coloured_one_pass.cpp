#include "lens/coloured_one_pass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "lens/gather.h"
#include "lens/gather_x86.h"
#include "lens/gather_x86_pixels.h"
#include "lens/offsets_avx2.h"

namespace lens {

namespace {

// Entries with |A| + |B| below kLargestSize give offsets of at most 2^20 (|offset| <= |A| + |B|),
// so that with a lens centre within kFarthestLens every source point fits 32 bits.
constexpr double kLargestSize = 1 << 20;
constexpr std::int32_t kFarthestLens = 1 << 29;

// The greatest |A| + |B| of a row.
double SizeOf(const TLensRow& row) {
    double size = 0;
    for (int r = 1; r <= kLensRadii; ++r)
        size = std::max(size, std::abs(static_cast<double>(row[r].Radial)) +
                                  std::abs(static_cast<double>(row[r].Tangential)));
    return size;
}

// Where and how the pass reads the source.  A source point inside is loaded with the vector
// loads' wide loads where those stay within the picture's bytes (lastLoad is the last byte offset
// that may start one), else alone; a point outside loads the first pixel and uses nothing of it.
struct Reading {
    const SourcePixels& source;
    std::int32_t bytesPerPixel, lastLoad, lensX, lensY;
};

// The bytes the pass loads at a time of a pixel: a palette picture's pixels are read a byte
// each, the others 4 bytes at a time.
int LoadBytes(SourceFormat format) { return format == SourceFormat::Indexed8 ? 1 : 4; }

// The byte offset just past the picture's last pixel; none beyond 2^31.
std::optional<std::int32_t> EndOf(const SourcePixels& source) {
    const std::int64_t lineBytes = std::int64_t{source.width} * BytesPerPixel(source.format);
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (source.bytesPerLine < lineBytes || source.bytesPerLine > kLargest) return std::nullopt;
    const std::int64_t end = (source.height - std::int64_t{1}) * source.bytesPerLine + lineBytes;
    if (end > kLargest) return std::nullopt;
    return static_cast<std::int32_t>(end);
}

#if defined(__x86_64__)

using Channel = ColouredOnePass::Channel;

// The channel's bits of the colours of the eight pixels, 0 where their source points lie outside
// the picture.
template <class Pixels>
__attribute__((target("avx2"))) __m256i ChannelOfEight(const Pixels& pixels, const Reading& at,
                                                       const Channel& channel,
                                                       const avx2::EightPixels& eight) {
    __m256i dx, dy;
    avx2::OffsetsOfEight(eight, *channel.row, channel.entries, dx, dy);
    const __m256i sx = _mm256_add_epi32(dx, _mm256_set1_epi32(at.lensX));
    const __m256i sy = _mm256_add_epi32(dy, _mm256_set1_epi32(at.lensY));
    const __m256i before = _mm256_set1_epi32(-1);
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(sx, before),
                         _mm256_cmpgt_epi32(_mm256_set1_epi32(at.source.width), sx)),
        _mm256_and_si256(_mm256_cmpgt_epi32(sy, before),
                         _mm256_cmpgt_epi32(_mm256_set1_epi32(at.source.height), sy)));
    // Wraps around for points far outside, which read nothing.
    const __m256i byte = _mm256_add_epi32(
        _mm256_mullo_epi32(sy, _mm256_set1_epi32(static_cast<int>(at.source.bytesPerLine))),
        _mm256_mullo_epi32(sx, _mm256_set1_epi32(at.bytesPerPixel)));
    const __m256i loaded =
        _mm256_andnot_si256(_mm256_cmpgt_epi32(byte, _mm256_set1_epi32(at.lastLoad)), inside);
    alignas(32) std::int32_t offsets[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), _mm256_and_si256(byte, loaded));
    __m256i colours = _mm256_and_si256(
        x86::ColoursOfEight(pixels, at.source.bits, offsets),
        _mm256_and_si256(loaded, _mm256_set1_epi32(static_cast<int>(channel.bits))));
    const int alone = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(loaded, inside)));
    if (alone == 0) return colours;
    // The last pixels of the picture, whose wide loads would reach past its last byte.
    alignas(32) std::int32_t xs[8], ys[8], values[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(xs), sx);
    _mm256_store_si256(reinterpret_cast<__m256i*>(ys), sy);
    _mm256_store_si256(reinterpret_cast<__m256i*>(values), colours);
    for (int k = 0; k < 8; ++k)
        if (alone >> k & 1)
            values[k] = static_cast<std::int32_t>(ColourAt(at.source, xs[k], ys[k]) & channel.bits);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
}

// Eight pixels at a time; the last eight of a row overlap the eight before them.
template <class Pixels>
__attribute__((target("avx2"))) void RenderRows(const Pixels& pixels, const Reading& at,
                                                const std::array<Channel, 3>& channels,
                                                const ViewGeometry& geometry, int yBegin, int yEnd,
                                                ResultPixels result) {
    for (int y = yBegin; y < yEnd; ++y) {
        std::uint32_t* out = result.row(y);
        for (int column = 1; column < kViewSize; column += 8) {
            const int x = std::min(column, kViewSize - 8);
            const avx2::EightPixels eight = avx2::EightPixelsAt(geometry, x, y);
            __m256i colour = _mm256_set1_epi32(static_cast<int>(kBlackPixel));
            for (const Channel& channel : channels)
                colour = _mm256_or_si256(colour, ChannelOfEight(pixels, at, channel, eight));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), colour);
        }
    }
}

#endif

}  // namespace

ColouredOnePass::ColouredOnePass(const TLensRow& red, const TLensRow& green, const TLensRow& blue,
                                 const SourcePixels& source, std::int32_t lensX, std::int32_t lensY)
    : channels_{{{&red, FloatEntries(red), 0x00ff0000},
                 {&green, FloatEntries(green), 0x0000ff00},
                 {&blue, FloatEntries(blue), 0x000000ff}}},
      source_(source),
      lensX_(lensX),
      lensY_(lensY) {}

std::optional<ColouredOnePass> ColouredOnePass::For(const TLensRow& red, const TLensRow& green,
                                                    const TLensRow& blue,
                                                    const SourcePixels& source, std::int32_t lensX,
                                                    std::int32_t lensY, Instructions instructions) {
    if (!x86::kBuilt || instructions < Instructions::Avx2) return std::nullopt;
    if (source.width <= 0 || source.height <= 0 || !source.bits) return std::nullopt;
    if (source.format == SourceFormat::Indexed8 && !source.palette) return std::nullopt;
    // A point outside reads the first pixel's bytes, and then nothing of them.
    const std::optional<std::int32_t> end = EndOf(source);
    if (!end || *end < LoadBytes(source.format)) return std::nullopt;
    if (std::abs(std::int64_t{lensX}) > kFarthestLens ||
        std::abs(std::int64_t{lensY}) > kFarthestLens)
        return std::nullopt;
    for (const TLensRow* row : {&red, &green, &blue})
        if (SizeOf(*row) >= kLargestSize) return std::nullopt;
    return ColouredOnePass(red, green, blue, source, lensX, lensY);
}

void ColouredOnePass::Render([[maybe_unused]] const ViewGeometry& geometry,
                             [[maybe_unused]] int yBegin, [[maybe_unused]] int yEnd,
                             [[maybe_unused]] ResultPixels result) const {
#if defined(__x86_64__)
    const Reading at{source_, BytesPerPixel(source_.format),
                     *EndOf(source_) - LoadBytes(source_.format), lensX_, lensY_};
    switch (source_.format) {
        case SourceFormat::Indexed8:
            return RenderRows(x86::PalettePixels{source_.palette}, at, channels_, geometry, yBegin,
                              yEnd, result);
        case SourceFormat::Rgb888:
            return RenderRows(x86::Rgb888Pixels{}, at, channels_, geometry, yBegin, yEnd, result);
        case SourceFormat::Rgb32:
            return RenderRows(x86::Rgb32Pixels{}, at, channels_, geometry, yBegin, yEnd, result);
    }
#endif
}

}  // namespace lens
