/*
 * Picks the Qt image format from the path's extension, encodes the whole picture into a memory
 * buffer, and only then hands the bytes to base::WriteFileAtomically. Because FormatForPath runs
 * before Encode and Encode runs before the write, an unknown extension or a failed encoding throws
 * while the file on disk is still untouched.
 */
#include "platform/picture_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/errors.h"
#include "base/file.h"

namespace platform {

namespace {

// JPEG is lossy; this keeps the fine lines of a view through the lens visible.
constexpr int kJpegQuality = 95;

// The Qt image format that an extension names; throws for any other.
const char* FormatForPath(const QString& path) {
    // suffix() takes what follows the last dot, so "View.JPEG" gives "jpeg" and maps to JPEG. A
    // name with no dot gives an empty suffix and throws.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("png")) return "PNG";
    if (extension == QLatin1String("bmp")) return "BMP";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return "JPEG";
    throw base::Error("Unbekannte Bilddateierweiterung (." +
                      QFileInfo(path).suffix().toStdString() + ")");
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The string_view comparison checks the text, not the pointer. Only PNG is saved in the
    // image's own format. BMP and JPEG go through RGB888 first, so BMP comes out at 24 bits a
    // pixel and any alpha is dropped.
    const bool encoded =
        format == std::string_view("PNG")
            ? image.save(&buffer, format)
            : image.convertToFormat(QImage::Format_RGB888).save(&buffer, format, kJpegQuality);
    if (!encoded) throw base::Error(base::kStreamWriteError);
    return bytes;
}

}  // namespace

void SavePicture(const QImage& image, const QString& path) {
    const QByteArray bytes = Encode(image, FormatForPath(path));
    base::WriteFileAtomically(QFile::encodeName(path).toStdString(),
                              std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
}

}  // namespace platform
