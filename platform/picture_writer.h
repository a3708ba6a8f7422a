#pragma once
// Writing a picture file by its extension: .png, .bmp (24 bits a pixel), .jpg and .jpeg,
// without regard to case.  The file holds either its old content or the whole new picture:
// the picture is encoded in memory first and then put in place in one step.

#include <QImage>
#include <QString>

namespace platform {

// Writes image to path in the kind its extension names.  An unknown extension throws
// base::Error "Unbekannte Bilddateierweiterung (.%s)" before anything is written; a file that
// cannot be made or put in place throws base::FileCreateError with the full path and the
// system's reason.
void SavePicture(const QImage& image, const QString& path);

}  // namespace platform
