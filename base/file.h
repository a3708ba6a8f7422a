#pragma once
// Files as the program reads and writes them: descriptors that close themselves, opening
// that never blocks and takes regular files only, whole-file writes with the program's
// messages.  Named pipes, devices and sockets are refused everywhere a path is opened, so
// that no name planted in a folder can hang the program or feed it endless bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace base {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release();
    // Closes the descriptor now: 0, or the error number of a failed close.
    int Close();

    // Reads until into is full or the file ends.  bytes is what was read; error is the
    // error number of a failed read (0 if none).
    struct Transfer {
        std::size_t bytes = 0;
        int error = 0;
    };
    Transfer ReadFully(std::span<std::uint8_t> into) const;
    // Writes all of from, unless a write fails (error) or writes nothing (error ENOSPC).
    Transfer WriteFully(std::span<const std::uint8_t> from) const;

private:
    int fd_ = -1;
};

enum class SymbolicLinks { Follow, Refuse };

// The result of opening: an open descriptor, or error set to the error number (or
// kNotARegularFile).
struct OpenedFile {
    FileDescriptor file;
    int error = 0;
};

// Opens a regular file for reading.
OpenedFile OpenForReading(const std::string& path, SymbolicLinks links = SymbolicLinks::Follow);

// Opens a regular file for writing, creating it or emptying it.  Anything else at path is
// left untouched.
OpenedFile OpenForWriting(const std::string& path, SymbolicLinks links = SymbolicLinks::Follow);

// Creates or empties the file at path and writes bytes to it.  A file that cannot be created
// throws FileCreateError; a failed write "Stream-Schreibfehler".  With SymbolicLinks::Refuse a
// symbolic link at path is not followed but refused with FileCreateError.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    SymbolicLinks links = SymbolicLinks::Follow);

// Whether a save may replace a write-protected file (see WriteFileAtomically).
enum class WriteProtected { Refuse, Replace };

// Writes bytes to a new file beside the file path names and renames it over that file, so
// that it holds either its old content or all of bytes, and nothing is left behind on failure.
// Only a regular file is written: symbolic links are followed to the file they name (a dangling
// link to the name it points at) and stay links; a device, named pipe, socket or folder is
// refused with kNotARegularFile and left as it is.  The new file keeps the old one's
// permissions and, where the process may, its owner and group; a file made anew gets what the
// umask gives.  A write-protected file (no write permission for anyone, or none for this
// process) is refused with EACCES unless writeProtected says Replace.  A file with other hard
// links is replaced under this name only.  Throws FileCreateError when the new file cannot be
// made or put in place, FileWriteError when writing it fails.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         WriteProtected writeProtected = WriteProtected::Refuse);

// Whether path (its links followed) names an existing regular file that WriteFileAtomically
// would refuse as write-protected.
bool IsWriteProtectedFile(const std::string& path);

// Reads at most maxBytes from the start of the regular file at path (following symbolic
// links).  error is set as by OpenForReading or a failed read.
struct ReadResult {
    std::vector<std::uint8_t> bytes;
    int error = 0;
};
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace base
