#include "lens/lens_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lens/carried_table.h"
#include "platform/errors.h"
#include "platform/file_writing.h"

TLensTable LensTable;

namespace {

std::int32_t ReadInt32LE(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

void WriteInt32LE(std::int32_t value, std::uint8_t* p) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

TLensTable LensTableFromBytes(std::span<const std::uint8_t> bytes) {
    TLensTable table;
    const std::uint8_t* p = bytes.data();
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius, p += 8)
            table[row][radius] = {ReadInt32LE(p), ReadInt32LE(p + 4)};
    return table;
}

std::vector<std::uint8_t> LensTableToBytes(const TLensTable& table) {
    std::vector<std::uint8_t> bytes(kLensTableBytes);
    std::uint8_t* p = bytes.data();
    for (int row = 1; row <= kLensRows; ++row)
        for (int radius = 1; radius <= kLensRadii; ++radius, p += 8) {
            WriteInt32LE(table[row][radius].Radial, p);
            WriteInt32LE(table[row][radius].Tangential, p + 4);
        }
    return bytes;
}

TLensTable ReadLensTableFile(const std::string& fileName) {
    int fd = ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw platform::InOutError::FromErrno(errno);
    std::vector<std::uint8_t> record(kLensTableBytes);
    std::size_t done = 0;
    while (done < record.size()) {
        ssize_t n = ::read(fd, record.data() + done, record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            throw platform::InOutError::FromErrno(e);
        }
        if (n == 0) {
            ::close(fd);
            throw platform::InOutError(platform::kReadBeyondEndOfFile);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throw platform::InOutError::FromErrno(errno);
    return LensTableFromBytes(record);
}

void LoadLensTableVia(std::span<const std::uint8_t> carriedBytes, const std::string& fileName,
                      TLensTable& into) {
    // A symbolic link planted as the table file must not redirect the write.
    platform::WriteWholeFile(fileName, carriedBytes, platform::SymbolicLinks::Refuse);
    into = ReadLensTableFile(fileName);
}

void LoadLensTable() { LoadLensTableVia(CarriedLensTableBytes(), kLensTableFileName, LensTable); }
