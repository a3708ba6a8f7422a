#pragma once
// The renderer over the program's pictures: Qt images as source and result.

#include <QImage>
#include <array>
#include <cstdint>

#include "lens/lens_view.h"
#include "platform/picture.h"

namespace platform {

// The pixels of an image as the renderer reads them.  Indexed8, RGB888 and RGB32 images are
// read in place; any other format is first converted to RGB32.  A colour table of fewer than
// 256 colours is filled up with black.
class SourceImagePixels {
public:
    explicit SourceImagePixels(const QImage& image);
    SourceImagePixels(const SourceImagePixels&) = delete;
    SourceImagePixels& operator=(const SourceImagePixels&) = delete;

    const SourcePixels& pixels() const { return pixels_; }

private:
    QImage image_;  // keeps the pixels alive
    std::array<std::uint32_t, 256> palette_{};
    SourcePixels pixels_;
};

// A new 600 x 600 result picture in the renderer's format (RGB32), filled white.
QImage NewResultBitmap();

// The pixels of result, which must be a 600 x 600 RGB32 image; throws std::invalid_argument
// otherwise.
ResultPixels ResultPixelsOf(QImage& result);

// Renders the view through the lens of source into result (see RenderLensView in lens/).
// A picture that is not a bitmap throws platform::Error "Ein Bild kann nur geändert werden,
// wenn es ein Bitmap enthält" before anything is written.
void RenderLensView(const Picture& source, const TLensTable& table, int focalIndex,
                    std::int32_t lensX, std::int32_t lensY, QImage& result,
                    const RowDone& rowDone = {});

}  // namespace platform
