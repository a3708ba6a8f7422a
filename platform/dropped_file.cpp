/*
 * Turns a dropped QUrl into a local path, throwing a German message for any address that does not
 * name a file of this computer.
 */
#include "platform/dropped_file.h"

#include "base/errors.h"

namespace platform {

QString LocalPathOfDroppedUrl(const QUrl& url) {
    // Any scheme other than a local file, e.g. http, is refused before its host is looked at.
    if (!url.isLocalFile())
        throw base::Error(GERMAN_TEXT(
            "platform", "Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden"));
    const QString host = url.host();
    // An empty host or "localhost" in any case means this computer; any other host is named in the
    // message.
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        throw base::Error(base::Message(
            GERMAN_TEXT("platform",
                        "Die Datei liegt auf einem anderen Rechner (%1): nur eine Bilddatei "
                        "dieses Rechners kann als eigenes Bild geladen werden"),
            {base::Literal(host.toStdString())}));
    QUrl onThisComputer = url;
    onThisComputer.setHost(QString());  // "localhost" would otherwise stay as "//localhost/…"
    const QString path = onThisComputer.toLocalFile();
    // Checked on the decoded path, so a NUL written as %00 in the address is caught as well.
    if (path.contains(QChar(0)))
        throw base::Error(GERMAN_TEXT(
            "platform", "Der Dateiname enthält ein Nullzeichen; so kann keine Datei heißen"));
    return path;
}

}  // namespace platform
