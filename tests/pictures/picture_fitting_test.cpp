// Any picture fitted into 600 x 600 as the lens's source: the scaling, the centring, the white
// around it, and the files it is read from.

#include "pictures/picture_fitting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "base/errors.h"
#include "pictures/picture_loader.h"
#include "rle_bitmap.h"
#include "test_support.h"

namespace {

using pictures::FitIntoSquare;
using pictures::PictureKind;

// These are opaque colours as QImage::pixel returns them, with alpha in the top byte.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// Left half blue, right half red, so that a turned or mirrored picture shows.
QImage Halves(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? kBlue : kRed);
    return image;
}

// A picture whose every pixel differs from its neighbours: any resampling changes it.
QImage Noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    return image;
}

// The rectangle of the fitted picture that is not plain white.
QRect CoveredArea(const QImage& image) {
    // Starting from a null rectangle, each non-white pixel is joined in, giving the smallest
    // rectangle around them all.
    QRect covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) covered |= QRect(x, y, 1, 1);
    return covered;
}

struct FitCase {
    QSize size;
    QRect area;  // where the picture lies in the 600 x 600 square
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.size.width() << " x " << c.size.height();
}

class FitTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitTable, KeepsTheAspectRatioCentredOnWhite) {
    const QImage fitted = FitIntoSquare(Halves(GetParam().size));
    ASSERT_EQ(fitted.size(), QSize(600, 600));
    EXPECT_EQ(fitted.format(), QImage::Format_RGB32);
    const QRect area = GetParam().area;
    EXPECT_EQ(CoveredArea(fitted), area);
    // Away from the seam between them, the halves keep their colours and sides, to the edges.
    const int quarter = area.width() / 4;
    EXPECT_EQ(fitted.pixel(area.left(), area.center().y()), kBlue);
    EXPECT_EQ(fitted.pixel(area.left() + quarter, area.top()), kBlue);
    EXPECT_EQ(fitted.pixel(area.right() - quarter, area.bottom()), kRed);
    EXPECT_EQ(fitted.pixel(area.right(), area.center().y()), kRed);
}

// The longer side becomes 600 and the shorter one keeps the ratio. 800 × 600 scales by 0.75 to 600
// × 450 at y (600 − 450) / 2 = 75. 300 × 900 scales by 2/3 to 200 × 600 at x 200. 40 × 30 is
// enlarged to 600 × 450. 4000 × 20 becomes 600 × 3 with its top at 298.5, rounded down to 298.
INSTANTIATE_TEST_SUITE_P(Fitting, FitTable,
                         testing::Values(FitCase{{800, 600}, {0, 75, 600, 450}},
                                         FitCase{{300, 900}, {200, 0, 200, 600}},
                                         FitCase{{4000, 3000}, {0, 75, 600, 450}},
                                         FitCase{{40, 30}, {0, 75, 600, 450}},
                                         FitCase{{1200, 1200}, {0, 0, 600, 600}},
                                         FitCase{{4000, 20}, {0, 298, 600, 3}}));

TEST(Fitting, TakesA600By600PictureWithoutResampling) {
    const QImage picture = Noise({600, 600});
    // Exact equality at 600 × 600 shows that nothing was resampled. An RGB888 copy of the same
    // pixels must also come out equal to the original.
    EXPECT_EQ(FitIntoSquare(picture), picture);
    EXPECT_EQ(FitIntoSquare(picture.convertToFormat(QImage::Format_RGB888)), picture);
}

TEST(Fitting, LaysTransparencyOverWhite) {
    QImage picture(600, 300, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 300; x < 600; ++x)
        for (int y = 0; y < 300; ++y) picture.setPixel(x, y, qRgba(0, 0, 0, 128));
    // The 600 × 300 picture keeps its size and lies at rows 150 to 449.
    const QImage fitted = FitIntoSquare(picture);
    EXPECT_EQ(fitted.pixel(100, 300), kWhite);
    // Black at alpha 128 over white gives 255 × (255 − 128) / 255 = 127, grey, with one step
    // allowed for rounding. The fully transparent left half turns plain white.
    const QRgb half = fitted.pixel(450, 300);
    EXPECT_NEAR(qRed(half), 127, 1);
    EXPECT_EQ(qRed(half), qGreen(half));
    EXPECT_EQ(qRed(half), qBlue(half));
    EXPECT_EQ(fitted.pixel(450, 100), kWhite);  // above the picture
}

