#include "lens/lens_view_renderer.h"

#include <algorithm>

namespace lens {

// The map of another row, and its byte offsets once asked for, are made in the memory of the
// last ones: a slider drag builds a map every frame.
const SourceOffsetMap& LensViewRenderer::MapOf(const TLensRow& row) {
    if (!kept_) {
        kept_.emplace(KeptMap{row, SourceOffsetMap(), std::nullopt, {}});
        BuildSourceOffsetMap(row, kept_->map, instructions_, bands_);
    } else if (kept_->row != row) {
        kept_->row = row;
        BuildSourceOffsetMap(row, kept_->map, instructions_, bands_);
        SpareByteOffsets();
    }
    return kept_->map;
}

void LensViewRenderer::SpareByteOffsets() {
    std::optional<ByteOffsets>& offsets = kept_->byteOffsets;
    if (offsets) kept_->spare = std::move(offsets->offsets);
    offsets.reset();
}

const ByteOffsets* LensViewRenderer::ByteOffsetsOf(const SourcePixels& source) {
    std::optional<ByteOffsets>& offsets = kept_->byteOffsets;
    if (!offsets || !offsets->Fits(source)) {
        SpareByteOffsets();
        offsets = MakeByteOffsets(kept_->map, source.bytesPerLine, BytesPerPixel(source.format),
                                  std::move(kept_->spare), instructions_, bands_);
    }
    return offsets ? &*offsets : nullptr;
}

// A new row's map, its byte offsets and the view are made a band of rows at a time, each band
// on its thread while its rows are in the cache: one hand-over a frame.
void LensViewRenderer::RenderNewRowInBands(const SourcePixels& source, const TLensRow& row,
                                           std::int32_t lensX, std::int32_t lensY,
                                           ResultPixels result) {
    if (!kept_)
        kept_.emplace(KeptMap{row, SourceOffsetMap(), std::nullopt, {}});
    else
        kept_->row = row;
    SpareByteOffsets();
    std::optional<ByteOffsets>& offsets = kept_->byteOffsets;
    offsets = UnfilledByteOffsets(source.bytesPerLine, BytesPerPixel(source.format),
                                  std::move(kept_->spare));
    const SourceOffsetMap& map = kept_->map;
    BuildSourceOffsetMap(row, kept_->map, instructions_, bands_, [&](int yBegin, int yEnd) {
        if (offsets) FillByteOffsetRows(map, *offsets, yBegin, yEnd, instructions_);
        GatherLensViewRows(map, source, lensX, lensY, result, offsets ? &*offsets : nullptr,
                           instructions_, yBegin, yEnd);
    });
    if (map.complete()) return;
    SpareByteOffsets();
    RenderLensViewLiteral(source, row, lensX, lensY, result);
}

void LensViewRenderer::Render(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                              std::int32_t lensY, ResultPixels result, const RowDone& rowDone) {
    if (bands_ && !rowDone && !KeepsMapOf(row))
        return RenderNewRowInBands(source, row, lensX, lensY, result);
    const SourceOffsetMap& map = MapOf(row);
    if (map.complete())
        GatherLensView(map, source, lensX, lensY, result, rowDone, ByteOffsetsOf(source),
                       instructions_, bands_);
    else
        RenderLensViewLiteral(source, row, lensX, lensY, result, rowDone);
}

void RenderLensViewLiteral(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                           std::int32_t lensY, ResultPixels result, const RowDone& rowDone) {
    for (int y = 1; y < kViewSize; ++y) {
        std::uint32_t* out = result.row(y);
        for (int x = 1; x < kViewSize; ++x) {
            const PixelPoint p = ViewSourcePoint(x, y, row, lensX, lensY);
            out[x] = ColourAt(source, p.x, p.y);
        }
        if (rowDone) rowDone(y);
    }
}

}  // namespace lens
