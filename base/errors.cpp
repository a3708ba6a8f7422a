#include "base/errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace base {

FileCreateError::FileCreateError(const std::string& fullPath, int errnoValue)
    : Error("Datei \"" + fullPath + "\" kann nicht erstellt werden. " + SystemReason(errnoValue)) {}

FileWriteError::FileWriteError(const std::string& fullPath, int errnoValue)
    : Error("Datei \"" + fullPath + "\" kann nicht geschrieben werden. " +
            SystemReason(errnoValue)) {}

InOutError::InOutError(int code) : Error(InOutMessage(code)), code_(code) {}

InOutError InOutError::FromErrno(int errnoValue) {
    return InOutError(InOutCodeFromErrno(errnoValue));
}

std::string InOutMessage(int code) {
    switch (code) {
        case 2:
            return "Datei nicht gefunden";
        case 3:
            return "Ungültiger Dateiname";
        case 4:
            return "Zu viele geöffnete Dateien";
        case 5:
            return "Dateizugriff verweigert";
        case kReadBeyondEndOfFile:
            return "Versuch hinter dem Dateiende zu lesen";
        case 101:
            return "Zu wenig Speicherplatz";
        case 106:
            return "Ungültige numerische Eingabe";
        default:
            return "E/A-Fehler " + std::to_string(code);
    }
}

int InOutCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
        case kLinkLoop:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case kNotARegularFile:
            return 5;
        case ENOSPC:
        case EDQUOT:
            return 101;
        default:
            // Keep the codes the program gives a meaning of their own for distinct.
            switch (errnoValue) {
                case 2:
                case 3:
                case 4:
                case 5:
                case 100:
                case 101:
                case 106:
                    return 1000 + errnoValue;
                default:
                    return errnoValue;
            }
    }
}

std::string SystemReason(int errnoValue) {
    switch (errnoValue) {
        case kNotARegularFile:
            return "Der Name bezeichnet keine gewöhnliche Datei";
        case kLinkLoop:
            return "Die symbolischen Verknüpfungen des Namens bilden eine Schleife";
        case EFBIG:
            return "Die Datei wird zu groß";
        case ENOENT:
            return "Das System kann die angegebene Datei nicht finden";
        case ENOTDIR:
            return "Das System kann den angegebenen Pfad nicht finden";
        case EACCES:
        case EPERM:
            return "Zugriff verweigert";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt";
        case ENOSPC:
        case EDQUOT:
            return "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden";
        case EMFILE:
        case ENFILE:
            return "Das System kann die Datei nicht öffnen, zu viele Dateien sind geöffnet";
        case ENAMETOOLONG:
        case EINVAL:
            return "Die Syntax für den Dateinamen, Verzeichnisnamen oder die "
                   "Datenträgerbezeichnung ist falsch";
        case ELOOP:
            return "Die Datei ist eine symbolische Verknüpfung";
        case EISDIR:
            return "Der Name bezeichnet einen Ordner";
        case EBUSY:
        case ETXTBSY:
            return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                   "anderen Prozess verwendet wird";
        case EIO:
            return "Fehler beim Lesen oder Schreiben auf dem Datenträger";
        default:
            return "Systemfehler " + std::to_string(errnoValue);
    }
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

}  // namespace base
