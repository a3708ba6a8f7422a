#include "platform/sample_pictures.h"

#include <QFile>

#include "platform/errors.h"
#include "platform/picture_loader.h"

// The resources live in a static library; this makes sure the linker keeps them.
static void InitSampleResources() { Q_INIT_RESOURCE(samples); }

namespace platform {

QString SamplePicturePath(int number) { return QString(":/pictures/sample%1.bmp").arg(number); }

Picture LoadSamplePicture(int number) {
    InitSampleResources();
    QFile file(SamplePicturePath(number));
    if ((number != 1 && number != 2) || !file.open(QIODevice::ReadOnly))
        throw Error("Beispielbild " + std::to_string(number) + " fehlt");
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    return DecodePicture(PictureKind::Bitmap, Bytes(bytes, static_cast<std::size_t>(data.size())));
}

}  // namespace platform
