/*
 * Turns a held QImage or a painted Drawing into the bytes of a picture file and hands them to
 * base::WriteFileAtomically. The kind comes first from PictureFileKindForPath, so a missing or
 * unknown extension throws before anything is encoded or written. Encode, or DrawSvg for .svg,
 * then builds the whole file in a QByteArray, and Write passes those bytes on under the native
 * name.
 */
#include "pictures/picture_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSvgGenerator>
#include <cstdint>
#include <span>

#include "base/errors.h"

namespace pictures {

namespace {

// JPEG is lossy; this keeps the fine lines of a view through the lens visible.
constexpr int kJpegQuality = 95;

// Saves into a QBuffer over bytes, so the encoded file exists only in memory until Write. BMP and
// JPEG are first converted to 24-bit RGB, which drops any alpha channel; PNG keeps the image's own
// format. Svg leaves encoded false and so throws like a failed encoder; the shown callers send Svg
// to DrawSvg instead.
QByteArray Encode(const QImage& image, PictureFileKind kind) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool encoded = false;
    switch (kind) {
        case PictureFileKind::Png:
            encoded = image.save(&buffer, "PNG");
            break;
        case PictureFileKind::Bmp:
            encoded = image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
            break;
        case PictureFileKind::Jpeg:
            encoded =
                image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", kJpegQuality);
            break;
        case PictureFileKind::Svg:
            break;
    }
    if (!encoded) throw base::Error(base::kStreamWriteError);
    return bytes;
}

QByteArray DrawSvg(const Drawing& drawing) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(drawing.size);
    svg.setViewBox(QRect(QPoint(0, 0), drawing.size));
    svg.setTitle(drawing.title);
    QPainter painter(&svg);
    drawing.paint(painter);
    // Ending the painter finishes the SVG document in the buffer; it has to happen before bytes is
    // returned.
    painter.end();
    return bytes;
}

QImage Raster(const Drawing& drawing) {
    QImage picture(drawing.size, QImage::Format_RGB32);
    // A Format_RGB32 image starts with undefined pixels, so it is filled white first; whatever
    // paint leaves untouched is white in the file.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawing.paint(painter);
    return picture;
}

base::NotKept Write(const QByteArray& bytes, const std::string& nativePath,
                    base::WriteProtected writeProtected) {
    // The span only views the QByteArray's storage as unsigned bytes, with Qt's signed size
    // converted.
    return base::WriteFileAtomically(
        nativePath,
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())),
        writeProtected);
}

}  // namespace

// Matches the text after the last dot, lower-cased: "Bild.tar.PNG" gives Png. svg is taken only
// with drawings true; otherwise "x.svg" reaches the unknown-extension error, which quotes the
// extension as written.
PictureFileKind PictureFileKindForPath(const QString& path, bool drawings) {
    const QString extension = QFileInfo(path).suffix();
    const QString lower = extension.toLower();
    if (lower == QLatin1String("png")) return PictureFileKind::Png;
    if (lower == QLatin1String("bmp")) return PictureFileKind::Bmp;
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return PictureFileKind::Jpeg;
    if (drawings && lower == QLatin1String("svg")) return PictureFileKind::Svg;
    // A name ending in a dot, such as "Bild.", has no suffix either; this message names the file
    // without its folder.
    if (extension.isEmpty()) {
        const base::Text missing =
            drawings ? GERMAN_TEXT("platform",
                                   "Dem Dateinamen \"%1\" fehlt die Erweiterung: Bilder werden "
                                   "als .png, .bmp, .jpg, .jpeg oder .svg gespeichert")
                     : GERMAN_TEXT("platform",
                                   "Dem Dateinamen \"%1\" fehlt die Erweiterung: Bilder werden "
                                   "als .png, .bmp, .jpg oder .jpeg gespeichert");
        throw base::Error(
            base::Message(missing, {base::Literal(QFileInfo(path).fileName().toStdString())}));
    }
    const base::Text unknown =
        drawings ? GERMAN_TEXT("platform",
                               "Unbekannte Bilddateierweiterung (.%1): Bilder werden als .png, "
                               ".bmp, .jpg, .jpeg oder .svg gespeichert")
                 : GERMAN_TEXT("platform",
                               "Unbekannte Bilddateierweiterung (.%1): Bilder werden als .png, "
                               ".bmp, .jpg oder .jpeg gespeichert");
    throw base::Error(base::Message(unknown, {base::Literal(extension.toStdString())}));
}

base::NotKept SavePicture(const QImage& image, const std::string& nativePath,
                          base::WriteProtected writeProtected) {
    // The native name is decoded only to read its extension; the file is written under the
    // original bytes of nativePath.
    const QString name = QFile::decodeName(QByteArray::fromStdString(nativePath));
    return Write(Encode(image, PictureFileKindForPath(name)), nativePath, writeProtected);
}

base::NotKept SavePicture(const QImage& image, const QString& path,
                          base::WriteProtected writeProtected) {
    // Encodes the name to the system's local bytes and goes through the native overload, so both
    // overloads pick the kind in the same way.
    return SavePicture(image, QFile::encodeName(path).toStdString(), writeProtected);
}

base::NotKept SaveDrawing(const Drawing& drawing, const QString& path,
                          base::WriteProtected writeProtected) {
    // drawings is true here, so .svg is accepted; every other kind is rastered on white and then
    // encoded like a held picture.
    const PictureFileKind kind = PictureFileKindForPath(path, true);
    const QByteArray bytes =
        kind == PictureFileKind::Svg ? DrawSvg(drawing) : Encode(Raster(drawing), kind);
    return Write(bytes, QFile::encodeName(path).toStdString(), writeProtected);
}

}  // namespace pictures
