#pragma once
// Any picture as a source the lens can look at: a picture file of any kind the toolkit's image
// readers read (PNG, JPEG, GIF, WebP, TIFF, ...), a bitmap or a metafile, of any size, becomes
// a 600 x 600 bitmap.  A picture of another size is scaled smoothly to fit, keeping its aspect
// ratio, and centred on white; transparent parts lie over white.  A 600 x 600 bitmap file is
// taken exactly as it is.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <string>

#include "pictures/picture.h"

namespace pictures {

inline constexpr int kFittedSide = 600;

// image scaled smoothly to fit into a side x side square, centred on white, as an RGB32
// image.  A picture of that size already is not resampled, only laid over white.
QImage FitIntoSquare(const QImage& image, int side = kFittedSide);

struct FittedPicture {
    Picture picture;       // always a bitmap
    QSize originalSize;    // the picture's size in its file
    bool resized = false;  // whether it had to be scaled to fit
};

// Opens the picture file at path by its content, whatever its name: .bmp files with the
// program's bitmap reader, .wmf and .emf with its metafile reader, everything else with the
// toolkit's image readers (turned as the photo's orientation tag says).  Throws base::Error
// with the German message: that of the picture loader for a file that cannot be read or a
// broken bitmap or metafile, "<Art>-Bild ist ungültig" for a picture that cannot be decoded,
// "Unbekannte Bilddateierweiterung (.<ext>)" for a file that no reader recognises.
FittedPicture OpenFittedPicture(const QString& path);
// The same for a name given as the bytes the system takes.
FittedPicture OpenFittedPictureFile(const std::string& nativePath);

// The name patterns of the files OpenFittedPicture reads, sorted: "*.bmp", "*.emf", ...
QStringList FittablePicturePatterns();

}  // namespace pictures
