#pragma once
// Files as the program reads and writes them: descriptors that close themselves, opening
// that never blocks and takes regular files only, whole-file writes with the program's
// messages.  Named pipes, devices and sockets are refused everywhere a path is opened, so
// that no name planted in a folder can hang the program or feed it endless bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/message.h"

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

// Messages for the user, one for each thing a new file could not take over from the file it
// replaced (base/kept_attributes.h); none when it took everything.
using NotKept = std::vector<Message>;

// Whether a save may replace a write-protected file (see WriteFileAtomically).
enum class WriteProtected { Refuse, Replace };

// Writes bytes to a new file beside the file path names and renames it over that file, so
// that it holds either its old content or all of bytes, and nothing is left behind on failure
// or when SIGINT, SIGTERM or SIGHUP ends the program (see base/interrupted_save.h).
// Only a regular file is written: symbolic links are followed to the file they name (a dangling
// link to the name it points at) and stay links, or with SymbolicLinks::Refuse a link at path is
// refused with kSymbolicLink; links that lead round in a loop are refused with kLinkLoop, more
// than 40 in a row with ELOOP.  A folder is refused with EISDIR, a device, named pipe or socket
// with kNotARegularFile, each left as it is, and so is a file in an append-only or
// immutable folder (EPERM), where nothing could be renamed or removed.  The new file takes over
// the old one's permissions, access control list and extended attributes and, where the process
// may, its owner and group (base/kept_attributes.h); what it cannot take over is answered, and
// then it grants no one more access than the old file did.  A file made anew gets what the umask
// (or the folder's default ACL) gives.  A write-protected file (no write permission for anyone,
// or none for this process) is refused with EACCES unless writeProtected says Replace.  A file
// with other hard links is replaced under this name only.  Throws FileCreateError when the new
// file cannot be made or put in place, FileWriteError when writing it fails.
NotKept WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                            WriteProtected writeProtected = WriteProtected::Refuse,
                            SymbolicLinks links = SymbolicLinks::Follow);

// Whether path (its links followed) names an existing regular file that WriteFileAtomically
// would refuse as write-protected.
bool IsWriteProtectedFile(const std::string& path);

class TemporaryFile;
struct WriteClearedPrivileges;

// WriteFileAtomically for content made piece by piece, too large to hold at once: a new file
// beside the file path names takes the bytes as they come, and Commit puts it in place.  Until
// then that file keeps its old content; a writer destroyed without Commit, or whose Write or
// Commit failed, leaves nothing behind.  The same targets, permissions, errors and messages as
// WriteFileAtomically.
class AtomicFileWriter {
public:
    // Throws FileCreateError when the target is refused or the new file cannot be made.
    explicit AtomicFileWriter(const std::string& path,
                              WriteProtected writeProtected = WriteProtected::Refuse,
                              SymbolicLinks links = SymbolicLinks::Follow);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Throws FileWriteError when a write fails, and for every write after it.
    void Write(std::span<const std::uint8_t> bytes);
    // Makes the file durable and renames it over the target: FileWriteError when the file
    // cannot be finished, FileCreateError when it cannot be put in place.  Answers what the new
    // file could not take over from the old one.
    NotKept Commit();

private:
    [[noreturn]] void Fail(int error);

    std::string path_;       // as given, for messages
    FileDescriptor folder_;  // the folder the new file is made in
    std::unique_ptr<TemporaryFile> temporary_;
    NotKept notKept_;
    std::unique_ptr<WriteClearedPrivileges> privileges_;  // given once the content is written
    int error_ = 0;                                       // of the first failed write
};

// Reads at most maxBytes from the start of the regular file at path (following symbolic
// links).  error is set as by OpenForReading or a failed read.
struct ReadResult {
    std::vector<std::uint8_t> bytes;
    int error = 0;
};
ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace base
