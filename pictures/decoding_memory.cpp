#include "pictures/decoding_memory.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "pictures/jpeg_frame.h"

namespace pictures {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;
constexpr std::uint64_t kColourBytes = 4;  // 32-bit colours
// PNG and TIFF files of 16 bits a channel are decoded to 64-bit colours; a GIF reader keeps a
// second picture of the frame to restore the background.
constexpr std::uint64_t kWideColourBytes = 8;

std::uint64_t Pixels(QSize size) {
    return std::uint64_t(std::max(size.width(), 0)) * std::uint64_t(std::max(size.height(), 0));
}

std::uint64_t BytesPerPixel(const QByteArray& format) {
    if (format == "png" || format == "tiff" || format == "tif" || format == "gif")
        return kWideColourBytes;
    return kColourBytes;
}

// The toolkit's JPEG reader asks libjpeg for the smallest of its scalings 1/8, 2/8, ... 8/8
// that still covers scaledSize, and scales the rest of the way afterwards.
QSize JpegDecodedSize(QSize declared, QSize scaledSize) {
    if (!scaledSize.isValid() || scaledSize.isEmpty()) return declared;
    const double factor = std::min(double(declared.width()) / scaledSize.width(),
                                   double(declared.height()) / scaledSize.height());
    const int eighths = std::clamp(int(std::ceil(8 / factor)), 1, 8);
    return {(declared.width() * eighths + 7) / 8, (declared.height() * eighths + 7) / 8};
}

std::uint64_t JpegDecodingBytes(Bytes file, QSize declared, QSize scaledSize) {
    std::uint64_t bytes = Pixels(JpegDecodedSize(declared, scaledSize)) * kColourBytes;
    if (const std::optional<JpegFrame> frame = ReadJpegFrame(file);
        frame && frame->HoldsAllCoefficients())
        bytes += frame->coefficientBytes;
    return bytes;
}

}  // namespace

std::uint64_t DecodingBytes(const QByteArray& format, Bytes file, QSize declared,
                            QSize scaledSize) {
    if (format == "jpeg" || format == "jpg") return JpegDecodingBytes(file, declared, scaledSize);
    // An SVG picture is drawn at the size asked for.
    if (format == "svg" && scaledSize.isValid()) return Pixels(scaledSize) * kColourBytes;
    // Every other reader decodes the whole picture, and any scaling comes after.
    return Pixels(declared) * BytesPerPixel(format) + Pixels(scaledSize) * kColourBytes;
}

std::string PictureKindName(const QByteArray& format) {
    const QByteArray lower = format.toLower();
    if (lower == "jpg" || lower == "jpeg" || lower == "jfif") return "JPEG";
    if (lower == "tif") return "TIFF";
    return lower.toUpper().toStdString();
}

void RefuseIfTooCostlyToDecode(QImageReader& reader, Bytes file) {
    const QSize declared = reader.size();
    if (!declared.isValid()) return;
    const QByteArray format = reader.format();
    const std::uint64_t bytes = DecodingBytes(format, file, declared, reader.scaledSize());
    if (bytes <= kDecodingBudgetBytes) return;
    throw base::Error(base::Message(
        GERMAN_TEXT("platform",
                    "%1-Bild ist zu groß (%2 × %3 Pixel): es zu entschlüsseln bräuchte %4 MB "
                    "Speicher, mehr als die erlaubten %5 MB"),
        {base::Literal(PictureKindName(format)), base::Literal(declared.width()),
         base::Literal(declared.height()),
         base::Literal(static_cast<long long>((bytes + kMegabyte - 1) / kMegabyte)),
         base::Literal(static_cast<long long>(kDecodingBudgetBytes / kMegabyte))}));
}

}  // namespace pictures
