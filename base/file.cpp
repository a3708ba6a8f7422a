#include "base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>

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

// Symbolic links followed by hand before the kernel's own limit would be reached.
constexpr int kMostLinksFollowed = 40;

// Where a save lands: the name with its symbolic links followed, as far as they lead (a dangling
// link leads to the name it points at), and what is there now.
struct SaveTarget {
    std::filesystem::path path;
    bool exists = false;
    struct stat info {};
};

SaveTarget ResolveSaveTarget(const std::string& name) {
    SaveTarget target;
    target.path = name;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno == ENOENT) return target;
            throw FileCreateError(FullPath(name), errno == ELOOP ? kLinkLoop : errno);
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), linked.data(), linked.size());
        if (length < 0) throw FileCreateError(FullPath(name), errno);
        if (static_cast<std::size_t>(length) == linked.size())
            throw FileCreateError(FullPath(name), ENAMETOOLONG);
        linked.resize(static_cast<std::size_t>(length));
        target.path = target.path.parent_path() / linked;
    }
    throw FileCreateError(FullPath(name), kLinkLoop);
}

// A file with no write permission for anyone, or none for this process, is not replaced
// unless the caller says so: root may write anything, but a file made read-only was meant to
// stay as it is.
bool IsWriteProtected(const SaveTarget& target) {
    if ((target.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// A name for the temporary file beside the target that stays within the folder's name limit:
// "." + (the start of) the target's name + "." + six random letters.
std::string TemporaryName(const std::filesystem::path& target, std::uint64_t random) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    constexpr std::size_t kSuffixLength = 7;  // "." + six letters
    const std::size_t room =
        (limit > 0 ? static_cast<std::size_t>(limit) : 255) - 1 - kSuffixLength;
    std::string name = "." + target.filename().string().substr(0, room) + ".";
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t i = 0; i + 1 < kSuffixLength; ++i, random /= 36) name += kLetters[random % 36];
    return (target.parent_path() / name).string();
}

// A new, empty file beside target that is removed again unless it is kept.  It is created
// with mode 0666, so that it gets the permissions the umask (and any default ACL of the folder)
// gives a new file.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && !file_.isOpen(); ++attempt) {
            std::string name = TemporaryName(target, (std::uint64_t{random()} << 32) | random());
            file_ = FileDescriptor(
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (file_.isOpen())
                path_ = std::move(name);
            else if (errno != EEXIST)
                break;
        }
        error_ = file_.isOpen() ? 0 : errno;
    }
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    FileDescriptor& file() { return file_; }
    int error() const { return error_; }
    const std::string& path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    FileDescriptor file_;
    std::string path_;
    int error_ = 0;
};

// The replacement takes the old file's owner and group where the process may give them, and
// its permissions (after the owner, as a change of owner clears set-user-ID bits).
void TakeOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         WriteProtected writeProtected) {
    const SaveTarget target = ResolveSaveTarget(path);
    if (target.path.filename().empty() || (target.exists && !S_ISREG(target.info.st_mode)))
        throw FileCreateError(FullPath(path), kNotARegularFile);
    if (target.exists && writeProtected == WriteProtected::Refuse && IsWriteProtected(target))
        throw FileCreateError(FullPath(path), EACCES);

    TemporaryFile temporary(target.path);
    if (!temporary.file().isOpen()) throw FileCreateError(FullPath(path), temporary.error());
    const int fd = temporary.file().get();
    if (target.exists) TakeOwnerAndMode(fd, target.info);
    int error = temporary.file().WriteFully(bytes).error;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (const int closed = temporary.file().Close(); error == 0) error = closed;
    if (error != 0) throw FileWriteError(FullPath(path), error);
    if (::rename(temporary.path().c_str(), target.path.c_str()) != 0)
        throw FileCreateError(FullPath(path), errno);
    temporary.Keep();
}

bool IsWriteProtectedFile(const std::string& path) {
    try {
        const SaveTarget target = ResolveSaveTarget(path);
        return target.exists && S_ISREG(target.info.st_mode) && IsWriteProtected(target);
    } catch (const Error&) {
        return false;
    }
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
