#pragma once
// A source picture for the window tests.

#include <QImage>

#include "pictures/picture.h"

// A 600 x 600 bitmap with a different colour at every pixel, so that any wrong source point
// shows, in the given pixel format.
inline pictures::Picture PatternBitmap(QImage::Format format = QImage::Format_RGB32) {
    QImage image(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return {pictures::PictureKind::Bitmap, image.convertToFormat(format)};
}
