#pragma once
// Writing a picture file, the one way every save of the program goes (the window, the paths
// window and magnetlinse-render).  The kind of file follows the extension of the final name,
// without regard to case: .png, .bmp (24 bits a pixel), .jpg and .jpeg, and .svg for a drawing.
// The file holds either its old content or the whole new picture: the picture is encoded in
// memory first and then put in place by base::WriteFileAtomically, with its rules for links,
// permissions and files that are not regular.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "base/file.h"

namespace pictures {

// A picture that is painted rather than held: written as a raster for .png, .bmp and .jpg,
// and as an SVG drawing for .svg.
struct Drawing {
    QSize size;
    QString title;  // the SVG drawing's title
    std::function<void(QPainter&)> paint;
};

enum class PictureFileKind { Png, Bmp, Jpeg, Svg };

// The kind a file name's extension names, from among those of a picture (png, bmp, jpg,
// jpeg) and, with drawings true, svg as well.  Throws base::Error "Unbekannte
// Bilddateierweiterung (.%s): Bilder werden als … gespeichert", naming the extensions taken,
// for any other extension, and "Dem Dateinamen "%s" fehlt die Erweiterung: …" for a name
// without one.
PictureFileKind PictureFileKindForPath(const QString& path, bool drawings = false);

// Writes image to the file named by nativePath (the bytes the system takes as a name) in the
// kind its extension names.  An unknown extension throws before anything is written; a file
// that cannot be made, written or put in place throws base::FileCreateError or
// base::FileWriteError with the full path and the cause.  Answers what the file could not take
// over from the one it replaced.
base::NotKept SavePicture(const QImage& image, const std::string& nativePath,
                          base::WriteProtected writeProtected = base::WriteProtected::Refuse);
// The same for a name as the toolkit holds it.
base::NotKept SavePicture(const QImage& image, const QString& path,
                          base::WriteProtected writeProtected = base::WriteProtected::Refuse);

// Writes a drawing to path in the kind its extension names, .svg included.
base::NotKept SaveDrawing(const Drawing& drawing, const QString& path,
                          base::WriteProtected writeProtected = base::WriteProtected::Refuse);

}  // namespace pictures
