#pragma once
// The program's own reader of Windows bitmap files (.bmp).
//
// Reads 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4 and bit fields, stored
// bottom-up or top-down, with the 12-byte OS/2 core header, the 40-byte header and the V4/V5
// headers.  The image comes out in the layout pictures::Picture describes.  Colour tables are
// padded with black to 2^bits entries, so every index in the file has a colour.
//
// 16-bit (and bit-field) channels are widened to 8 bits by repeating their bits from the top:
// 5 bits abcde become abcdeabc, 6 bits abcdef become abcdefab.  Black stays 0 and full
// intensity becomes 255.
//
// A damaged or hostile file throws base::Error with a German message; the decoder never
// allocates more than the file's own size can justify.

#include <QImage>
#include <QRgb>
#include <QSize>
#include <functional>
#include <span>

#include "pictures/byte_reader.h"

namespace pictures {

// Decodes a whole .bmp file held in memory.  An empty file gives a null image.
QImage DecodeBitmap(Bytes file);

// The size of the picture in a .bmp file, with the same checks and messages as DecodeBitmap
// (an empty file is 0 x 0).
QSize BitmapSize(Bytes file);

// Told each row of a picture once, as its colours, with the row's place from the top; the rows
// come in the order the file holds them.
using BitmapRowSink = std::function<void(int y, std::span<const QRgb> colours)>;

// Decodes a .bmp file row by row, holding no more than one row at a time: the same pixels as
// DecodeBitmap, for a picture too large to hold whole.
void DecodeBitmapRows(Bytes file, const BitmapRowSink& sink);

}  // namespace pictures
