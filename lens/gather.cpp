#include "lens/gather.h"

#include <cstring>

namespace lens {

namespace {

// How each source format turns the bytes of one pixel into 0xffRRGGBB: Load takes the bytes at
// the pixel's first byte into a word, Colour makes the colour of that word.  The two steps are
// apart so that the gather can do the loads of several pixels first.
struct Indexed8Format {
    static constexpr int kBytesPerPixel = 1;
    const std::uint32_t* palette;
    std::uint32_t Load(const std::uint8_t* p) const { return *p; }
    std::uint32_t Colour(std::uint32_t index) const { return palette[index] | kBlackPixel; }
};

struct Rgb888Format {
    static constexpr int kBytesPerPixel = 3;
    std::uint32_t Load(const std::uint8_t* p) const { return p[0] | p[1] << 8 | p[2] << 16; }
    // Bytes red, green, blue in memory order are the word 0xBBGGRR.
    std::uint32_t Colour(std::uint32_t word) const {
        return kBlackPixel | (word & 0xff) << 16 | (word & 0xff00) | (word >> 16 & 0xff);
    }
};

// Rgb888 with one 4-byte load a pixel; the fourth byte is ignored.  Only where the byte after
// every pixel read still lies inside the picture.
struct Rgb888WideFormat : Rgb888Format {
    std::uint32_t Load(const std::uint8_t* p) const {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }
};

struct Rgb32Format {
    static constexpr int kBytesPerPixel = 4;
    std::uint32_t Load(const std::uint8_t* p) const {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }
    std::uint32_t Colour(std::uint32_t word) const { return word | kBlackPixel; }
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
    // Whether a 4-byte load at any pixel of the run stays inside the picture's bytes.
    bool WideLoadsStayInside(const OffsetBounds& b, int bytesPerPixel) const {
        return lensY + b.greatestDy < source.height - 1 ||
               (lensX + b.greatestDx) * bytesPerPixel + 4 <= source.bytesPerLine;
    }
    std::ptrdiff_t ByteOffset(SourceOffset offset, int bytesPerPixel) const {
        return (lensY + offset.dy) * source.bytesPerLine + (lensX + offset.dx) * bytesPerPixel;
    }
};

// A run whose every source point lies inside: loads first, colours after, in blocks.
template <class Format>
void GatherInside(const Format& format, const Placement& at, const SourceOffset* offsets, int begin,
                  int end, std::uint32_t* out) {
    constexpr int kBlock = 8;
    const std::uint8_t* bits = at.source.bits;
    int x = begin;
    for (; x + kBlock <= end; x += kBlock) {
        std::uint32_t words[kBlock];
        for (int k = 0; k < kBlock; ++k)
            words[k] = format.Load(bits + at.ByteOffset(offsets[x + k], Format::kBytesPerPixel));
        for (int k = 0; k < kBlock; ++k) out[x + k] = format.Colour(words[k]);
    }
    for (; x < end; ++x)
        out[x] =
            format.Colour(format.Load(bits + at.ByteOffset(offsets[x], Format::kBytesPerPixel)));
}

// A run that reaches both inside and outside the source, without a branch a pixel: a point
// outside reads the first pixel instead, and its colour is then replaced by black.
template <class Format>
void GatherChecked(const Format& format, const Placement& at, const SourceOffset* offsets,
                   int begin, int end, std::uint32_t* out) {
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

template <class Format, class WideFormat>
void GatherRow(const Format& format, const WideFormat& wide, const SourceOffsetMap& map,
               const Placement& at, int y, std::uint32_t* out) {
    const SourceOffset* offsets = map.row(y);
    for (int run = 0; run < SourceOffsetMap::kRunsPerRow; ++run) {
        const OffsetBounds& bounds = map.bounds(y, run);
        const int begin = RunBegin(run);
        const int end = RunEnd(run);
        if (at.Inside(bounds)) {
            if (at.WideLoadsStayInside(bounds, Format::kBytesPerPixel))
                GatherInside(wide, at, offsets, begin, end, out);
            else
                GatherInside(format, at, offsets, begin, end, out);
        } else if (at.Outside(bounds)) {
            std::fill(out + begin, out + end, kBlackPixel);
        } else {
            GatherChecked(format, at, offsets, begin, end, out);
        }
    }
}

template <class Format, class WideFormat>
void Gather(const Format& format, const WideFormat& wide, const SourceOffsetMap& map,
            const Placement& at, ResultPixels result, const RowDone& rowDone) {
    for (int y = 1; y < kViewSize; ++y) {
        GatherRow(format, wide, map, at, y, result.row(y));
        if (rowDone) rowDone(y);
    }
}

}  // namespace

void GatherLensView(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                    std::int32_t lensY, ResultPixels result, const RowDone& rowDone) {
    const Placement at{source, lensX, lensY};
    if (source.width <= 0 || source.height <= 0) {
        for (int y = 1; y < kViewSize; ++y) {
            std::fill(result.row(y) + 1, result.row(y) + kViewSize, kBlackPixel);
            if (rowDone) rowDone(y);
        }
        return;
    }
    switch (source.format) {
        case SourceFormat::Indexed8: {
            const Indexed8Format format{source.palette};
            return Gather(format, format, map, at, result, rowDone);
        }
        case SourceFormat::Rgb888:
            return Gather(Rgb888Format{}, Rgb888WideFormat{}, map, at, result, rowDone);
        case SourceFormat::Rgb32:
            return Gather(Rgb32Format{}, Rgb32Format{}, map, at, result, rowDone);
    }
}

}  // namespace lens
