#pragma once
// The program's exception types.  Each carries its message for the user (base/message.h);
// what() is the message in German (UTF-8).  The window's error box and the command line show
// it in the language of the interface.

#include <memory>
#include <stdexcept>
#include <string>

#include "base/message.h"

namespace base {

class Error : public std::runtime_error {
public:
    explicit Error(const Message& message);
    const Message& message() const { return *message_; }

private:
    std::shared_ptr<const Message> message_;  // shared, so that copying never throws
};

// A file could not be created or emptied for writing.
class FileCreateError : public Error {
public:
    FileCreateError(const std::string& fullPath, int errnoValue);
};

// Writing a file failed (a full disk, a file grown too large, an I/O error).
class FileWriteError : public Error {
public:
    FileWriteError(const std::string& fullPath, int errnoValue);
};

// Opening, reading or closing a file failed. code() is the program's I/O error code
// (2, 3, 4, 5, 100, 101, 106) or, for other causes, the system's error number.
class InOutError : public Error {
public:
    explicit InOutError(int code);
    static InOutError FromErrno(int errnoValue);
    int code() const { return code_; }

private:
    int code_;
};

inline constexpr int kReadBeyondEndOfFile = 100;

// Not a system error number: the name is neither missing nor a regular file (a named pipe,
// a device, a socket).  SystemReason gives it a reason of its own.
inline constexpr int kNotARegularFile = -1;
// Not a system error number either: following the symbolic links of a name comes back to a
// link it has met before.  (ELOOP, the system's, may mean that or a chain too long.)
inline constexpr int kLinkLoop = -2;
// Nor this: the name is a symbolic link where none is taken.
inline constexpr int kSymbolicLink = -3;

inline constexpr Text kStreamWriteError = GERMAN_TEXT("base", "Stream-Schreibfehler");

// The message of an I/O error code: "Datei nicht gefunden", ..., "E/A-Fehler %d".
Message InOutMessage(int code);

// The I/O error code for a system error number.
int InOutCodeFromErrno(int errnoValue);

// The system's reason for an error number, in German ("Zugriff verweigert", ...).
Message SystemReason(int errnoValue);

// An absolute form of a path as given (relative paths are taken from the current folder).
std::string FullPath(const std::string& path);

}  // namespace base
