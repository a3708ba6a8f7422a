/*
 * Reads picture files into memory with a size limit and decodes them by kind: bitmaps with the
 * program's bitmap decoder, metafiles with its metafile reader, icons and JPEGs with Qt's readers
 * working on an in-memory buffer. LoadPictureFile takes the kind from the name's extension, then
 * reads all the bytes, then decodes them. Every failure becomes a base::Error with a German
 * message, and messages about the file carry its full path.
 */
#include "pictures/picture_loader.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <vector>

#include "base/errors.h"
#include "base/file.h"
#include "pictures/bmp_decoder.h"
#include "pictures/decoding_memory.h"
#include "pictures/metafile_reader.h"

namespace pictures {
namespace {

base::Message CannotOpen(const std::string& path, const base::Message& reason) {
    return base::Message(GERMAN_TEXT("platform", "Datei %1 kann nicht geöffnet werden. %2"),
                         {base::Literal(base::FullPath(path)), reason});
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& name) {
    base::OpenedFile opened = base::OpenForReading(name);
    if (opened.error != 0) throw base::Error(CannotOpen(name, base::SystemReason(opened.error)));
    // Asking the open descriptor rather than the name gives the size of the very file that was
    // opened.
    struct stat info {};
    if (::fstat(opened.file.get(), &info) != 0)
        throw base::Error(CannotOpen(name, base::SystemReason(errno)));
    // The size is checked before any buffer is allocated, so an oversized file is never read; the
    // message shows the limit in MB, 64 for 64 * 1024 * 1024 bytes.
    if (info.st_size > kMaxPictureFileBytes)
        throw base::Error(base::Message(
            GERMAN_TEXT("platform", "Datei %1 ist zu groß für ein Bild (mehr als %2 MB)"),
            {base::Literal(base::FullPath(name)),
             base::Literal(kMaxPictureFileBytes / (1024 * 1024))}));

    // The buffer is sized from st_size, but ReadFully may deliver fewer bytes, which the resize
    // below accounts for.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    const base::FileDescriptor::Transfer read = opened.file.ReadFully(bytes);
    if (read.error != 0)
        throw base::Error(
            base::Message(GERMAN_TEXT("platform", "Datei %1 kann nicht gelesen werden. %2"),
                          {base::Literal(base::FullPath(name)), base::SystemReason(read.error)}));
    bytes.resize(read.bytes);  // the file may have become shorter while it was read
    return bytes;
}

namespace {

// The QByteArray only wraps bytes without copying them, so bytes must stay alive until the reader
// is done, which holds because everything happens inside this call. A null image from any cause
// throws the caller's failure message.
QImage ReadWithQt(Bytes bytes, const char* format, base::Text failure) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(kReaderAllocationLimitMb);
    // The cost check runs before read(), so a picture that is refused is never decoded.
    RefuseIfTooCostlyToDecode(reader, bytes);
    QImage image = reader.read();
    if (image.isNull()) throw base::Error(failure);
    return image;
}

}  // namespace

// Only the lowercased suffix is compared, but the message keeps the extension as written:
// "Bild.PNG" gives "(.PNG)", and a name without a suffix gives "(.)".
PictureKind PictureKindForPath(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    const QString lower = extension.toLower();
    if (lower == "bmp") return PictureKind::Bitmap;
    if (lower == "ico") return PictureKind::Icon;
    if (lower == "wmf" || lower == "emf") return PictureKind::Metafile;
    if (lower == "jpg" || lower == "jpeg") return PictureKind::Jpeg;
    throw base::Error(
        base::Message(GERMAN_TEXT("platform", "Unbekannte Bilddateierweiterung (.%1)"),
                      {base::Literal(extension.toStdString())}));
}

Picture DecodePicture(PictureKind kind, Bytes bytes) {
    switch (kind) {
        case PictureKind::Bitmap:
            return {kind, DecodeBitmap(bytes)};
        case PictureKind::Icon:
            return {kind, ReadWithQt(bytes, "ico", GERMAN_TEXT("platform", "Symbol ist ungültig"))};
        case PictureKind::Jpeg:
            return {kind,
                    ReadWithQt(bytes, "jpeg", GERMAN_TEXT("platform", "JPEG-Bild ist ungültig"))};
        case PictureKind::Metafile:
            return {kind, DrawMetafile(bytes)};
        case PictureKind::None:
            break;
    }
    // Kind None yields a default Picture: kind None and a null image.
    return {};
}

Picture LoadPicture(const QString& path) {
    return LoadPictureFile(QFile::encodeName(path).toStdString());
}

Picture LoadPictureFile(const std::string& nativePath) {
    // The kind is found first, so an unknown extension throws before the file is opened or read.
    const PictureKind kind =
        PictureKindForPath(QFile::decodeName(QByteArray::fromStdString(nativePath)));
    const std::vector<std::uint8_t> bytes = ReadPictureFile(nativePath);
    return DecodePicture(kind, bytes);
}

}  // namespace pictures
