#pragma once
// The view through the lens as a gather through a source offset map.

#include <cstdint>

#include "lens/pixels.h"
#include "lens/source_offset_map.h"

namespace lens {

// Writes the view through the lens into result: each drawn output pixel gets the colour of the
// source pixel at (lensX, lensY) + its offset in map, black where that lies outside the source.
// Output rows and columns run from 1 to 599 (row and column 600 lie outside the picture and row
// and column 0 are never written); nothing is cleared.  Rows are done top to bottom.  map must
// be complete().
void GatherLensView(const SourceOffsetMap& map, const SourcePixels& source, std::int32_t lensX,
                    std::int32_t lensY, ResultPixels result, const RowDone& rowDone = {});

}  // namespace lens
