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

#include <QImage>

#include "platform/byte_reader.h"

namespace platform {

inline constexpr int kMaxMetafileSide = 4096;

// Draws a whole .wmf or .emf file held in memory.  Pictures wider or higher than maxSide
// pixels are refused.
QImage DrawMetafile(Bytes file, int maxSide = kMaxMetafileSide);

}  // namespace platform
