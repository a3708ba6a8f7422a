#include "pictures/picture_fitting.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "base/errors.h"
#include "pictures/area_scaling.h"
#include "pictures/bmp_decoder.h"
#include "pictures/decoding_memory.h"
#include "pictures/picture_loader.h"

namespace pictures {
namespace {

const QSize kFittedSize(kFittedSide, kFittedSide);

// A picture with more pixels than this is made smaller while it is decoded.  Held whole as
// 32-bit colours and scaled smoothly, it would cost more than four bytes a pixel at once; a
// picture of up to this many is fitted exactly as before.
constexpr qint64 kMostPixelsFittedWhole = 4096 * 4096;

bool IsTooLargeToFitWhole(QSize size) {
    return qint64{size.width()} * size.height() > kMostPixelsFittedWhole;
}

// The size a picture of size takes in the square, as FitIntoSquare gives it.
QSize FittedSize(QSize size) {
    return size.scaled(kFittedSide, kFittedSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A large bitmap file, its rows made smaller as they are decoded.
QImage FitBitmapWhileDecoding(Bytes file, QSize size) {
    AreaScaler scaler(size, FittedSize(size));
    DecodeBitmapRows(file,
                     [&](int y, std::span<const QRgb> colours) { scaler.AddRow(y, colours); });
    return scaler.Result();
}

// The kinds the program reads with readers of its own, for the full bitmap format and its
// messages, and for metafiles, which the toolkit does not read.
bool HasOwnReader(const QString& suffix) {
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("wmf") ||
           suffix == QLatin1String("emf");
}

struct ReadPicture {
    QImage image;  // made smaller already if it was too large to decode whole
    QSize originalSize;
};

ReadPicture ReadByContent(const std::string& nativePath, const QString& path) {
    const std::vector<std::uint8_t> bytes = ReadPictureFile(nativePath);
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kReaderAllocationLimitMb);
    // A reader that can make the picture smaller while it decodes it does so for a large one.
    const QSize size = reader.size();
    if (IsTooLargeToFitWhole(size) && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(FittedSize(size));
    RefuseIfTooCostlyToDecode(reader, bytes);
    QImage image = reader.read();
    if (!image.isNull()) {
        if (!reader.scaledSize().isValid()) return {image, image.size()};
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        return {image, turned ? size.transposed() : size};
    }
    const QString extension = QFileInfo(path).suffix();
    const QString suffix = extension.toLower();
    if (!suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        throw base::Error(base::Message(GERMAN_TEXT("platform", "%1-Bild ist ungültig"),
                                        {base::Literal(PictureKindName(suffix.toLatin1()))}));
    throw base::Error(
        base::Message(GERMAN_TEXT("platform", "Unbekannte Bilddateierweiterung (.%1)"),
                      {base::Literal(extension.toStdString())}));
}

}  // namespace

QImage FitIntoSquare(const QImage& image, int side) {
    QImage fitted(side, side, QImage::Format_RGB32);
    fitted.fill(Qt::white);
    if (image.isNull()) return fitted;
    const QSize size = image.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QImage scaled = image.size() == size
                              ? image
                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&fitted);
    painter.drawImage(QPoint((side - size.width()) / 2, (side - size.height()) / 2), scaled);
    return fitted;
}

FittedPicture OpenFittedPicture(const QString& path) {
    return OpenFittedPictureFile(QFile::encodeName(path).toStdString());
}

namespace {

// A file of the program's own readers; a large bitmap is fitted while it is decoded.
FittedPicture OpenOwnKind(const std::string& nativePath, const QString& suffix) {
    Picture picture;
    if (suffix == QLatin1String("bmp")) {
        const std::vector<std::uint8_t> bytes = ReadPictureFile(nativePath);
        const QSize size = BitmapSize(bytes);
        if (IsTooLargeToFitWhole(size))
            return {{PictureKind::Bitmap, FitIntoSquare(FitBitmapWhileDecoding(bytes, size))},
                    size,
                    true};
        picture = DecodePicture(PictureKind::Bitmap, bytes);
    } else {
        picture = LoadPictureFile(nativePath);
    }
    const QSize size = picture.image.size();
    // An empty bitmap file stays what it was, as the typed path loads it.
    if (picture.isBitmap() && (picture.image.isNull() || size == kFittedSize))
        return {std::move(picture), size, false};
    return {{PictureKind::Bitmap, FitIntoSquare(picture.image)}, size, size != kFittedSize};
}

}  // namespace

FittedPicture OpenFittedPictureFile(const std::string& nativePath) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(nativePath));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (HasOwnReader(suffix)) return OpenOwnKind(nativePath, suffix);
    const ReadPicture read = ReadByContent(nativePath, path);
    return {{PictureKind::Bitmap, FitIntoSquare(read.image)},
            read.originalSize,
            read.originalSize != kFittedSize};
}

QStringList FittablePicturePatterns() {
    QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.wmf"), QStringLiteral("*.emf")};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    patterns.sort();
    patterns.removeDuplicates();
    return patterns;
}

}  // namespace pictures
