// libFuzzer target for the picture loader: decodes each input as one kind of picture file.
// Built four times (bitmap, icon, JPEG, metafile) with FUZZ_KIND set; see scripts/fuzz.
// Metafiles are drawn at the largest side the reader allows, so that costly inputs show.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

#include "base/errors.h"
#include "pictures/picture_loader.h"

namespace {

constexpr pictures::PictureKind kKind = pictures::PictureKind::FUZZ_KIND;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Quiet);  // Qt's readers warn about every broken file
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pictures::Bytes bytes(data, size);
    try {
        pictures::DecodePicture(kKind, bytes);
    } catch (const base::Error&) {
        // A clear message is the expected outcome for a broken file.
    }
    return 0;
}
