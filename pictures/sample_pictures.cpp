/*
 * Finds a bundled sample picture by its number in the resources and decodes it with the program's
 * own bitmap reader.
 */
#include "pictures/sample_pictures.h"

#include <QFile>

#include "base/errors.h"
#include "pictures/picture_loader.h"

namespace pictures {

QString SamplePicturePath(int number) { return QString(":/pictures/sample%1.bmp").arg(number); }

Picture LoadSamplePicture(int number) {
    QFile file(SamplePicturePath(number));
    // Only 1 and 2 are accepted; any other number, or a resource that will not open, throws the
    // message naming the number.
    if ((number != 1 && number != 2) || !file.open(QIODevice::ReadOnly))
        throw base::Error(base::Message(GERMAN_TEXT("platform", "Beispielbild %1 fehlt"),
                                        {base::Literal(number)}));
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    return DecodePicture(PictureKind::Bitmap, Bytes(bytes, static_cast<std::size_t>(data.size())));
}

}  // namespace pictures
