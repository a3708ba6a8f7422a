// The renderer over the program's pictures.

#include "platform/render_lens_view.h"

#include <gtest/gtest.h>

#include "lens/carried_table.h"
#include "platform/errors.h"

namespace {

// The carried table is decoded once, on first use, and shared by every test.
const TLensTable& Carried() {
    static const TLensTable table = LensTableFromBytes(CarriedLensTableBytes());
    return table;
}

// The gradient is always drawn in RGB32 and only then converted, so every format holds the same
// colours; channels wrap every 256 pixels, so (300, 300) is qRgb(44, 44, 88).
QImage Gradient(QImage::Format format, int width = 600, int height = 600) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image.convertToFormat(format);
}

// Renders into a fresh result from NewResultBitmap with the carried table, so two calls with equal
// input can be compared pixel for pixel.
QImage Rendered(const platform::Picture& picture, int focalIndex, int lensX, int lensY) {
    QImage result = platform::NewResultBitmap();
    platform::RenderLensView(picture, Carried(), focalIndex, lensX, lensY, result);
    return result;
}

platform::Picture Bitmap(const QImage& image) { return {platform::PictureKind::Bitmap, image}; }

TEST(RenderLensView, RendersOnlyBitmapsAndWritesNothingOtherwise) {
    using platform::PictureKind;
    for (PictureKind kind :
         {PictureKind::None, PictureKind::Icon, PictureKind::Metafile, PictureKind::Jpeg}) {
        QImage result = platform::NewResultBitmap();
        try {
            platform::RenderLensView({kind, Gradient(QImage::Format_RGB32)}, Carried(), 6, 300, 300,
                                     result);
            ADD_FAILURE() << "no exception";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält");
        }
        // A refused render must leave the result equal to a fresh one, so nothing is written
        // before the kind is checked.
        EXPECT_EQ(result, platform::NewResultBitmap());
    }
}

// Every format must render the same as RGB32, so pixels are read as colours, not as raw bytes.
TEST(RenderLensView, ReadsEveryPixelFormatAsItsColours) {
    const QImage reference = Rendered(Bitmap(Gradient(QImage::Format_RGB32)), 6, 300, 300);
    for (QImage::Format format :
         {QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGBX8888, QImage::Format_BGR888})
        EXPECT_EQ(Rendered(Bitmap(Gradient(format)), 6, 300, 300), reference) << format;
}

TEST(RenderLensView, ReadsPaletteBitmapsThroughTheirPalette) {
    QImage indexed(600, 600, QImage::Format_Indexed8);
    // The third colour has alpha 0 yet must read as opaque green, and index 3, outside the table,
    // as black; at (250, 120) the index is (2 + 1) % 4 = 3.
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgba(0, 200, 0, 0)});
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)  // index 3 lies beyond the colour table
            indexed.scanLine(y)[x] = static_cast<uchar>((x / 100 + y / 100) % 4);
    const QImage result = Rendered(Bitmap(indexed), 7, 300, 300);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 200, 0), qRgb(0, 0, 0)};
    QImage asRgb32(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) asRgb32.setPixel(x, y, colours[(x / 100 + y / 100) % 4]);
    EXPECT_EQ(result, Rendered(Bitmap(asRgb32), 7, 300, 300));
}

// Row and column zero keep the white of a fresh result; every other pixel comes out black.
TEST(RenderLensView, AnEmptyBitmapGivesABlackView) {
    const QImage result = Rendered(Bitmap(QImage()), 6, 300, 300);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(result.pixel(x, y), x == 0 || y == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
}

// Pixels set beforehand in row and column zero survive the render, so the renderer leaves that row
// and column as they were.
TEST(RenderLensView, KeepsWhatTheResultHeldInRowAndColumnZero) {
    QImage result = platform::NewResultBitmap();
    result.setPixel(0, 10, qRgb(1, 2, 3));
    result.setPixel(10, 0, qRgb(4, 5, 6));
    platform::RenderLensView(Bitmap(Gradient(QImage::Format_RGB888)), Carried(), 6, 300, 300,
                             result);
    EXPECT_EQ(result.pixel(0, 10), qRgb(1, 2, 3));
    EXPECT_EQ(result.pixel(10, 0), qRgb(4, 5, 6));
    EXPECT_EQ(result.pixel(0, 0), qRgb(255, 255, 255));
}

// ResultPixelsOf refuses any image that is not exactly 600 by 600 in RGB32, whether one pixel
// short or in an alpha format.
TEST(ResultPixelsOf, TakesOnly600By600Rgb32) {
    QImage small(599, 600, QImage::Format_RGB32);
    QImage otherFormat(600, 600, QImage::Format_ARGB32);
    EXPECT_THROW(platform::ResultPixelsOf(small), std::invalid_argument);
    EXPECT_THROW(platform::ResultPixelsOf(otherFormat), std::invalid_argument);
}

}  // namespace
