#pragma once
// Loading a picture file by its extension: .bmp (bitmap), .ico (icon), .wmf and .emf
// (metafile), .jpg and .jpeg (JPEG), without regard to case.  Only a bitmap can be rendered;
// the other kinds are for display.  Every failure throws base::Error with the German
// message the user sees.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/byte_reader.h"
#include "pictures/picture.h"

namespace pictures {

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
// Qt's readers may not allocate more than this many megabytes for one picture.
inline constexpr int kReaderAllocationLimitMb = 256;

// Reads the whole file named by the bytes the system takes; a file larger than
// kMaxPictureFileBytes is refused.
std::vector<std::uint8_t> ReadPictureFile(const std::string& nativePath);

// The kind of picture a file name stands for; throws for an unknown extension.
PictureKind PictureKindForPath(const QString& path);

// Decodes a whole file of the given kind held in memory.
Picture DecodePicture(PictureKind kind, Bytes bytes);

// Reads and decodes the file at path.  The extension is checked before the file is opened.
Picture LoadPicture(const QString& path);
// The same for a name given as the bytes the system takes, which need not be text of the
// locale's encoding (a name in Latin-1 bytes on a UTF-8 system).
Picture LoadPictureFile(const std::string& nativePath);

}  // namespace pictures
