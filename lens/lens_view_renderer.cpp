#include "lens/lens_view_renderer.h"

#include <algorithm>
#include <cstring>

namespace lens {

namespace {

// The colour of the source pixel (x, y), black outside the source.
std::uint32_t ColourAt(const SourcePixels& source, std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return kBlackPixel;
    const std::uint8_t* line = source.bits + y * source.bytesPerLine;
    switch (source.format) {
        case SourceFormat::Indexed8:
            return source.palette[line[x]] | kBlackPixel;
        case SourceFormat::Rgb888: {
            const std::uint8_t* p = line + 3 * x;
            return kBlackPixel | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
        case SourceFormat::Rgb32: {
            std::uint32_t word;
            std::memcpy(&word, line + 4 * x, 4);
            return word | kBlackPixel;
        }
    }
    return kBlackPixel;
}

}  // namespace

const SourceOffsetMap& LensViewRenderer::MapOf(const TLensRow& row) {
    const auto kept = std::find_if(maps_.begin(), maps_.end(),
                                   [&](const KeptMap& map) { return map.row == row; });
    if (kept != maps_.end()) {
        maps_.splice(maps_.begin(), maps_, kept);
    } else {
        if (maps_.size() == kKeptMaps) {
            if (byteOffsetsMap_ == &maps_.back().map) byteOffsetsMap_ = nullptr;
            maps_.pop_back();
        }
        maps_.push_front({row, BuildSourceOffsetMap(row, instructions_)});
    }
    return maps_.front().map;
}

const ByteOffsets* LensViewRenderer::ByteOffsetsOf(const SourceOffsetMap& map,
                                                   const SourcePixels& source) {
    if (byteOffsetsMap_ != &map || !byteOffsets_ || !byteOffsets_->Fits(source)) {
        byteOffsets_ = MakeByteOffsets(map, source.bytesPerLine, BytesPerPixel(source.format));
        byteOffsetsMap_ = &map;
    }
    return byteOffsets_ ? &*byteOffsets_ : nullptr;
}

void LensViewRenderer::Render(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                              std::int32_t lensY, ResultPixels result, const RowDone& rowDone) {
    const SourceOffsetMap& map = MapOf(row);
    if (map.complete())
        GatherLensView(map, source, lensX, lensY, result, rowDone, ByteOffsetsOf(map, source),
                       instructions_);
    else
        RenderLensViewLiteral(source, row, lensX, lensY, result, rowDone);
}

void RenderLensViewLiteral(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                           std::int32_t lensY, ResultPixels result, const RowDone& rowDone) {
    for (int y = 1; y < kViewSize; ++y) {
        std::uint32_t* out = result.row(y);
        for (int x = 1; x < kViewSize; ++x) {
            const PixelPoint p = LiteralSourcePoint(x, y, row, lensX, lensY);
            out[x] = ColourAt(source, p.x, p.y);
        }
        if (rowDone) rowDone(y);
    }
}

}  // namespace lens
