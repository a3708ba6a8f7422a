#include "cli/source_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <optional>

#include "platform/errors.h"

namespace {

// The carried sample pictures are not among the resources yet; when they are, "sample1" and
// "sample2" resolve here.
std::optional<platform::Picture> CarriedSamplePicture(const QString& /*name*/) {
    return std::nullopt;
}

// Until the program's picture loader is in platform/, a small stand-in: the extension decides
// the kind; only bitmaps are decoded, as only they can be rendered.
platform::PictureKind KindByExtension(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    const QString lower = extension.toLower();
    if (lower == "bmp") return platform::PictureKind::Bitmap;
    if (lower == "ico") return platform::PictureKind::Icon;
    if (lower == "wmf" || lower == "emf") return platform::PictureKind::Metafile;
    if (lower == "jpg" || lower == "jpeg") return platform::PictureKind::Jpeg;
    throw platform::Error("Unbekannte Bilddateierweiterung (." + extension.toStdString() + ")");
}

// The size of the file, or the message of why it cannot be opened.
off_t OpenableFileSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw platform::Error("Datei " + platform::FullPath(path) +
                              " kann nicht geöffnet werden. " + platform::SystemReason(error));
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    ::close(fd);
    return known ? status.st_size : 0;
}

QImage ReadableBitmap(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Indexed8:
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
            return image;
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return image.convertToFormat(QImage::Format_Indexed8);
        default:
            return image.convertToFormat(QImage::Format_RGB32);
    }
}

}  // namespace

platform::Picture LoadSourcePicture(const QString& path) {
    if (auto sample = CarriedSamplePicture(path)) return *sample;
    const platform::PictureKind kind = KindByExtension(path);
    const off_t size = OpenableFileSize(path.toStdString());
    if (kind != platform::PictureKind::Bitmap) return {kind, QImage()};
    if (size == 0) return {kind, QImage()};  // an empty bitmap file is an empty bitmap
    if (size < 14) throw platform::Error("Stream-Lesefehler");
    QImageReader reader(path, "bmp");
    const QImage image = reader.read();
    if (image.isNull()) throw platform::Error("Bitmap ist ungültig");
    return {kind, ReadableBitmap(image)};
}
