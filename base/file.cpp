#include "base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "base/errors.h"
#include "base/interrupted_save.h"
#include "base/kept_attributes.h"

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

// A link met again is a loop; a chain longer than the kernel follows may be one or not.
SaveTarget ResolveSaveTarget(const std::string& name, SymbolicLinks links) {
    SaveTarget target;
    target.path = name;
    std::set<std::pair<dev_t, ino_t>> linksMet;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno == ENOENT) return target;
            throw FileCreateError(FullPath(name), errno);
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        if (links == SymbolicLinks::Refuse) throw FileCreateError(FullPath(name), kSymbolicLink);
        if (!linksMet.emplace(target.info.st_dev, target.info.st_ino).second)
            throw FileCreateError(FullPath(name), kLinkLoop);
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), linked.data(), linked.size());
        if (length < 0) throw FileCreateError(FullPath(name), errno);
        if (static_cast<std::size_t>(length) == linked.size())
            throw FileCreateError(FullPath(name), ENAMETOOLONG);
        linked.resize(static_cast<std::size_t>(length));
        target.path = target.path.parent_path() / linked;
    }
    throw FileCreateError(FullPath(name), ELOOP);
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
std::string TemporaryName(int folder, const std::string& targetName) {
    std::random_device device;
    std::uint64_t random = (std::uint64_t{device()} << 32) | device();
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    constexpr std::size_t kSuffixLength = 7;  // "." + six letters
    const std::size_t room =
        (limit > 0 ? static_cast<std::size_t>(limit) : 255) - 1 - kSuffixLength;
    std::string name = "." + targetName.substr(0, room) + ".";
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t i = 0; i + 1 < kSuffixLength; ++i, random /= 36) name += kLetters[random % 36];
    return name;
}

constexpr int kNameAttempts = 100;

// A folder whose entries can be neither renamed nor removed would keep the temporary file.
bool KeepsEveryEntry(int folder) {
    struct statx info {};
    return ::statx(folder, "", AT_EMPTY_PATH, 0, &info) == 0 &&
           (info.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0;
}

// The file a save replaces, open for reading its access control list and extended attributes
// (not open when it cannot be read).
FileDescriptor OpenReplaced(const std::filesystem::path& path, const struct stat& expected) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || info.st_dev != expected.st_dev ||
        info.st_ino != expected.st_ino)
        return FileDescriptor();
    return file;
}

}  // namespace

