#pragma once
// A picture as the program's views hold it: what kind of file it came from, and its pixels.

#include <QImage>

namespace pictures {

enum class PictureKind { None, Bitmap, Icon, Metafile, Jpeg };

struct Picture {
    PictureKind kind = PictureKind::None;
    // The pixels.  A bitmap keeps its own layout where the renderer reads it directly:
    // Format_Indexed8 with its palette as colour table (1, 4 and 8 bits per pixel),
    // Format_RGB888 (24 bits), Format_RGB32 (16 and 32 bits).  An empty bitmap file gives
    // kind Bitmap with a null image.  Other kinds hold an image for display only.
    QImage image;

    bool isBitmap() const { return kind == PictureKind::Bitmap; }
    bool isEmpty() const { return kind == PictureKind::None; }
};

}  // namespace pictures
