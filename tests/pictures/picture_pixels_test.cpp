// The program's pictures as the renderer reads and writes them.

#include "pictures/picture_pixels.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "lens/lens_view_renderer.h"
#include "test_support.h"

namespace {

// Every pixel is set in RGB32 and only then converted, so each format holds the same colours: red
// is x mod 256, green y mod 256, blue (x + y) mod 256; pixel (300, 10), for example, is (44, 10,
// 54).
QImage Gradient(QImage::Format format, int width = 600, int height = 600) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image.convertToFormat(format);
}

// Renders with Carried()[focalIndex] at the lens position straight into the caller's result, so a
// render that throws leaves in result whatever was there before.
void Render(const pictures::Picture& picture, int focalIndex, int lensX, int lensY,
            QImage& result) {
    const pictures::SourceImagePixels pixels(picture);
    lens::LensViewRenderer().Render(pixels.pixels(), Carried()[focalIndex], lensX, lensY,
                                    pictures::ResultPixelsOf(result));
}

// Starts from a fresh NewResultBitmap, so results of separate calls can be compared pixel for
// pixel.
QImage Rendered(const pictures::Picture& picture, int focalIndex, int lensX, int lensY) {
    QImage result = pictures::NewResultBitmap();
    Render(picture, focalIndex, lensX, lensY, result);
    return result;
}

pictures::Picture Bitmap(const QImage& image) { return {pictures::PictureKind::Bitmap, image}; }

// Each kind other than Bitmap must throw this message, and the result must still equal a fresh
// NewResultBitmap, which shows the check comes before any pixel is written.
TEST(SourceImagePixels, TakesOnlyBitmapsAndWritesNothingOtherwise) {
    using pictures::PictureKind;
    for (PictureKind kind :
         {PictureKind::None, PictureKind::Icon, PictureKind::Metafile, PictureKind::Jpeg}) {
        QImage result = pictures::NewResultBitmap();
        EXPECT_EQ(MessageOf<base::Error>([&] {
                      Render({kind, Gradient(QImage::Format_RGB32)}, 6, 300, 300, result);
                  }),
                  "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält");
        EXPECT_EQ(result, pictures::NewResultBitmap());
    }
}

// Each format is a conversion of the same RGB32 gradient, so each must render exactly like the
// RGB32 reference; the streamed format names the failing one.
TEST(SourceImagePixels, ReadsEveryPixelFormatAsItsColours) {
    const QImage reference = Rendered(Bitmap(Gradient(QImage::Format_RGB32)), 6, 300, 300);
    for (QImage::Format format :
         {QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGBX8888, QImage::Format_BGR888})
        EXPECT_EQ(Rendered(Bitmap(Gradient(format)), 6, 300, 300), reference) << format;
}

TEST(SourceImagePixels, ReadsPaletteBitmapsThroughTheirPalette) {
    QImage indexed(600, 600, QImage::Format_Indexed8);
    // The third entry has alpha 0, yet the expected colour below is opaque green, so the palette's
    // alpha is not used.
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgba(0, 200, 0, 0)});
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)  // index 3 lies beyond the colour table
            indexed.scanLine(y)[x] = static_cast<uchar>((x / 100 + y / 100) % 4);
    const QImage result = Rendered(Bitmap(indexed), 7, 300, 300);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 200, 0), qRgb(0, 0, 0)};
    QImage asRgb32(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) asRgb32.setPixel(x, y, colours[(x / 100 + y / 100) % 4]);
    // The palette picture must render exactly like an RGB32 picture painted with the colours the
    // palette stands for.
    EXPECT_EQ(result, Rendered(Bitmap(asRgb32), 7, 300, 300));
}

// With no source pixels the view comes out black, while row 0 and column 0 come out white.
TEST(SourceImagePixels, AnEmptyBitmapGivesABlackView) {
    const QImage result = Rendered(Bitmap(QImage()), 6, 300, 300);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(result.pixel(x, y), x == 0 || y == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
}

// Only x ≥ 1 and y ≥ 1 are written: colours put into row 0 and column 0 beforehand survive, and
// (0, 0) stays white as NewResultBitmap made it.
TEST(SourceImagePixels, KeepsWhatTheResultHeldInRowAndColumnZero) {
    QImage result = pictures::NewResultBitmap();
    result.setPixel(0, 10, qRgb(1, 2, 3));
    result.setPixel(10, 0, qRgb(4, 5, 6));
    Render(Bitmap(Gradient(QImage::Format_RGB888)), 6, 300, 300, result);
    EXPECT_EQ(result.pixel(0, 10), qRgb(1, 2, 3));
    EXPECT_EQ(result.pixel(10, 0), qRgb(4, 5, 6));
    EXPECT_EQ(result.pixel(0, 0), qRgb(255, 255, 255));
}

// Both a width one short and the right size in another format must throw std::invalid_argument.
TEST(ResultPixelsOf, TakesOnly600By600Rgb32) {
    QImage small(599, 600, QImage::Format_RGB32);
    QImage otherFormat(600, 600, QImage::Format_ARGB32);
    EXPECT_THROW(pictures::ResultPixelsOf(small), std::invalid_argument);
    EXPECT_THROW(pictures::ResultPixelsOf(otherFormat), std::invalid_argument);
}

}  // namespace
