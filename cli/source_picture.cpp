#include "cli/source_picture.h"

#include "platform/picture_fitting.h"
#include "platform/picture_loader.h"
#include "platform/sample_pictures.h"

platform::Picture LoadSourcePicture(const std::string& path, bool fit) {
    if (path == "sample1") return platform::LoadSamplePicture(1);
    if (path == "sample2") return platform::LoadSamplePicture(2);
    if (fit) return platform::OpenFittedPictureFile(path).picture;
    return platform::LoadPictureFile(path);
}
