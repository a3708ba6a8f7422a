#include "cli/source_picture.h"

#include "platform/picture_fitting.h"
#include "platform/picture_loader.h"
#include "platform/sample_pictures.h"

platform::Picture LoadSourcePicture(const QString& path, bool fit) {
    if (path == QLatin1String("sample1")) return platform::LoadSamplePicture(1);
    if (path == QLatin1String("sample2")) return platform::LoadSamplePicture(2);
    if (fit) return platform::OpenFittedPicture(path).picture;
    return platform::LoadPicture(path);
}
