#pragma once
// The view through the lens as a gather through a source offset map.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lens/instructions.h"
#include "lens/pixels.h"
#include "lens/row_bands.h"
#include "lens/source_offset_map.h"

namespace lens {

// The byte distance of every output pixel's source point from the lens centre's pixel, for one
// map and one source layout: one load a pixel instead of an address computation.
struct ByteOffsets {
    std::ptrdiff_t bytesPerLine = 0;
    int bytesPerPixel = 0;
    std::vector<std::int32_t> offsets;  // kViewSize x kViewSize, row by row

    bool Fits(const SourcePixels& source) const;
};

// The byte offsets of a complete map in a layout; none where a distance leaves 32 bits.  They
// take the memory of storage where it is large enough.
std::optional<ByteOffsets> MakeByteOffsets(const SourceOffsetMap& map, std::ptrdiff_t bytesPerLine,
                                           int bytesPerPixel,
                                           std::vector<std::int32_t> storage = {},
                                           Instructions instructions = AvailableInstructions(),
                                           RowBands* bands = nullptr);

// Byte offsets of the given layout not yet filled, in the memory of storage; none where a
// distance may leave 32 bits.  FillByteOffsetRows fills them a band of rows at a time.
std::optional<ByteOffsets> UnfilledByteOffsets(std::ptrdiff_t bytesPerLine, int bytesPerPixel,
                                               std::vector<std::int32_t> storage);
void FillByteOffsetRows(const SourceOffsetMap& map, ByteOffsets& offsets, int yBegin, int yEnd,
                        Instructions instructions = AvailableInstructions());

// The bytes a pixel of a source format takes.
int BytesPerPixel(SourceFormat format);

// Writes the view through the lens into result: each drawn output pixel gets the colour of the
// source pixel at (lensX, lensY) + its offset in map, black where that lies outside the source.
// Output rows and columns run from 1 to 599 (row and column 600 lie outside the picture and row
// and column 0 are never written); nothing is cleared.  Rows are done top to bottom.  map must
// be complete().  byteOffsets, if given, must be those of map in the layout of source.  The
// pixels are the same with any instructions.  With bands and no rowDone, the rows are gathered on
// two threads.
void GatherLensView(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                    std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {},
                    const ByteOffsets* byteOffsets = nullptr,
                    Instructions instructions = AvailableInstructions(), RowBands* bands = nullptr);
// Rows yBegin .. yEnd - 1 of the same view (1 <= yBegin <= yEnd <= 600), whose rows of map must
// fit 16 bits.
void GatherLensViewRows(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                        std::int32_t lensY, ResultPixels result, const ByteOffsets* byteOffsets,
                        Instructions instructions, int yBegin, int yEnd);

}  // namespace lens