class OpenFitted : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Each test gets its own temporary folder, which QTemporaryDir removes with the fixture.
    QTemporaryDir dir_;
};

// A 600 x 600 bitmap file is what "Bild laden" makes of it, pixel for pixel, its layout kept.
TEST_F(OpenFitted, TakesA600By600BitmapFileAsItIs) {
    // An indexed copy checks that a palette bitmap keeps its format, not only its pixels. The
    // second file has an upper-case extension.
    QImage indexed = Noise({600, 600}).convertToFormat(QImage::Format_Indexed8);
    for (const auto& [name, image] :
         {std::pair{"bunt.bmp", Noise({600, 600})}, std::pair{"palette.BMP", indexed}}) {
        SCOPED_TRACE(name);
        const QString path = Path(name);
        ASSERT_TRUE(image.save(path, "BMP"));
        const pictures::FittedPicture opened = pictures::OpenFittedPicture(path);
        const pictures::Picture loaded = pictures::LoadPicture(path);
        EXPECT_EQ(opened.picture.kind, PictureKind::Bitmap);
        EXPECT_EQ(opened.picture.image.format(), loaded.image.format());
        EXPECT_EQ(opened.picture.image, loaded.image);
        // A picture already 600 × 600 needs no fitting, so it comes back as LoadPicture gives it,
        // with resized false.
        EXPECT_FALSE(opened.resized);
    }
}

