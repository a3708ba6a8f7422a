#include "lens/gather.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "lens/gather_wasm.h"
#include "lens/gather_x86.h"

namespace lens {

namespace {

// How each source format turns the bytes of one pixel into 0xffRRGGBB: Load takes the bytes at
// the pixel's first byte into a word, Colour makes the colour of that word.  The two steps are
// apart so that the gather can do the loads of several pixels first.  Wide loads read 4 bytes
// at every pixel, also beyond its last byte: only where those bytes still lie inside the
// picture.
struct Indexed8Format {
    static constexpr int kBytesPerPixel = 1;
    const std::uint32_t* palette;
    const x86::PalettePlanes* planes = nullptr;  // where the palette may go into registers
    bool avx2 = false;                           // whether the vector loop may run
    std::uint32_t Load(const std::uint8_t* p) const { return *p; }
    std::uint32_t Colour(std::uint32_t word) const { return palette[word & 0xff] | kBlackPixel; }
};

struct Rgb888Format {
    static constexpr int kBytesPerPixel = 3;
    bool avx2 = false;     // whether the vector loop may run
    bool simd128 = false;  // the same in WebAssembly
    std::uint32_t Load(const std::uint8_t* p) const { return p[0] | p[1] << 8 | p[2] << 16; }
    // Bytes red, green, blue in memory order are the word 0xBBGGRR.
    std::uint32_t Colour(std::uint32_t word) const {
        return kBlackPixel | (word & 0xff) << 16 | (word & 0xff00) | (word >> 16 & 0xff);
    }
};

struct Rgb32Format {
    static constexpr int kBytesPerPixel = 4;
    bool avx2 = false;
    bool simd128 = false;
    std::uint32_t Load(const std::uint8_t* p) const {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }
    std::uint32_t Colour(std::uint32_t word) const { return word | kBlackPixel; }
};

// One 4-byte load a pixel.
template <class Format>
struct Wide : Format {
    std::uint32_t Load(const std::uint8_t* p) const {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }
};

// Where the lens centre lies in the source, and what of the source a run of pixels reaches.
struct Placement {
    const SourcePixels& source;
    std::int64_t lensX, lensY;

