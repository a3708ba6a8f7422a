// Files as the program opens them: regular files only, never blocking, whole or not at all.

#include "base/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/errors.h"
#include "file_size_limit.h"
#include "test_support.h"
#include "tests/temporary_working_folder.h"

namespace fs = std::filesystem;

namespace {

// Views the text's bytes without copying. A temporary stays valid for the full expression of the
// call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileTest : public ::testing::Test {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-file"};
    // A reference to the temporary folder's path. It must be declared after working_, which is
    // initialised first.
    const fs::path& folder_ = working_.path();
};

// Opening a FIFO for reading with no writer would block, so a hang here means the open waited.
// Non-regular nodes report base::kNotARegularFile, a folder EISDIR, and a missing name ENOENT.
TEST_F(FileTest, OpeningRefusesWhatIsNotARegularFileWithoutWaiting) {
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directory("folder");
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {"pipe", base::kNotARegularFile},
        {"/dev/zero", base::kNotARegularFile},
        {"folder", EISDIR},
        {"missing", ENOENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::OpenForReading(c.path).error, c.error) << c.path;
        EXPECT_EQ(base::ReadFileStart(c.path, 10).error, c.error) << c.path;
    }
    // Writing is refused the same way, and the pipe stays a pipe.
    EXPECT_EQ(base::OpenForWriting("pipe").error, base::kNotARegularFile);
    EXPECT_TRUE(fs::is_fifo("pipe"));
}

TEST_F(FileTest, ReadFileStartFollowsLinksAndReadsNoMoreThanAsked) {
    WriteFile("table", std::string(100, 'x'));
    fs::create_symlink(folder_ / "table", "link");
    // The link is followed and only 40 of the 100 bytes are read. Asking for 1000 bytes of a
    // 100-byte file gives its 100 without an error.
    const base::ReadResult read = base::ReadFileStart("link", 40);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.bytes.size(), 40u);
    EXPECT_EQ(base::ReadFileStart("table", 1000).bytes.size(), 100u);
}

TEST_F(FileTest, WriteFileAtomicallyRefusesALinkWhereNoneIsTaken) {
    WriteFile("target", "kept");
    fs::create_symlink(folder_ / "target", "link");
    EXPECT_EQ(MessageOf<base::FileCreateError>([] {
                  // SymbolicLinks::Refuse rejects a link as the name itself. The target keeps its
                  // content and the link stays.
                  base::WriteFileAtomically("link", Bytes("x"), base::WriteProtected::Refuse,
                                            base::SymbolicLinks::Refuse);
              }),
              "Datei \"" + (folder_ / "link").string() +
                  "\" kann nicht erstellt werden. Die Datei ist eine symbolische Verknüpfung");
    EXPECT_EQ(ReadFile("target"), "kept");
    EXPECT_TRUE(fs::is_symlink("link"));
}

TEST_F(FileTest, WriteFileAtomicallyReplacesTheWholeFile) {
    // A 5000-byte file replaced by 3 bytes: an overwrite in place would leave "new" followed by
    // 4997 old bytes.
    WriteFile("picture.png", std::string(5000, 'o'));
    base::WriteFileAtomically("picture.png", Bytes("new"));
    EXPECT_EQ(ReadFile("picture.png"), "new");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"picture.png"});

    // Through a symbolic link, the file it names is replaced and the link stays.
    fs::create_symlink(folder_ / "picture.png", "link.png");
    base::WriteFileAtomically("link.png", Bytes("newer"));
    EXPECT_TRUE(fs::is_symlink("link.png"));
    EXPECT_EQ(ReadFile("picture.png"), "newer");
}

TEST_F(FileTest, AFailedAtomicWriteLeavesTheOldFileAndNothingElse) {
    WriteFile("picture.png", "old content");
    // The target's folder vanished.
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [] { base::WriteFileAtomically("gone/picture.png", Bytes("new")); }),
              "Datei \"" + (folder_ / "gone/picture.png").string() +
                  "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht "
                  "finden");
    // A folder where the file should be.
    fs::create_directory("folder.png");
    EXPECT_THROW(base::WriteFileAtomically("folder.png", Bytes("new")), base::FileCreateError);
    EXPECT_TRUE(fs::is_directory("folder.png"));
    // A full disk: /dev/full fails every write.  Written beside it is impossible here, so the
    // write failure is shown through a descriptor of its own.
    const base::FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(full.WriteFully(Bytes("x")).error, ENOSPC);
    EXPECT_EQ(ReadFile("picture.png"), "old content");
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"folder.png", "picture.png"}));
}

TEST_F(FileTest, AnAtomicFileWriterPutsItsFileInPlaceOnlyOnCommit) {
    WriteFile("animation.gif", "old content");
    {
        base::AtomicFileWriter writer("animation.gif");
        writer.Write(Bytes("first "));
        writer.Write(Bytes("second"));
        // Until Commit, the old content is all that the name shows.
        EXPECT_EQ(ReadFile("animation.gif"), "old content");
        writer.Commit();
    }
    EXPECT_EQ(ReadFile("animation.gif"), "first second");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"animation.gif"});

    // Given up half-way: the new file has no name while it is written.
    {
        base::AtomicFileWriter writer("animation.gif");
        writer.Write(Bytes("half"));
        // Destroyed without Commit, the writer leaves the old file as it was.
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"animation.gif"});
    }
    EXPECT_EQ(ReadFile("animation.gif"), "first second");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"animation.gif"});
}

TEST_F(FileTest, AnAtomicFileWriterThatCannotWriteLeavesNothing) {
    const std::string chunk(4096, 'x');
    {
        base::AtomicFileWriter writer("animation.gif");
        // Declared after the writer, so the limit is lifted before the writer's destructor runs.
        // Two 4096-byte chunks (8192 bytes) fit under 10000; a third would reach 12288.
        const FileSizeLimit limit(10000);
        writer.Write(Bytes(chunk));
        writer.Write(Bytes(chunk));
        const std::string tooLarge = "Datei \"" + (folder_ / "animation.gif").string() +
                                     "\" kann nicht geschrieben werden. Die Datei wird zu groß";
        EXPECT_EQ(MessageOf<base::FileWriteError>([&] { writer.Write(Bytes(chunk)); }), tooLarge);
        // Once a write has failed, Commit reports the same error instead of putting the file in
        // place.
        EXPECT_EQ(MessageOf<base::FileWriteError>([&] { writer.Commit(); }), tooLarge);
    }
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{});
    // The constructor already checks the folder, so a missing one throws base::FileCreateError.
    EXPECT_EQ(MessageOf<base::FileCreateError>([] { base::AtomicFileWriter("gone/a.gif"); }),
              "Datei \"" + (folder_ / "gone/a.gif").string() +
                  "\" kann nicht erstellt werden. Das System kann die angegebene Datei nicht "
                  "finden");
}

TEST_F(FileTest, AReadOnlyFolderKeepsItsFile) {
    // root may change any folder, so the check only holds for other users.
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    fs::create_directory("locked");
    WriteFile("locked/picture.png", "old content");
    // Read and search only, so no entry can be made or renamed in the folder.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(base::WriteFileAtomically("locked/picture.png", Bytes("new")),
                 base::FileCreateError);
    EXPECT_EQ(ReadFile("locked/picture.png"), "old content");
    // Write access is given back so the temporary folder can be removed.
    fs::permissions("locked", fs::perms::owner_all);
}

}  // namespace
