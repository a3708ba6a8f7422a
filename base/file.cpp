#include "base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/errors.h"

namespace base {

FileDescriptor::~FileDescriptor() { Close(); }

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int FileDescriptor::Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(release());
    return result == 0 ? 0 : errno;
}

FileDescriptor::Transfer FileDescriptor::ReadFully(std::span<std::uint8_t> into) const {
    Transfer done;
    while (done.bytes < into.size()) {
        const ssize_t n = ::read(fd_, into.data() + done.bytes, into.size() - done.bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            done.error = errno;
            break;
        }
        if (n == 0) break;
        done.bytes += static_cast<std::size_t>(n);
    }
    return done;
}

FileDescriptor::Transfer FileDescriptor::WriteFully(std::span<const std::uint8_t> from) const {
    Transfer done;
    while (done.bytes < from.size()) {
        const ssize_t n = ::write(fd_, from.data() + done.bytes, from.size() - done.bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            done.error = n < 0 ? errno : ENOSPC;
            break;
        }
        done.bytes += static_cast<std::size_t>(n);
    }
    return done;
}

namespace {

bool ClearNonBlocking(int fd) {
    const int status = ::fcntl(fd, F_GETFL);
    return status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0;
}

// Opens without blocking (a named pipe without a peer would wait for one forever), takes
// regular files only, then makes the descriptor blocking again for plain reads and writes.
OpenedFile OpenRegular(const std::string& path, int flags, SymbolicLinks links) {
    if (links == SymbolicLinks::Refuse) flags |= O_NOFOLLOW;
    OpenedFile opened;
    opened.file = FileDescriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!opened.file.isOpen()) {
        // A named pipe opened for writing without a reader.
        opened.error = errno == ENXIO ? kNotARegularFile : errno;
        return opened;
    }
    struct stat info {};
    if (::fstat(opened.file.get(), &info) != 0) {
        opened.error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        opened.error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        opened.error = kNotARegularFile;
    } else if (!ClearNonBlocking(opened.file.get())) {
        opened.error = errno;
    }
    if (opened.error != 0) opened.file = FileDescriptor();
    return opened;
}

}  // namespace

OpenedFile OpenForReading(const std::string& path, SymbolicLinks links) {
    return OpenRegular(path, O_RDONLY, links);
}

OpenedFile OpenForWriting(const std::string& path, SymbolicLinks links) {
    OpenedFile opened = OpenRegular(path, O_WRONLY | O_CREAT, links);
    // Emptied only now that it is known to be a regular file.
    if (opened.file.isOpen() && ::ftruncate(opened.file.get(), 0) != 0) {
        opened.error = errno;
        opened.file = FileDescriptor();
    }
    return opened;
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    SymbolicLinks links) {
    OpenedFile opened = OpenForWriting(path, links);
    if (opened.error != 0) throw FileCreateError(FullPath(path), opened.error);
    if (opened.file.WriteFully(bytes).error != 0 || opened.file.Close() != 0)
        throw Error(kStreamWriteError);
}

namespace {

// A new, empty file beside target that is removed again unless it is kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        std::string name =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        file_ = FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
        if (file_.isOpen()) path_ = name;
    }
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    FileDescriptor& file() { return file_; }
    const std::string& path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    FileDescriptor file_;
    std::string path_;
};

// The permissions a newly created file gets.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, ignored))
        target = std::filesystem::weakly_canonical(target, ignored);
    if (target.filename().empty()) throw FileCreateError(FullPath(path), EISDIR);

    TemporaryFile temporary(target);
    if (!temporary.file().isOpen()) throw FileCreateError(FullPath(path), errno);
    const int fd = temporary.file().get();
    if (temporary.file().WriteFully(bytes).error != 0 || ::fchmod(fd, NewFileMode()) != 0 ||
        ::fsync(fd) != 0 || temporary.file().Close() != 0)
        throw Error(kStreamWriteError);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throw FileCreateError(FullPath(path), errno);
    temporary.Keep();
}

ReadResult ReadFileStart(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    OpenedFile opened = OpenForReading(path);
    if (opened.error != 0) {
        result.error = opened.error;
        return result;
    }
    result.bytes.resize(maxBytes);
    const FileDescriptor::Transfer read = opened.file.ReadFully(result.bytes);
    result.bytes.resize(read.bytes);
    result.error = read.error;
    return result;
}

}  // namespace base
