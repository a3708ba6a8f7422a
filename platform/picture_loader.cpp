/*
 * Loads a picture file whose kind is chosen by its extension. ReadWholeFile takes the bytes
 * through POSIX calls. DecodePicture then hands them to the program's bitmap decoder, to Qt's icon
 * or JPEG reader, or to DrawMetafile. Failures throw Error with German text, naming the full path
 * where a file is involved.
 */
#include "platform/picture_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <vector>

#include "platform/bmp_decoder.h"
#include "platform/errors.h"
#include "platform/metafile_reader.h"

namespace platform {
namespace {

// Qt's readers may not allocate more than this many megabytes for one picture.
constexpr int kReaderAllocationLimitMb = 256;

// Every message for a failed open has the same shape: the full path, then the reason.
std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Datei " + FullPath(path) + " kann nicht geöffnet werden. " + reason;
}

// Closes the file descriptor when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    // Closes the descriptor on every exit, throws included, once this object exists.
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::vector<std::uint8_t> ReadWholeFile(const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    // Not blocking, so that a named pipe without a writer does not hang the program.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Error(CannotOpen(name, SystemReason(errno)));
    // From here on, every throw path closes the descriptor.
    const OpenFile file(fd);

    struct stat info {};
    // fstat on the open descriptor checks the very file that will be read. Directories get the
    // system's own reason; other non-regular files, such as devices and pipes, get a text of their
    // own.
    if (::fstat(fd, &info) != 0) throw Error(CannotOpen(name, SystemReason(errno)));
    if (S_ISDIR(info.st_mode)) throw Error(CannotOpen(name, SystemReason(EISDIR)));
    if (!S_ISREG(info.st_mode))
        throw Error(CannotOpen(name, "Der Name bezeichnet keine gewöhnliche Datei"));
    // The size is checked before allocating, so an oversized file is refused without being read.
    if (info.st_size > kMaxPictureFileBytes)
        throw Error("Datei " + FullPath(name) + " ist zu groß für ein Bild (mehr als " +
                    std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MB)");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted read is retried, and a short read simply continues from done.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw Error("Datei " + FullPath(name) + " kann nicht gelesen werden. " +
                        SystemReason(errno));
        if (got == 0) break;  // the file became shorter while we read it
        done += static_cast<std::size_t>(got);
    }
    // Trims the buffer to the bytes actually read, for the case where the file shrank.
    bytes.resize(done);
    return bytes;
}

// The format is forced rather than detected, so bytes of another format fail with failure's text.
// The bytes are wrapped without copying and are borrowed only for the length of this call.
QImage ReadWithQt(Bytes bytes, const char* format, const char* failure) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(kReaderAllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull()) throw Error(failure);
    return image;
}

}  // namespace

PictureKind PictureKindForPath(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    const QString lower = extension.toLower();
    // Compared lower-cased, but the message keeps the extension as it was written.
    if (lower == "bmp") return PictureKind::Bitmap;
    if (lower == "ico") return PictureKind::Icon;
    if (lower == "wmf" || lower == "emf") return PictureKind::Metafile;
    if (lower == "jpg" || lower == "jpeg") return PictureKind::Jpeg;
    throw Error("Unbekannte Bilddateierweiterung (." + extension.toStdString() + ")");
}

Picture DecodePicture(PictureKind kind, Bytes bytes) {
    switch (kind) {
        case PictureKind::Bitmap:
            return {kind, DecodeBitmap(bytes)};
        case PictureKind::Icon:
            return {kind, ReadWithQt(bytes, "ico", "Symbol ist ungültig")};
        case PictureKind::Jpeg:
            return {kind, ReadWithQt(bytes, "jpeg", "JPEG-Bild ist ungültig")};
        case PictureKind::Metafile:
            return {kind, DrawMetafile(bytes)};
        case PictureKind::None:
            break;
    }
    // PictureKind::None yields an empty Picture.
    return {};
}

Picture LoadPicture(const QString& path) {
    // The kind is decided first, so an unknown extension fails before the file is opened.
    const PictureKind kind = PictureKindForPath(path);
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return DecodePicture(kind, bytes);
}

}  // namespace platform
