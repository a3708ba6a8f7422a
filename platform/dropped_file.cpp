#include "platform/dropped_file.h"

#include "base/errors.h"

namespace platform {

QString LocalPathOfDroppedUrl(const QUrl& url) {
    if (!url.isLocalFile())
        throw base::Error(
            "Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden");
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        throw base::Error("Die Datei liegt auf einem anderen Rechner (" + host.toStdString() +
                          "): nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen "
                          "werden");
    QUrl onThisComputer = url;
    onThisComputer.setHost(QString());  // "localhost" would otherwise stay as "//localhost/…"
    const QString path = onThisComputer.toLocalFile();
    if (path.contains(QChar(0)))
        throw base::Error("Der Dateiname enthält ein Nullzeichen; so kann keine Datei heißen");
    return path;
}

}  // namespace platform
