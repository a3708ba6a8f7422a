#pragma once
// Views through the lens of a picture, rendered by the test itself into a new, white result:
// by a renderer of its own, and by the per-pixel arithmetic.

#include <QImage>

#include "lens/lens_view_renderer.h"
#include "pictures/picture.h"
#include "pictures/picture_pixels.h"

inline QImage RenderedView(const pictures::Picture& source, const lens::TLensRow& row, int lensX,
                           int lensY) {
    QImage result = pictures::NewResultBitmap();
    const pictures::SourceImagePixels pixels(source);
    lens::LensViewRenderer().Render(pixels.pixels(), row, lensX, lensY,
                                    pictures::ResultPixelsOf(result));
    return result;
}

inline QImage LiteralView(const pictures::Picture& source, const lens::TLensRow& row, int lensX,
                          int lensY) {
    QImage result = pictures::NewResultBitmap();
    const pictures::SourceImagePixels pixels(source);
    lens::RenderLensViewLiteral(pixels.pixels(), row, lensX, lensY,
                                pictures::ResultPixelsOf(result));
    return result;
}

inline pictures::Picture AsBitmap(const QImage& image) {
    return {pictures::PictureKind::Bitmap, image};
}

// The red channel of red, the green of green and the blue of blue.
inline QImage ChannelsOf(const QImage& red, const QImage& green, const QImage& blue) {
    QImage result = pictures::NewResultBitmap();
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            result.setPixel(
                x, y,
                qRgb(qRed(red.pixel(x, y)), qGreen(green.pixel(x, y)), qBlue(blue.pixel(x, y))));
    return result;
}
