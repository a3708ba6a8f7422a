#pragma once
// The program's exception types. Every message is the exact, user-facing German text (UTF-8);
// the application shows it in the error box.

#include <stdexcept>
#include <string>

namespace base {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
// Not a system error number either: following the symbolic links of a name comes back to
// where it started, or goes deeper than the system allows.
inline constexpr int kLinkLoop = -2;

inline constexpr const char* kStreamWriteError = "Stream-Schreibfehler";

// The message of an I/O error code: "Datei nicht gefunden", ..., "E/A-Fehler %d".
std::string InOutMessage(int code);

// The I/O error code for a system error number.
int InOutCodeFromErrno(int errnoValue);

// The system's reason for an error number, in German ("Zugriff verweigert", ...).
std::string SystemReason(int errnoValue);

// An absolute form of a path as given (relative paths are taken from the current folder).
std::string FullPath(const std::string& path);

}  // namespace base
