#pragma once
// The renderer: the 600 x 600 view through the lens of a source picture.

#include <cstdint>
#include <list>
#include <optional>

#include "lens/gather.h"
#include "lens/lens_table.h"
#include "lens/pixels.h"
#include "lens/source_offset_map.h"

namespace lens {

// Renders views through the lens of any table row.  It keeps the source offset maps of the
// rows it used last, and the byte offsets of the last map in the last source layout, so that
// views of the same row are a gather only.  Not to be shared between threads.
class LensViewRenderer {
public:
    // How many maps are kept: the focal settings a user moves between.
    static constexpr std::size_t kKeptMaps = 3;

    // The gather uses at most the given vector instructions.
    explicit LensViewRenderer(Instructions instructions = AvailableInstructions())
        : instructions_(instructions) {}

    // Writes the view through the lens of row into result, as GatherLensView describes, with the
    // lens centre at (lensX, lensY).  The pixels are those of RenderLensViewLiteral.
    void Render(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

    // The map of row, built on first use.
    const SourceOffsetMap& MapOf(const TLensRow& row);

    std::size_t keptMaps() const { return maps_.size(); }

private:
    Instructions instructions_;

    struct KeptMap {
        TLensRow row;
        SourceOffsetMap map;
    };
    std::list<KeptMap> maps_;  // the most recently used first

    // The byte offsets of *byteOffsetsMap_ (one of maps_) in the layout they name.
    const SourceOffsetMap* byteOffsetsMap_ = nullptr;
    std::optional<ByteOffsets> byteOffsets_;

    const ByteOffsets* ByteOffsetsOf(const SourceOffsetMap& map, const SourcePixels& source);
};

// The same view with LiteralSourcePoint at every pixel: the reference, and much slower.
void RenderLensViewLiteral(const SourcePixels& source, const TLensRow& row, std::int32_t lensX,
                           std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

}  // namespace lens
