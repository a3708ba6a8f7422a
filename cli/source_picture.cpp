/*
 * Turns a command-line source name into a picture. The names "sample1" and "sample2" give the
 * carried samples. With fit, any file goes to the fitting opener. Otherwise only a name whose
 * extension is bmp, in any letter case, is loaded as it is; any other name throws a base::Error
 * whose message points to --fit.
 */
#include "cli/source_picture.h"

#include <cctype>

#include "base/errors.h"
#include "base/message.h"
#include "pictures/picture_fitting.h"
#include "pictures/picture_loader.h"
#include "pictures/sample_pictures.h"

namespace {

bool IsBitmapName(const std::string& path) {
    const std::string::size_type dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "a.b/c" has no extension; a name with
    // no dot at all is refused too.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "bmp";
}

}  // namespace

pictures::Picture LoadSourcePicture(const std::string& path, bool fit) {
    if (path == "sample1") return pictures::LoadSamplePicture(1);
    if (path == "sample2") return pictures::LoadSamplePicture(2);
    if (fit) return pictures::OpenFittedPictureFile(path).picture;
    // Only a bitmap can be seen through the lens as it is; --fit takes any picture.
    if (!IsBitmapName(path))
        throw base::Error(base::Message(
            GERMAN_TEXT("cli",
                        "Die Quelle \"%1\" ist keine bmp-Datei: mit --fit wird jedes Bild (PNG, JPEG, "
                        "GIF, ...) gelesen und in 600 x 600 eingepasst"),
            {base::Literal(path)}));
    return pictures::LoadPictureFile(path);
}
