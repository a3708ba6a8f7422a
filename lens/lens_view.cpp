#include "lens/lens_view.h"

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "lens/source_offset_map.h"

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
// the last pixel read still lies inside the picture.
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

template <class Action>
void WithFormat(const SourcePixels& source, bool wideLoads, Action action) {
    switch (source.format) {
        case SourceFormat::Indexed8:
            return action(Indexed8Format{source.palette});
        case SourceFormat::Rgb888:
            if (wideLoads) return action(Rgb888WideFormat{});
            return action(Rgb888Format{});
        case SourceFormat::Rgb32:
            return action(Rgb32Format{});
    }
}

int BytesPerPixel(SourceFormat format) {
    switch (format) {
        case SourceFormat::Indexed8:
            return 1;
        case SourceFormat::Rgb888:
            return 3;
        case SourceFormat::Rgb32:
            return 4;
    }
    return 4;
}

std::uint32_t* ResultRow(ResultPixels result, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(result.bits) +
                                            y * result.bytesPerLine);
}

const std::uint8_t* PixelAddress(const SourcePixels& source, std::int64_t x, std::int64_t y) {
    return source.bits + y * source.bytesPerLine + x * BytesPerPixel(source.format);
}

template <class Format>
std::uint32_t ColourAt(const Format& format, const SourcePixels& source, std::int64_t x,
                       std::int64_t y) {
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return kBlackPixel;
    return format.Colour(format.Load(PixelAddress(source, x, y)));
}

// Whether every source point of the view lies inside the source picture.
bool ViewLiesInside(const SourcePixels& source, const SourceOffsetMap& map, std::int64_t lensX,
                    std::int64_t lensY) {
    return lensX + map.least.dx >= 0 && lensX + map.greatest.dx < source.width &&
           lensY + map.least.dy >= 0 && lensY + map.greatest.dy < source.height;
}

bool WideLoadsStayInside(const SourcePixels& source, const SourceOffsetMap& map, std::int64_t lensX,
                         std::int64_t lensY) {
    return lensY + map.greatest.dy < source.height - 1 ||
           (lensX + map.greatest.dx) * 3 + 4 <= source.bytesPerLine;
}

// The byte distance of every output pixel's source point from the lens pixel in one source
// layout, so that the gather does a single load a pixel.  Only for views that lie inside a
// picture of less than 2 GiB, where every distance fits in 32 bits.
struct ByteOffsets {
    std::shared_ptr<const SourceOffsetMap> map;
    std::ptrdiff_t bytesPerLine = 0;
    int bytesPerPixel = 0;
    std::vector<std::int32_t> offsets;
};

std::shared_ptr<const ByteOffsets> MakeByteOffsets(std::shared_ptr<const SourceOffsetMap> map,
                                                   std::ptrdiff_t bytesPerLine, int bytesPerPixel) {
    auto made = std::make_shared<ByteOffsets>();
    made->offsets.resize(kViewSize * kViewSize);
    for (int y = 1; y < kViewSize; ++y)
        for (int x = 1; x < kViewSize; ++x) {
            const SourceOffset offset = map->at(x, y);
            made->offsets[y * kViewSize + x] =
                static_cast<std::int32_t>(offset.dy * bytesPerLine + offset.dx * bytesPerPixel);
        }
    made->map = std::move(map);
    made->bytesPerLine = bytesPerLine;
    made->bytesPerPixel = bytesPerPixel;
    return made;
}

// Keeps the byte offsets last made: the program renders one source layout again and again.
std::shared_ptr<const ByteOffsets> CachedByteOffsets(std::shared_ptr<const SourceOffsetMap> map,
                                                     std::ptrdiff_t bytesPerLine,
                                                     int bytesPerPixel) {
    static std::mutex mutex;
    static std::shared_ptr<const ByteOffsets> last;
    const std::lock_guard lock(mutex);
    if (!last || last->map != map || last->bytesPerLine != bytesPerLine ||
        last->bytesPerPixel != bytesPerPixel)
        last = MakeByteOffsets(std::move(map), bytesPerLine, bytesPerPixel);
    return last;
}

template <class Format>
void GatherInside(const Format& format, const std::uint8_t* lensPixel,
                  const std::int32_t* byteOffsets, ResultPixels result, const RowDone& rowDone) {
    constexpr int kBlock = 8;
    for (int y = 1; y < kViewSize; ++y) {
        const std::int32_t* offsets = byteOffsets + y * kViewSize;
        std::uint32_t* out = ResultRow(result, y);
        int x = 1;
        for (; x + kBlock <= kViewSize; x += kBlock) {
            std::uint32_t words[kBlock];
            for (int k = 0; k < kBlock; ++k) words[k] = format.Load(lensPixel + offsets[x + k]);
            for (int k = 0; k < kBlock; ++k) out[x + k] = format.Colour(words[k]);
        }
        for (; x < kViewSize; ++x) out[x] = format.Colour(format.Load(lensPixel + offsets[x]));
        if (rowDone) rowDone(y);
    }
}

template <class Format>
void GatherChecked(const Format& format, const SourcePixels& source, const SourceOffsetMap& map,
                   std::int64_t lensX, std::int64_t lensY, ResultPixels result,
                   const RowDone& rowDone) {
    for (int y = 1; y < kViewSize; ++y) {
        const SourceOffset* offsets = map.row(y);
        std::uint32_t* out = ResultRow(result, y);
        for (int x = 1; x < kViewSize; ++x)
            out[x] = ColourAt(format, source, lensX + offsets[x].dx, lensY + offsets[x].dy);
        if (rowDone) rowDone(y);
    }
}

}  // namespace

void RenderLensView(const SourcePixels& source, const TLensTable& table, int focalIndex,
                    std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                    const RowDone& rowDone) {
    std::shared_ptr<const SourceOffsetMap> map = CachedSourceOffsetMap(table, focalIndex);
    const bool inside =
        ViewLiesInside(source, *map, lensX, lensY) &&
        source.height * source.bytesPerLine <= std::numeric_limits<std::int32_t>::max();
    if (!inside) {
        WithFormat(source, false, [&](const auto& format) {
            GatherChecked(format, source, *map, lensX, lensY, result, rowDone);
        });
        return;
    }
    const auto byteOffsets =
        CachedByteOffsets(std::move(map), source.bytesPerLine, BytesPerPixel(source.format));
    const bool wideLoads = WideLoadsStayInside(source, *byteOffsets->map, lensX, lensY);
    WithFormat(source, wideLoads, [&](const auto& format) {
        GatherInside(format, PixelAddress(source, lensX, lensY), byteOffsets->offsets.data(),
                     result, rowDone);
    });
}

void RenderLensViewLiteral(const SourcePixels& source, const TLensTable& table, int focalIndex,
                           std::int32_t lensX, std::int32_t lensY, ResultPixels result,
                           const RowDone& rowDone) {
    CheckFocalIndex(focalIndex);
    WithFormat(source, false, [&](const auto& format) {
        for (int y = 1; y < kViewSize; ++y) {
            std::uint32_t* out = ResultRow(result, y);
            for (int x = 1; x < kViewSize; ++x) {
                const PixelPoint p = LiteralSourcePoint(x, y, table, focalIndex, lensX, lensY);
                out[x] = ColourAt(format, source, p.x, p.y);
            }
            if (rowDone) rowDone(y);
        }
    });
}
