#pragma once
// The program's own reader of Windows metafiles: WMF (with or without the placeable header)
// and EMF.  It draws the common records (pens, brushes, lines, rectangles, rounded
// rectangles, ellipses, polylines, polygons, poly-polygons, window and viewport settings) with
// QPainter onto a transparent picture at the metafile's natural size:
//   - a placeable WMF: its bounding box at its units per inch, shown at 96 pixels per inch;
//   - a WMF without it: its window extent in logical units as pixels (or, without one, the
//     bounds of what it draws);
//   - an EMF: its bounds rectangle, in the pixels of the device it was recorded on.
// Text, bitmaps, clipping and regions are left out.  Which format a file holds is read from
// its content.  A damaged file throws base::Error with a German message.
//
// Shapes are painted as their records are read, never kept.  What a file may cost is bounded:
// its shapes together hold at most kMaxMetafilePoints points, and the raster engine's estimated
// work for them (pixel rows crossed by the edges of fills, pixels along strokes, more for wide
// and dashed pens) is at most kMaxMetafileRasterWork; a file beyond either is refused.

#include <QImage>
#include <cstdint>

#include "pictures/byte_reader.h"

namespace pictures {

inline constexpr int kMaxMetafileSide = 4096;
inline constexpr std::uint64_t kMaxMetafilePoints = 300'000;
inline constexpr std::uint64_t kMaxMetafileRasterWork = 4'000'000;

// What drawing a metafile took, counted as work rather than time: the points of the shapes
// taken, the estimated raster work of the shapes painted, and the words of the WMF object table
// read to find free slots.  A WMF without placeable header is read twice (the first time to
// find its frame); the counts cover both readings.
struct MetafileWork {
    std::uint64_t points = 0;
    std::uint64_t rasterWork = 0;
    std::uint64_t objectSlotsScanned = 0;
};

// Draws a whole .wmf or .emf file held in memory.  Pictures wider or higher than maxSide
// pixels are refused.  work, if given, receives what the drawing took, also when it throws.
QImage DrawMetafile(Bytes file, int maxSide = kMaxMetafileSide, MetafileWork* work = nullptr);

}  // namespace pictures
