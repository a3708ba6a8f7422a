#pragma once
// The program's pictures as the renderer reads and writes them: Qt images as source and
// result.

#include <QImage>
#include <array>
#include <cstdint>

#include "lens/pixels.h"
#include "lens/view_description.h"
#include "pictures/picture.h"

namespace pictures {

// The pixels of a bitmap picture as the renderer reads them.  Indexed8, RGB888 and RGB32
// images are read in place; any other format is first converted to RGB32.  A colour table of
// fewer than 256 colours is filled up with black.
class SourceImagePixels {
public:
    // A picture that is not a bitmap throws base::Error "Ein Bild kann nur geändert werden,
    // wenn es ein Bitmap enthält".
    explicit SourceImagePixels(const Picture& picture);
    SourceImagePixels(const SourceImagePixels&) = delete;
    SourceImagePixels& operator=(const SourceImagePixels&) = delete;

    const lens::SourcePixels& pixels() const { return pixels_; }

private:
    QImage image_;  // keeps the pixels alive
    std::array<std::uint32_t, 256> palette_{};
    lens::SourcePixels pixels_;
};

// The pixels of a bitmap picture for a view description, kept alive by it and keyed by the
// image's pixels.  Throws as SourceImagePixels does.
lens::SourcePicture SourcePictureOf(const Picture& picture);

// A new 600 x 600 result picture in the renderer's format (RGB32), filled white.
QImage NewResultBitmap();

// The pixels of result, which must be a 600 x 600 RGB32 image; throws std::invalid_argument
// otherwise.
lens::ResultPixels ResultPixelsOf(QImage& result);

}  // namespace pictures