// Too large to decode whole at four bytes a pixel, a bitmap is made smaller as it is decoded:
// bands of colour come out as they are, each in its place.
TEST_F(OpenFitted, FitsABitmapTooLargeToHoldWholeWhileDecodingIt) {
    const std::vector<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0)};
    QFile file(Path("breit.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // At four bytes a pixel, 24000 × 1000 would take 96 000 000 bytes. The checks below expect
    // three equal bands across the width, 8000 source columns each, which become 200 fitted
    // columns each.
    file.write(QByteArray::fromStdString(RleBandsBitmap(24000, 1000, palette, 3)));
    file.close();
    const pictures::FittedPicture opened = pictures::OpenFittedPicture(Path("breit.bmp"));
    EXPECT_EQ(opened.originalSize, QSize(24000, 1000));
    EXPECT_TRUE(opened.resized);
    const QImage& fitted = opened.picture.image;
    // The scale is 600 / 24000 = 0.025, so the 1000 rows become 25, with their top at (600 − 25) /
    // 2 = 287.5, rounded down to 287.
    ASSERT_EQ(fitted.size(), QSize(600, 600));
    // 600 x 25 in the middle: rows 287 .. 311.
    for (const auto& [x, colour] :
         {std::pair{100, palette[0]}, {300, palette[1]}, {500, palette[2]}}) {
        EXPECT_EQ(fitted.pixel(x, 290), colour) << x;
        EXPECT_EQ(fitted.pixel(x, 310), colour) << x;
    }
    // Rows 286 and 312, just outside the band, must be white margin.
    EXPECT_EQ(fitted.pixel(300, 286), qRgb(255, 255, 255));
    EXPECT_EQ(fitted.pixel(300, 312), qRgb(255, 255, 255));
}

struct FileCase {
    const char* fileName;
    const char* format;  // Qt's writer
    QSize size;
    bool resized;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.fileName; }

class OpenFittedFile : public OpenFitted, public testing::WithParamInterface<FileCase> {};

TEST_P(OpenFittedFile, GivesAFittedBitmap) {
    const FileCase& c = GetParam();
    const QString path = Path(c.fileName);
    // Halves gives a known non-white centre, so a white corner can only be margin.
    ASSERT_TRUE(Halves(c.size).save(path, c.format)) << c.format;
    const pictures::FittedPicture opened = pictures::OpenFittedPicture(path);
    EXPECT_EQ(opened.picture.kind, PictureKind::Bitmap);
    EXPECT_EQ(opened.originalSize, c.size);
    EXPECT_EQ(opened.resized, c.resized);
    ASSERT_EQ(opened.picture.image.size(), QSize(600, 600));
    // Only a picture that is not square leaves white at the corner; a square one fills the square,
    // and its corner is blue.
    EXPECT_EQ(opened.picture.image.pixel(0, 0) == kWhite, c.size.width() != c.size.height());
    EXPECT_NE(opened.picture.image.pixel(300, 300), kWhite);
}

// The smallest GIF there is: one transparent pixel.  Qt reads GIF but does not write it.
TEST_F(OpenFitted, ReadsAGifWithTransparencyOverWhite) {
    const char gif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00"
        "\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
    const QString path = Path("punkt.gif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writing sizeof gif − 1 bytes leaves out the terminating null of the string literal.
    file.write(gif, sizeof gif - 1);
    file.close();
    const pictures::FittedPicture opened = pictures::OpenFittedPicture(path);
    EXPECT_EQ(opened.originalSize, QSize(1, 1));
    // A 1 × 1 picture is enlarged, so resized is true, and its transparent pixel laid over white
    // makes the whole square white.
    EXPECT_TRUE(opened.resized);
    QImage white(600, 600, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(opened.picture.image, white);
}

// resized is false only for the 600 × 600 PNG. Every case comes back as PictureKind::Bitmap,
// whatever format it was read from.
INSTANTIATE_TEST_SUITE_P(Files, OpenFittedFile,
                         testing::Values(FileCase{"breit.bmp", "BMP", {800, 600}, true},
                                         FileCase{"foto.png", "PNG", {800, 600}, true},
                                         FileCase{"foto.JPG", "JPEG", {300, 900}, true},
                                         FileCase{"foto.webp", "WEBP", {800, 600}, true},
                                         FileCase{"foto.tiff", "TIFF", {800, 600}, true},
                                         FileCase{"quadrat.png", "PNG", {600, 600}, false},
                                         // Read by what the file holds, whatever its name says.
                                         FileCase{"eigentlich-png.gif", "PNG", {800, 600}, true},
                                         FileCase{"ohne-endung", "PNG", {800, 600}, true}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in test names,
                             // so every other character of the file name becomes an underscore.
                             std::string name = info.param.fileName;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

struct FailureCase {
    const char* fileName;
    std::function<void(const QString& path)> put;
    // Only the first %1 is replaced, by GivesItsMessage.
    std::string message;  // %1 stands for the full path
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.fileName; }

void Garbage(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 100 bytes of 0x55 match no picture format. The file is closed when the QFile goes out of
    // scope, and the ASSERT returns only from this function.
    file.write(QByteArray(100, 0x55));
}

class OpenFittedFailure : public OpenFitted, public testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFittedFailure, GivesItsMessage) {
    const FailureCase& c = GetParam();
    const QString path = Path(c.fileName);
    // A case without put leaves nothing at the path, for the missing-file message.
    if (c.put) c.put(path);
    std::string message = c.message;
    if (const auto at = message.find("%1"); at != std::string::npos)
        message.replace(at, 2, path.toStdString());
    EXPECT_EQ(MessageOf<base::Error>([&] { pictures::OpenFittedPicture(path); }), message);
}

// Broken content is reported under the format the extension names. An unknown extension is shown
// as typed, with its case kept.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFittedFailure,
    testing::Values(
        FailureCase{"fehlt.png", nullptr,
                    "Datei %1 kann nicht geöffnet werden. Das System kann die angegebene Datei "
                    "nicht finden"},
        FailureCase{"kaputt.png", Garbage, "PNG-Bild ist ungültig"},
        FailureCase{"kaputt.jpeg", Garbage, "JPEG-Bild ist ungültig"},
        FailureCase{"kaputt.tif", Garbage, "TIFF-Bild ist ungültig"},
        FailureCase{"kaputt.bmp", Garbage, "Bitmap ist ungültig"},
        FailureCase{"notiz.Txt", Garbage, "Unbekannte Bilddateierweiterung (.Txt)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FittablePatterns, NameWhatTheProgramAndTheToolkitRead) {
    QStringList patterns = pictures::FittablePicturePatterns();
    for (const char* pattern : {"*.bmp", "*.emf", "*.wmf", "*.png", "*.jpg", "*.jpeg", "*.gif",
                                "*.webp", "*.tif", "*.tiff"})
        EXPECT_TRUE(patterns.contains(QString::fromLatin1(pattern))) << pattern;
    // removeDuplicates returns how many entries it dropped, so 0 means each pattern appears only
    // once.
    EXPECT_EQ(patterns.removeDuplicates(), 0);
}

}  // namespace
