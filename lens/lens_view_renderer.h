#pragma once
// The renderer: the 600 x 600 view through the lens of a source picture.

#include <cstdint>
#include <optional>
#include <vector>

#include "lens/gather.h"
#include "lens/lens_table.h"
#include "lens/pixels.h"
#include "lens/row_bands.h"
#include "lens/source_offset_map.h"

namespace lens {

// Renders views through the lens of any table row.  It keeps the source offset map of the row
// it used last, and that map's byte offsets in the last source layout, so that views of the same
// row are a gather only; a map of another row takes a few milliseconds.  Not to be shared
// between threads.
class LensViewRenderer {
public:
    // The gather uses at most the given vector instructions; with bands (which must outlive
    // the renderer) maps, byte offsets and views are made on two threads.
    explicit LensViewRenderer(Instructions instructions = AvailableInstructions(),
                              RowBands* bands = nullptr)
        : instructions_(instructions), bands_(bands) {}

    // Writes the view through the lens of row into result, as GatherLensView describes, with the
    // lens centre at (lensX, lensY).  The pixels are those of RenderLensViewLiteral.
    void Render(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

    // The map of row: the kept one if it is row's, else built and kept instead.
    const SourceOffsetMap& MapOf(const TLensRow& row);
    // Whether the kept map is row's.
    bool KeepsMapOf(const TLensRow& row) const { return kept_ && kept_->row == row; }

private:
    Instructions instructions_;
    RowBands* bands_;

    struct KeptMap {
        TLensRow row;
        SourceOffsetMap map;
        std::optional<ByteOffsets> byteOffsets;  // in the layout they name, once asked for
        std::vector<std::int32_t> spare;         // the memory of byte offsets no longer used
    };
    std::optional<KeptMap> kept_;

    // The byte offsets of the kept map in the layout of source; none where they do not fit.
    const ByteOffsets* ByteOffsetsOf(const SourcePixels& source);
    // Drops the kept byte offsets, keeping their memory.
    void SpareByteOffsets();
    void RenderNewRowInBands(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                             std::int32_t lensY, ResultPixels result);
};

// The same view with ViewSourcePoint at every pixel: the reference, and much slower.
void RenderLensViewLiteral(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                           std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

}  // namespace lens
