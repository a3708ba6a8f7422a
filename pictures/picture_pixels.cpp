/*
 * Turns bitmap pictures into the renderer's source and result pixel views. A SourceImagePixels
 * holds the image in a readable format and a 256-entry palette, and its pixels_ points into both,
 * so the object must outlive any view of it; SourcePictureOf keeps it alive through a shared
 * pointer.
 */
#include "pictures/picture_pixels.h"

#include <memory>
#include <stdexcept>

#include "base/errors.h"

namespace pictures {

namespace {

// Any other format, such as ARGB32 from a toolkit reader, is converted to RGB32, so only the three
// layouts FormatOf names reach the renderer.
QImage ReadableImage(const Picture& picture) {
    if (!picture.isBitmap())
        throw base::Error(GERMAN_TEXT(
            "platform", "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält"));
    switch (picture.image.format()) {
        case QImage::Format_Indexed8:
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
            return picture.image;
        default:
            return picture.image.convertToFormat(QImage::Format_RGB32);
    }
}

lens::SourceFormat FormatOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Indexed8:
            return lens::SourceFormat::Indexed8;
        case QImage::Format_RGB888:
            return lens::SourceFormat::Rgb888;
        default:
            // Rgb32 is the only remaining case, because ReadableImage converts every other format.
            return lens::SourceFormat::Rgb32;
    }
}

}  // namespace

SourceImagePixels::SourceImagePixels(const Picture& picture) : image_(ReadableImage(picture)) {
    // Entries past the colour table stay black; RGB images have no table, so their palette is all
    // black.
    palette_.fill(lens::kBlackPixel);
    const QList<QRgb> colours = image_.colorTable();
    for (qsizetype i = 0; i < colours.size() && i < qsizetype(palette_.size()); ++i)
        palette_[i] = colours[i];
    pixels_ = {image_.constBits(),    image_.width(),   image_.height(),
               image_.bytesPerLine(), FormatOf(image_), palette_.data()};
}

lens::SourcePicture SourcePictureOf(const Picture& picture) {
    auto pixels = std::make_shared<const SourceImagePixels>(picture);
    return {pixels->pixels(), pixels, static_cast<std::uint64_t>(picture.image.cacheKey())};
}

QImage NewResultBitmap() {
    QImage result(lens::kViewSize, lens::kViewSize, QImage::Format_RGB32);
    result.fill(Qt::white);
    return result;
}

// The format and size are checked before the raw pointer is handed out, because the renderer
// writes 600 rows of RGB32 pixels through it.
lens::ResultPixels ResultPixelsOf(QImage& result) {
    if (result.format() != QImage::Format_RGB32 || result.width() != lens::kViewSize ||
        result.height() != lens::kViewSize)
        throw std::invalid_argument("the result picture must be a 600 x 600 RGB32 image");
    return {reinterpret_cast<std::uint32_t*>(result.bits()), result.bytesPerLine()};
}

}  // namespace pictures