    bool Inside(const OffsetBounds& b) const {
        return lensX + b.leastDx >= 0 && lensX + b.greatestDx < source.width &&
               lensY + b.leastDy >= 0 && lensY + b.greatestDy < source.height;
    }
    bool Outside(const OffsetBounds& b) const {
        return lensX + b.greatestDx < 0 || lensX + b.leastDx >= source.width ||
               lensY + b.greatestDy < 0 || lensY + b.leastDy >= source.height;
    }
    // Whether a 4-byte load at any pixel of an inside run stays inside the picture's bytes.
    bool WideLoadsStayInside(const OffsetBounds& b, int bytesPerPixel) const {
        return lensY + b.greatestDy < source.height - 1 ||
               (lensX + b.greatestDx) * bytesPerPixel + 4 <= source.bytesPerLine;
    }
    std::ptrdiff_t ByteOffset(SourceOffset offset, int bytesPerPixel) const {
        return (lensY + offset.dy) * source.bytesPerLine + (lensX + offset.dx) * bytesPerPixel;
    }
    // Whether every byte offset of a pixel of the picture, and the lens centre, fit 31 bits, as
    // the vector loops compute them.
    bool FitsVectorArithmetic() const {
        constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
        return source.bytesPerLine * std::int64_t{source.height} <= kLargest &&
               std::abs(lensX) <= kLargest / 2 && std::abs(lensY) <= kLargest / 2;
    }
    const std::uint8_t* LensPixel(int bytesPerPixel) const {
        return source.bits + lensY * source.bytesPerLine + lensX * bytesPerPixel;
    }
};

// An inside run through byte offsets from the lens pixel: loads first, colours after, in blocks.
template <class Format>
void GatherInside(const Format& format, const std::uint8_t* lensPixel, const std::int32_t* offsets,
                  int begin, int end, std::uint32_t* out) {
    constexpr int kBlock = 8;
    int x = begin;
    for (; x + kBlock <= end; x += kBlock) {
        std::uint32_t words[kBlock];
        for (int k = 0; k < kBlock; ++k) words[k] = format.Load(lensPixel + offsets[x + k]);
        for (int k = 0; k < kBlock; ++k) out[x + k] = format.Colour(words[k]);
    }
    for (; x < end; ++x) out[x] = format.Colour(format.Load(lensPixel + offsets[x]));
}

// An inside run without byte offsets: the address of each pixel computed from its offset.
template <class Format>
void GatherInsideComputed(const Format& format, const Placement& at, const SourceOffset* offsets,
                          int begin, int end, std::uint32_t* out) {
    for (int x = begin; x < end; ++x)
        out[x] = format.Colour(
            format.Load(at.source.bits + at.ByteOffset(offsets[x], Format::kBytesPerPixel)));
}

// A run that reaches both inside and outside the source, without a branch a pixel: a point
// outside reads the first pixel instead, and its colour is then replaced by black.
template <class Format>
void GatherChecked(const Format& format, const Placement& at, const SourceOffset* offsets,
                   int begin, int end, std::uint32_t* out) {
    if constexpr (wasm::kBuilt && std::is_same_v<Format, Rgb32Format>)
        if (format.simd128 && at.FitsVectorArithmetic())
            return wasm::GatherRgb32Checked(
                at.source.bits, at.source.width, at.source.height,
                static_cast<std::int32_t>(at.source.bytesPerLine),
                static_cast<std::int32_t>(at.lensX), static_cast<std::int32_t>(at.lensY),
                reinterpret_cast<const std::int16_t*>(offsets), begin, end, out);
    const auto width = static_cast<std::uint64_t>(at.source.width);
    const auto height = static_cast<std::uint64_t>(at.source.height);
    for (int x = begin; x < end; ++x) {
        const std::uint64_t sx = at.lensX + offsets[x].dx;
        const std::uint64_t sy = at.lensY + offsets[x].dy;
        const bool inside = sx < width && sy < height;
        const std::ptrdiff_t byteOffset =
            inside ? at.ByteOffset(offsets[x], Format::kBytesPerPixel) : 0;
        const std::uint32_t colour = format.Colour(format.Load(at.source.bits + byteOffset));
        out[x] = inside ? colour : kBlackPixel;
    }
}

// An inside span whose 4-byte loads stay inside the picture.
template <class Format>
void GatherInsideWide(const Format& format, const Placement& at, const std::int32_t* byteOffsets,
                      int begin, int end, std::uint32_t* out) {
    const std::uint8_t* lensPixel = at.LensPixel(Format::kBytesPerPixel);
    if constexpr (x86::kBuilt && std::is_same_v<Format, Rgb888Format>)
        if (format.avx2) return x86::GatherRgb888(lensPixel, byteOffsets, begin, end, out);
    if constexpr (x86::kBuilt && std::is_same_v<Format, Rgb32Format>)
        if (format.avx2) return x86::GatherRgb32(lensPixel, byteOffsets, begin, end, out);
    if constexpr (wasm::kBuilt && std::is_same_v<Format, Rgb888Format>)
        if (format.simd128) return wasm::GatherRgb888(lensPixel, byteOffsets, begin, end, out);
    if constexpr (wasm::kBuilt && std::is_same_v<Format, Rgb32Format>)
        if (format.simd128) return wasm::GatherRgb32(lensPixel, byteOffsets, begin, end, out);
    GatherInside(Wide<Format>{format}, lensPixel, byteOffsets, begin, end, out);
}

// An inside span of a palette picture.
void GatherInsideWide(const Indexed8Format& format, const Placement& at,
                      const std::int32_t* byteOffsets, int begin, int end, std::uint32_t* out) {
    const std::uint8_t* lensPixel = at.LensPixel(Indexed8Format::kBytesPerPixel);
    if constexpr (x86::kBuilt) {
        if (format.planes)
            return x86::GatherIndexed8Vbmi(*format.planes, lensPixel, byteOffsets, begin, end, out);
        if (format.avx2)
            return x86::GatherIndexed8Avx2(format.palette, lensPixel, byteOffsets, begin, end, out);
    }
    GatherInside(Wide<Indexed8Format>{format}, lensPixel, byteOffsets, begin, end, out);
}

// How a run of a row is gathered, by where its source points lie.
enum class RunKind { Inside, InsideToTheLastByte, Outside, Across };

RunKind KindOf(const Placement& at, const OffsetBounds& bounds, int bytesPerPixel) {
    if (at.Inside(bounds))
        return at.WideLoadsStayInside(bounds, bytesPerPixel) ? RunKind::Inside
                                                             : RunKind::InsideToTheLastByte;
    return at.Outside(bounds) ? RunKind::Outside : RunKind::Across;
}

template <class Format>
void GatherSpan(const Format& format, const Placement& at, RunKind kind,
                const SourceOffset* offsets, const std::int32_t* byteOffsets, int begin, int end,
                std::uint32_t* out) {
    constexpr int kBytesPerPixel = Format::kBytesPerPixel;
    switch (kind) {
        case RunKind::Inside:
        case RunKind::InsideToTheLastByte:
            if (!byteOffsets) return GatherInsideComputed(format, at, offsets, begin, end, out);
            if (kind == RunKind::Inside)
                return GatherInsideWide(format, at, byteOffsets, begin, end, out);
            return GatherInside(format, at.LensPixel(kBytesPerPixel), byteOffsets, begin, end, out);
        case RunKind::Outside:
            std::fill(out + begin, out + end, kBlackPixel);
            return;
        case RunKind::Across:
            return GatherChecked(format, at, offsets, begin, end, out);
    }
}

// Neighbouring runs of the same kind are gathered as one span.
template <class Format>
void GatherRow(const Format& format, const SourceOffsetMap& map, const Placement& at, int y,
               const std::int32_t* byteOffsets, std::uint32_t* out) {
    const SourceOffset* offsets = map.row(y);
    const RunKind rowKind = KindOf(at, map.rowBounds(y), Format::kBytesPerPixel);
    if (rowKind != RunKind::Across)
        return GatherSpan(format, at, rowKind, offsets, byteOffsets, 1, kViewSize, out);
    int spanBegin = RunBegin(0);
    RunKind spanKind = KindOf(at, map.bounds(y, 0), Format::kBytesPerPixel);
    for (int run = 1; run < SourceOffsetMap::kRunsPerRow; ++run) {
        const RunKind kind = KindOf(at, map.bounds(y, run), Format::kBytesPerPixel);
        if (kind == spanKind) continue;
        GatherSpan(format, at, spanKind, offsets, byteOffsets, spanBegin, RunBegin(run), out);
        spanBegin = RunBegin(run);
        spanKind = kind;
    }
    GatherSpan(format, at, spanKind, offsets, byteOffsets, spanBegin, kViewSize, out);
}

template <class Format>
void GatherRows(const Format& format, const SourceOffsetMap& map, const Placement& at,
                const ByteOffsets* byteOffsets, ResultPixels result, const RowDone& rowDone,
                int yBegin, int yEnd) {
    for (int y = yBegin; y < yEnd; ++y) {
        const std::int32_t* rowOffsets =
            byteOffsets ? byteOffsets->offsets.data() + y * kViewSize : nullptr;
        GatherRow(format, map, at, y, rowOffsets, result.row(y));
        if (rowDone) rowDone(y);
    }
}

// Rows told done are told in order, from the caller's thread: those views are made in one band.
template <class Format>
void Gather(const Format& format, const SourceOffsetMap& map, const Placement& at,
            const ByteOffsets* byteOffsets, ResultPixels result, const RowDone& rowDone,
            RowBands* bands) {
    if (!bands || rowDone)
        return GatherRows(format, map, at, byteOffsets, result, rowDone, 1, kViewSize);
    bands->Split(1, kViewSize, [&](int yBegin, int yEnd) {
        GatherRows(format, map, at, byteOffsets, result, {}, yBegin, yEnd);
    });
}

void FillBlack(ResultPixels result, const RowDone& rowDone) {
    for (int y = 1; y < kViewSize; ++y) {
        std::fill(result.row(y) + 1, result.row(y) + kViewSize, kBlackPixel);
        if (rowDone) rowDone(y);
    }
}

// Rows yBegin .. yEnd - 1 of made's byte offsets of map.
void MakeByteOffsetRows(const SourceOffsetMap& map, Instructions instructions, ByteOffsets& made,
                        int yBegin, int yEnd) {
    const std::ptrdiff_t bytesPerLine = made.bytesPerLine;
    const int bytesPerPixel = made.bytesPerPixel;
    for (int y = yBegin; y < yEnd; ++y) {
        std::int32_t* out = &made.offsets[y * kViewSize];
        int x = 1;
        if constexpr (x86::kBuilt)
            if (instructions >= Instructions::Avx2 && bytesPerLine < 32768)
                x = x86::ByteOffsetsAvx2(reinterpret_cast<const std::int16_t*>(map.row(y)), x,
                                         kViewSize, static_cast<std::int32_t>(bytesPerLine),
                                         bytesPerPixel, out);
        if constexpr (wasm::kBuilt)
            if (instructions >= Instructions::Simd128 && bytesPerLine < 32768)
                x = wasm::ByteOffsetsSimd128(reinterpret_cast<const std::int16_t*>(map.row(y)), x,
                                             kViewSize, static_cast<std::int32_t>(bytesPerLine),
                                             bytesPerPixel, out);
        for (; x < kViewSize; ++x) {
            const SourceOffset offset = map.at(x, y);
            out[x] =
                static_cast<std::int32_t>(offset.dy * bytesPerLine + offset.dx * bytesPerPixel);
        }
    }
}

}  // namespace

int BytesPerPixel(SourceFormat format) {
    switch (format) {
        case SourceFormat::Indexed8:
            return Indexed8Format::kBytesPerPixel;
        case SourceFormat::Rgb888:
            return Rgb888Format::kBytesPerPixel;
        case SourceFormat::Rgb32:
            return Rgb32Format::kBytesPerPixel;
    }
    return Rgb32Format::kBytesPerPixel;
}

bool ByteOffsets::Fits(const SourcePixels& source) const {
    return source.bytesPerLine == bytesPerLine && BytesPerPixel(source.format) == bytesPerPixel;
}

std::optional<ByteOffsets> UnfilledByteOffsets(std::ptrdiff_t bytesPerLine, int bytesPerPixel,
                                               std::vector<std::int32_t> storage) {
    // |dy| and |dx| are below 2^15; so the distances fit 32 bits below this line length.
    constexpr std::ptrdiff_t kLongestLine = std::numeric_limits<std::int32_t>::max() / 32768 - 4;
    if (bytesPerLine <= 0 || bytesPerLine > kLongestLine) return std::nullopt;
    storage.resize(kViewSize * kViewSize);
    return ByteOffsets{bytesPerLine, bytesPerPixel, std::move(storage)};
}

void FillByteOffsetRows(const SourceOffsetMap& map, ByteOffsets& offsets, int yBegin, int yEnd,
                        Instructions instructions) {
    MakeByteOffsetRows(map, instructions, offsets, yBegin, yEnd);
}

std::optional<ByteOffsets> MakeByteOffsets(const SourceOffsetMap& map, std::ptrdiff_t bytesPerLine,
                                           int bytesPerPixel, std::vector<std::int32_t> storage,
                                           Instructions instructions, RowBands* bands) {
    if (!map.complete()) return std::nullopt;
    std::optional<ByteOffsets> made =
        UnfilledByteOffsets(bytesPerLine, bytesPerPixel, std::move(storage));
    if (!made) return std::nullopt;
    const auto rows = [&](int yBegin, int yEnd) {
        MakeByteOffsetRows(map, instructions, *made, yBegin, yEnd);
    };
    if (bands)
        bands->Split(1, kViewSize, rows);
    else
        rows(1, kViewSize);
    return made;
}

namespace {

// Calls gather with the format of source's pixels, as the instructions read them.
template <class Gather>
void InFormatOf(const SourcePixels& source, Instructions instructions, const Gather& gather) {
    const bool avx2 = instructions >= Instructions::Avx2;
    const bool simd128 = instructions >= Instructions::Simd128;
    switch (source.format) {
        case SourceFormat::Indexed8: {
            if (instructions < Instructions::Avx512Vbmi)
                return gather(Indexed8Format{source.palette, nullptr, avx2});
            const x86::PalettePlanes planes(source.palette);
            return gather(Indexed8Format{source.palette, &planes, avx2});
        }
        case SourceFormat::Rgb888:
            return gather(Rgb888Format{avx2, simd128});
        case SourceFormat::Rgb32:
            return gather(Rgb32Format{avx2, simd128});
    }
}

}  // namespace

void GatherLensView(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                    std::int32_t lensY, ResultPixels result, const RowDone& rowDone,
                    const ByteOffsets* byteOffsets, Instructions instructions, RowBands* bands) {
    if (source.width <= 0 || source.height <= 0) return FillBlack(result, rowDone);
    const Placement at{source, lensX, lensY};
    InFormatOf(source, instructions, [&](const auto& format) {
        Gather(format, map, at, byteOffsets, result, rowDone, bands);
    });
}

void GatherLensViewRows(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                        std::int32_t lensY, ResultPixels result, const ByteOffsets* byteOffsets,
                        Instructions instructions, int yBegin, int yEnd) {
    if (source.width <= 0 || source.height <= 0) {
        for (int y = yBegin; y < yEnd; ++y)
            std::fill(result.row(y) + 1, result.row(y) + kViewSize, kBlackPixel);
        return;
    }
    const Placement at{source, lensX, lensY};
    InFormatOf(source, instructions, [&](const auto& format) {
        GatherRows(format, map, at, byteOffsets, result, {}, yBegin, yEnd);
    });
}

}  // namespace lens
