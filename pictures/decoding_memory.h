#pragma once
// The memory a picture reader takes to decode a file, worked out from the size its header
// declares before anything is decoded, so that a small file declaring a huge picture is
// refused instead of taking gigabytes.  Besides the image it makes, a reader may keep more:
// a progressive or multi-scan JPEG file every coefficient of the picture, two bytes for every
// sample of every component.  A reader that makes the picture smaller while decoding it (JPEG,
// SVG) holds only the smaller picture besides.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <string>

#include "pictures/byte_reader.h"

class QImageReader;

namespace pictures {

// The most memory one picture's decoding may take.
inline constexpr std::uint64_t kDecodingBudgetBytes = std::uint64_t{256} * 1024 * 1024;

// The bytes the toolkit's reader of format (as QImageReader names it: "jpeg", "png", ...)
// holds to decode file, of the declared size, into an image of scaledSize (an invalid size:
// the declared one).
std::uint64_t DecodingBytes(const QByteArray& format, Bytes file, QSize declared,
                            QSize scaledSize = {});

// The name of a kind of picture as the messages use it: "JPEG", "PNG", "TIFF".
std::string PictureKindName(const QByteArray& format);

// Throws base::Error "<Art>-Bild ist zu groß (W × H Pixel): ..." naming the size and the
// memory when decoding file with reader, as it is set up, would take more than
// kDecodingBudgetBytes.  A reader that cannot tell the size beforehand is let be; the
// toolkit's allocation limit holds it.
void RefuseIfTooCostlyToDecode(QImageReader& reader, Bytes file);

}  // namespace pictures