// The new file of a save, made in the folder held open as folder.  Where the file system can,
// it is made without a name (O_TMPFILE) and gets one only just before it is renamed over the
// target, so that nothing is left behind even when the process is killed; elsewhere it is made
// with a name at once.  A name it has is registered for removal on termination signals and
// removed again unless the file was put in place.
class TemporaryFile {
public:
    // mode as for open: 0666 lets the umask or the folder's default ACL decide.
    TemporaryFile(int folder, std::string targetName, mode_t mode)
        : folder_(folder), targetName_(std::move(targetName)) {
        file_ = FileDescriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (file_.isOpen() || !IsTmpfileRefused(errno)) {
            error_ = file_.isOpen() ? 0 : errno;
            return;
        }
        error_ = MakeNamed([&](const std::string& name) {
            file_ = FileDescriptor(::openat(
                folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            return file_.isOpen();
        });
    }
    ~TemporaryFile() {
        file_.Close();
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    FileDescriptor& file() { return file_; }
    int error() const { return error_; }

    // Gives a file made without a name its name beside the target: 0 or the error number.
    int Name() {
        if (!name_.empty()) return 0;
        const std::string open = "/proc/self/fd/" + std::to_string(file_.get());
        return MakeNamed([&](const std::string& name) {
            return ::linkat(AT_FDCWD, open.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
    }
    // Renames the named file over the target in the folder held open, the folder that was
    // checked, even if its path leads elsewhere by now: 0 or the error number.
    int PutInPlace() {
        if (::renameat(folder_, name_.c_str(), folder_, targetName_.c_str()) != 0) return errno;
        registered_.reset();
        name_.clear();
        return 0;
    }

private:
    static bool IsTmpfileRefused(int error) {
        return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
    }

    // Tries fresh names until make succeeds or fails for another reason than a taken name.
    template <class Make>
    int MakeNamed(const Make& make) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = TemporaryName(folder_, targetName_);
            // Registered before it exists, so that no signal finds it made but unregistered.
            auto registered = std::make_unique<RegisteredTemporaryName>(folder_, name);
            if (make(name)) {
                name_ = std::move(name);
                registered_ = std::move(registered);
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    int folder_;
    std::string targetName_;
    FileDescriptor file_;
    std::string name_;  // empty while the file has no name or once it is in place
    std::unique_ptr<RegisteredTemporaryName> registered_;
    int error_ = 0;
};

AtomicFileWriter::AtomicFileWriter(const std::string& path, WriteProtected writeProtected,
                                   SymbolicLinks links)
    : path_(path) {
    const SaveTarget target = ResolveSaveTarget(path, links);
    if (target.exists && S_ISDIR(target.info.st_mode))
        throw FileCreateError(FullPath(path), EISDIR);
    if (target.path.filename().empty() || (target.exists && !S_ISREG(target.info.st_mode)))
        throw FileCreateError(FullPath(path), kNotARegularFile);
    if (target.exists && writeProtected == WriteProtected::Refuse && IsWriteProtected(target))
        throw FileCreateError(FullPath(path), EACCES);

    const std::filesystem::path folder =
        target.path.parent_path().empty() ? "." : target.path.parent_path();
    folder_ = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.isOpen()) throw FileCreateError(FullPath(path), errno);
    if (KeepsEveryEntry(folder_.get())) throw FileCreateError(FullPath(path), EPERM);

    // A replacement starts open to its owner only and gets the old file's rights in full
    // before anything is written to it.
    temporary_ = std::make_unique<TemporaryFile>(folder_.get(), target.path.filename().string(),
                                                 target.exists ? 0600 : 0666);
    if (temporary_->error() != 0) throw FileCreateError(FullPath(path), temporary_->error());
    if (target.exists) {
        const FileDescriptor replaced = OpenReplaced(target.path, target.info);
        const int file = temporary_->file().get();
        notKept_ = TakeOverAttributes(replaced.get(), target.info, file, FullPath(path));
        privileges_ = std::make_unique<WriteClearedPrivileges>(
            ReadWriteClearedPrivileges(replaced.get(), target.info, file));
    }
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Fail(int error) {
    if (error_ == 0) error_ = error;
    temporary_->file().Close();
    throw FileWriteError(FullPath(path_), error_);
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    FileDescriptor& file = temporary_->file();
    if (error_ != 0 || !file.isOpen()) Fail(error_ != 0 ? error_ : EBADF);
    if (const int error = file.WriteFully(bytes).error; error != 0) Fail(error);
}

NotKept AtomicFileWriter::Commit() {
    FileDescriptor& file = temporary_->file();
    if (error_ != 0 || !file.isOpen()) Fail(error_ != 0 ? error_ : EBADF);
    if (privileges_)
        for (Message& lost : GiveWriteClearedPrivileges(file.get(), *privileges_, FullPath(path_)))
            notKept_.push_back(std::move(lost));
    if (::fsync(file.get()) != 0) Fail(errno);
    if (const int error = temporary_->Name(); error != 0)
        throw FileCreateError(FullPath(path_), error);
    if (const int closed = file.Close(); closed != 0) Fail(closed);
    if (const int error = temporary_->PutInPlace(); error != 0)
        throw FileCreateError(FullPath(path_), error);
    return notKept_;
}

NotKept WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                            WriteProtected writeProtected, SymbolicLinks links) {
    AtomicFileWriter file(path, writeProtected, links);
    file.Write(bytes);
    return file.Commit();
}

bool IsWriteProtectedFile(const std::string& path) {
    try {
        const SaveTarget target = ResolveSaveTarget(path, SymbolicLinks::Follow);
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
