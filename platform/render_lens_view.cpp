/*
 * Adapts Qt images to the lens renderer. SourceImagePixels keeps the source in a format the
 * renderer reads, together with a 256-entry palette, and builds a SourcePixels view over both.
 * ResultPixelsOf checks the result image and exposes its RGB32 rows. platform::RenderLensView
 * first checks that the picture is a bitmap, then passes both views to the global
 * ::RenderLensView.
 */
#include "platform/render_lens_view.h"

#include <stdexcept>

#include "platform/errors.h"

namespace platform {

namespace {

QImage ReadableImage(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Indexed8:
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
            return image;
        default:
            return image.convertToFormat(QImage::Format_RGB32);
    }
}

// This is only called on image_ after ReadableImage, so the default branch only ever sees RGB32.
SourceFormat FormatOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Indexed8:
            return SourceFormat::Indexed8;
        case QImage::Format_RGB888:
            return SourceFormat::Rgb888;
        default:
            return SourceFormat::Rgb32;
    }
}

}  // namespace

// image_ is declared first, so it is converted before pixels_ is built. pixels_ points into
// image_'s bits and into palette_, which is why copying is deleted: a copy would still point into
// the original.
SourceImagePixels::SourceImagePixels(const QImage& image) : image_(ReadableImage(image)) {
    palette_.fill(kBlackPixel);
    const QList<QRgb> colours = image_.colorTable();
    // Entries beyond 256 are dropped. For RGB888 or RGB32 images the table is empty, so the
    // palette stays all kBlackPixel.
    for (qsizetype i = 0; i < colours.size() && i < qsizetype(palette_.size()); ++i)
        palette_[i] = colours[i];
    // The row stride comes from bytesPerLine because Qt pads each scanline to 32 bits. For
    // example, an RGB888 image 601 pixels wide has 1803 bytes of pixels but 1804 bytes a row.
    pixels_ = {image_.constBits(),    image_.width(),   image_.height(),
               image_.bytesPerLine(), FormatOf(image_), palette_.data()};
}

QImage NewResultBitmap() {
    QImage result(kViewSize, kViewSize, QImage::Format_RGB32);
    result.fill(Qt::white);
    return result;
}

ResultPixels ResultPixelsOf(QImage& result) {
    if (result.format() != QImage::Format_RGB32 || result.width() != kViewSize ||
        result.height() != kViewSize)
        throw std::invalid_argument("the result picture must be a 600 x 600 RGB32 image");
    // The non-const bits() detaches, so the renderer writes into result's own pixel data rather
    // than into data it shares. For 600 RGB32 pixels a row is 2400 bytes.
    return {reinterpret_cast<std::uint32_t*>(result.bits()), result.bytesPerLine()};
}

void RenderLensView(const Picture& source, const TLensTable& table, int focalIndex,
                    std::int32_t lensX, std::int32_t lensY, QImage& result,
                    const RowDone& rowDone) {
    // Checked before any pixels are read or written, so result stays as it was.
    if (!source.isBitmap())
        throw Error("Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält");
    const SourceImagePixels pixels(source.image);
    ::RenderLensView(pixels.pixels(), table, focalIndex, lensX, lensY, ResultPixelsOf(result),
                     rowDone);
}

}  // namespace platform
