/*
 * Turns failures into exceptions that carry a user-facing Message, with what() set to its German
 * text. File create and write errors combine the full path with SystemReason's explanation of the
 * error number. InOutError first maps an error number to the program's I/O code with
 * InOutCodeFromErrno, then takes its text from InOutMessage. The program's own negative
 * pseudo-errno constants pass through both mappings like real error numbers.
 */
#include "base/errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace base {

// The Message is held behind a shared pointer, so copying an Error (as throwing does) shares it
// and never copies it.
Error::Error(const Message& message)
    : std::runtime_error(message.German()), message_(std::make_shared<const Message>(message)) {}

// %1 is the path as a literal and %2 the system's reason, so the path never goes through
// translation.
FileCreateError::FileCreateError(const std::string& fullPath, int errnoValue)
    : Error(Message(GERMAN_TEXT("base", "Datei \"%1\" kann nicht erstellt werden. %2"),
                    {Literal(fullPath), SystemReason(errnoValue)})) {}

FileWriteError::FileWriteError(const std::string& fullPath, int errnoValue)
    : Error(Message(GERMAN_TEXT("base", "Datei \"%1\" kann nicht geschrieben werden. %2"),
                    {Literal(fullPath), SystemReason(errnoValue)})) {}

InOutError::InOutError(int code) : Error(InOutMessage(code)), code_(code) {}

// Translates before constructing, so code() holds the program's code and not the raw errno; for
// example, ENOENT becomes 2, "Datei nicht gefunden".
InOutError InOutError::FromErrno(int errnoValue) {
    return InOutError(InOutCodeFromErrno(errnoValue));
}

Message InOutMessage(int code) {
    switch (code) {
        case 2:
            return GERMAN_TEXT("base", "Datei nicht gefunden");
        case 3:
            return GERMAN_TEXT("base", "Ungültiger Dateiname");
        case 4:
            return GERMAN_TEXT("base", "Zu viele geöffnete Dateien");
        case 5:
            return GERMAN_TEXT("base", "Dateizugriff verweigert");
        case kReadBeyondEndOfFile:
            return GERMAN_TEXT("base", "Versuch hinter dem Dateiende zu lesen");
        case 101:
            return GERMAN_TEXT("base", "Zu wenig Speicherplatz");
        case 106:
            return GERMAN_TEXT("base", "Ungültige numerische Eingabe");
        // Any code without its own text, including a system errno passed through unchanged, is
        // shown as its number.
        default:
            return Message(GERMAN_TEXT("base", "E/A-Fehler %1"), {Literal(code)});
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
        // The program's negative pseudo-errnos for a link loop or a refused link are grouped with
        // bad names, code 3.
        case kLinkLoop:
        case kSymbolicLink:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        // A pipe, device or socket counts as access denied, code 5.
        case kNotARegularFile:
            return 5;
        case ENOSPC:
        case EDQUOT:
            return 101;
        // Only error numbers not matched above reach here, so these cases never collide with the
        // mapped ones.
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
                    // For example, an unmapped errno of value 5 becomes 1005, so InOutMessage
                    // reports "E/A-Fehler 1005" instead of "Dateizugriff verweigert".
                    return 1000 + errnoValue;
                default:
                    return errnoValue;
            }
    }
}

// The program's pseudo-errnos come first; each gets a sentence of its own that no system number
// has.
Message SystemReason(int errnoValue) {
    switch (errnoValue) {
        case kNotARegularFile:
            return GERMAN_TEXT("base", "Der Name bezeichnet keine gewöhnliche Datei");
        case kLinkLoop:
            return GERMAN_TEXT("base",
                               "Die symbolischen Verknüpfungen des Namens bilden eine Schleife");
        case EFBIG:
            return GERMAN_TEXT("base", "Die Datei wird zu groß");
        case ENOENT:
            return GERMAN_TEXT("base", "Das System kann die angegebene Datei nicht finden");
        case ENOTDIR:
            return GERMAN_TEXT("base", "Das System kann den angegebenen Pfad nicht finden");
        case EACCES:
        case EPERM:
            return GERMAN_TEXT("base", "Zugriff verweigert");
        case EROFS:
            return GERMAN_TEXT("base", "Der Datenträger ist schreibgeschützt");
        case ENOSPC:
        case EDQUOT:
            return GERMAN_TEXT("base",
                               "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden");
        case EMFILE:
        case ENFILE:
            return GERMAN_TEXT(
                "base", "Das System kann die Datei nicht öffnen, zu viele Dateien sind geöffnet");
        case ENAMETOOLONG:
            return GERMAN_TEXT("base", "Der Name ist zu lang");
        case EINVAL:
            return GERMAN_TEXT("base",
                               "Die Syntax für den Dateinamen, Verzeichnisnamen oder die "
                               "Datenträgerbezeichnung ist falsch");
        case ELOOP:
            return GERMAN_TEXT("base",
                               "Der Name führt über zu viele symbolische Verknüpfungen oder über "
                               "eine Schleife von ihnen");
        case kSymbolicLink:
            return GERMAN_TEXT("base", "Die Datei ist eine symbolische Verknüpfung");
        case EISDIR:
            return GERMAN_TEXT("base", "Der Name bezeichnet einen Ordner");
        case EBUSY:
        case ETXTBSY:
            return GERMAN_TEXT("base",
                               "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                               "anderen Prozess verwendet wird");
        case EIO:
            return GERMAN_TEXT("base", "Fehler beim Lesen oder Schreiben auf dem Datenträger");
        default:
            // Unknown numbers, negative ones included, fall back to showing the number.
            return Message(GERMAN_TEXT("base", "Systemfehler %1"), {Literal(errnoValue)});
    }
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    // If absolute() fails, the path comes back as given. Otherwise lexically_normal resolves "."
    // and ".." as text without following links, so "a/../b" in /x gives "/x/b".
    return ec ? path : full.lexically_normal().string();
}

}  // namespace base
