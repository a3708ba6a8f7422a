/*
 * Opens a picture file and fits it into a white square of kFittedSide pixels, reporting the size
 * it had and whether fitting changed it. Bitmaps and metafiles go through LoadPictureFile. Every
 * other file goes through ReadByContent, whose QImageReader picks the format from the bytes rather
 * than the name. FittablePicturePatterns lists the file patterns these two routes accept.
 */
#include "platform/picture_fitting.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "base/errors.h"
#include "platform/picture_loader.h"

namespace platform {
namespace {

const QSize kFittedSize(kFittedSide, kFittedSide);

// The kinds the program reads with readers of its own, for the full bitmap format and its
// messages, and for metafiles, which the toolkit does not read.
bool HasOwnReader(const QString& suffix) {
    // Compared against the lower-cased suffix, so .BMP counts too.
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("wmf") ||
           suffix == QLatin1String("emf");
}

// The name of a kind of picture as the messages use it: "JPEG", "PNG", "TIFF".
std::string KindName(const QString& suffix) {
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
        suffix == QLatin1String("jfif"))
        return "JPEG";
    if (suffix == QLatin1String("tif")) return "TIFF";
    // Any other suffix is shown upper-cased, so png becomes PNG.
    return suffix.toUpper().toStdString();
}

QImage ReadByContent(const std::string& nativePath, const QString& path) {
    const std::vector<std::uint8_t> bytes = ReadPictureFile(nativePath);
    // fromRawData does not copy, so bytes must outlive data, buffer and reader, which all end with
    // this function.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The suffix plays no part in choosing the decoder. Auto-transform applies any orientation
    // stored in the file.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kReaderAllocationLimitMb);
    QImage image = reader.read();
    if (!image.isNull()) return image;
    const QString extension = QFileInfo(path).suffix();
    const QString suffix = extension.toLower();
    // Only the suffix decides the message. A suffix Qt can read means a broken picture of that
    // kind; any other suffix means an unknown kind, with the extension named in its original case.
    if (!suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        throw base::Error(base::Message(GERMAN_TEXT("platform", "%1-Bild ist ungültig"),
                                        {base::Literal(KindName(suffix))}));
    throw base::Error(
        base::Message(GERMAN_TEXT("platform", "Unbekannte Bilddateierweiterung (.%1)"),
                      {base::Literal(extension.toStdString())}));
}

}  // namespace

QImage FitIntoSquare(const QImage& image, int side) {
    QImage fitted(side, side, QImage::Format_RGB32);
    fitted.fill(Qt::white);
    if (image.isNull()) return fitted;
    // Scaled to fit while keeping the aspect ratio, then kept at least one pixel per side.
    // Example: 200×100 into 64 gives 64×32, drawn at (0,16); a picture so thin that its height
    // scales to 0 keeps one pixel row.
    const QSize size = image.size().scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // An image already at the fitted size is drawn as it is, without resampling.
    const QImage scaled = image.size() == size
                              ? image
                              : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&fitted);
    painter.drawImage(QPoint((side - size.width()) / 2, (side - size.height()) / 2), scaled);
    return fitted;
}

FittedPicture OpenFittedPicture(const QString& path) {
    // Converts to the native bytes of the path so both entry points share one route.
    return OpenFittedPictureFile(QFile::encodeName(path).toStdString());
}

FittedPicture OpenFittedPictureFile(const std::string& nativePath) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(nativePath));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (HasOwnReader(suffix)) {
        Picture picture = LoadPictureFile(nativePath);
        const QSize size = picture.image.size();
        // An empty bitmap file stays what it was, as the typed path loads it.
        if (picture.isBitmap() && (picture.image.isNull() || size == kFittedSize))
            return {std::move(picture), size, false};
        // Other pictures from the own readers become bitmaps fitted into the square, and the flag
        // records whether their original size differed.
        return {{PictureKind::Bitmap, FitIntoSquare(picture.image)}, size, size != kFittedSize};
    }
    const QImage image = ReadByContent(nativePath, path);
    // The size returned is the decoded image's size before fitting.
    return {{PictureKind::Bitmap, FitIntoSquare(image)}, image.size(), image.size() != kFittedSize};
}

QStringList FittablePicturePatterns() {
    QStringList patterns{QStringLiteral("*.bmp"), QStringLiteral("*.wmf"), QStringLiteral("*.emf")};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    // Sorting before removeDuplicates merges the built-in patterns and Qt's into one alphabetical
    // list, so *.bmp appears once even when Qt also reads bmp.
    patterns.sort();
    patterns.removeDuplicates();
    return patterns;
}

}  // namespace platform
