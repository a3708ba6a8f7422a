/*
 * Writes a whole byte span to a path with the POSIX open/write/close calls, reporting failures in
 * the program's messages.
 */
#include "platform/file_writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace platform {

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    SymbolicLinks links) {
    // O_NOFOLLOW makes open fail when the last part of the path is a symbolic link, which is
    // reported as FileCreateError.
    const int noFollow = links == SymbolicLinks::Refuse ? O_NOFOLLOW : 0;
    // O_TRUNC empties an existing file; mode 0644 applies only to a newly created one, less the
    // process's umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | noFollow, 0644);
    if (fd < 0) throw FileCreateError(FullPath(path), errno);
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 is treated as a failure too, since retrying it could loop forever.
        if (n <= 0) {
            ::close(fd);
            throw Error("Stream-Schreibfehler");
        }
        done += static_cast<std::size_t>(n);
    }
    // A failure that shows only when the file is closed is reported as a write error as well.
    if (::close(fd) != 0) throw Error("Stream-Schreibfehler");
}

}  // namespace platform
