// Saving over whatever a name points at: regular files only, links kept, permissions and owner
// kept, write-protected files left alone, long names, and the cause of a failure.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "base/file.h"
#include "test_support.h"
#include "tests/temporary_working_folder.h"

namespace fs = std::filesystem;

namespace {

// Views the text's bytes without copying. A temporary such as Bytes("new") stays valid until the
// end of the full expression, which covers the write call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Sorted, so that comparisons with the listed vectors do not depend on the order in which the
// folder is read.
std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const char* path) {
    struct stat info {};
    // lstat reports a link's own mode, not its target's. On failure the zero-initialised mode is
    // returned after the expectation fails.
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    return info.st_mode;
}

// The message expected from base::FileCreateError: the name made into a full path, then the
// reason.
std::string CannotCreate(const std::string& name, const std::string& reason) {
    return "Datei \"" + base::FullPath(name) + "\" kann nicht erstellt werden. " + reason;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    TemporaryWorkingFolder working_{"magnetlinse-atomic-write"};
};

// Each name's mode is compared before and after, to show it was not replaced. The final listing
// shows that no temporary file is left.
TEST_F(AtomicWriteTest, RefusesWhatIsNotARegularFileAndLeavesIt) {
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_symlink("pipe", "link-to-pipe");
    fs::create_directory("folder");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    // Binding creates the socket's entry in the folder, and closing the descriptor leaves that
    // entry in place.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(socketFd);
    std::vector<std::string> names = {"pipe", "link-to-pipe", "socket"};
    // A device node of its own, a copy of /dev/null, so that a fault harms nothing else.
    if (::mknod("device", S_IFCHR | 0666, makedev(1, 3)) == 0) {
        // mknod usually needs privilege, so the device cases are only added when it succeeded.
        fs::create_symlink("device", "link-to-device");
        names.insert(names.end(), {"device", "link-to-device"});
    }
    const auto before = FolderEntries();
    for (const std::string& name : names) {
        const mode_t mode = ModeOf(name.c_str());
        // Links to a pipe or a device are followed, and get the same refusal as the node itself.
        EXPECT_EQ(MessageOf<base::FileCreateError>(
                      [&] { base::WriteFileAtomically(name, Bytes("new")); }),
                  CannotCreate(name, "Der Name bezeichnet keine gewöhnliche Datei"));
        EXPECT_EQ(ModeOf(name.c_str()), mode) << name;
    }
    // A folder gets a reason of its own, different from the other kinds of node.
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [&] { base::WriteFileAtomically("folder", Bytes("new")); }),
              CannotCreate("folder", "Der Name bezeichnet einen Ordner"));
    EXPECT_EQ(FolderEntries(), before) << "nothing left behind";
}

TEST_F(AtomicWriteTest, RefusesADeviceNodeReachedThroughALink) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    ASSERT_EQ(::mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
    // An absolute target, so the link leads to the node from anywhere.
    fs::create_symlink(fs::absolute("full"), "v.png");
    EXPECT_THROW(base::WriteFileAtomically("v.png", Bytes("new")), base::FileCreateError);
    EXPECT_TRUE(S_ISCHR(ModeOf("full")));
    EXPECT_TRUE(fs::is_symlink("v.png"));
}

TEST_F(AtomicWriteTest, WritesThroughLinksWhichStayLinks) {
    fs::create_directory("real");
    WriteFile("real/picture.png", "old");
    struct Case {
        std::string link, pointsAt, written;
    };
    // A direct link, a chain of two, a dangling link whose target is created, and a relative
    // target that leaves the working folder and comes back in by its name. written is where the
    // content must appear.
    const Case cases[] = {
        {"link.png", "real/picture.png", "real/picture.png"},
        {"chain.png", "link.png", "real/picture.png"},
        {"dangling.png", "real/new.png", "real/new.png"},
        {"relative.png", "../" + working_.path().filename().string() + "/real/other.png",
         "real/other.png"},
    };
    for (const Case& c : cases) {
        // Links are made in case order, so chain.png already finds link.png.
        fs::create_symlink(c.pointsAt, c.link);
        base::WriteFileAtomically(c.link, Bytes("through " + c.link));
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
        EXPECT_EQ(ReadFile(c.written), "through " + c.link);
    }
    // Only the links and real are listed: no temporary file lands beside a link.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"chain.png", "dangling.png", "link.png",
                                                         "real", "relative.png"}));
}

TEST_F(AtomicWriteTest, ALinkLoopIsNamedAsSuchAndALongChainIsNot) {
    // Two links that point at each other. Here the writer names the loop itself, unlike the long
    // chain below.
    fs::create_symlink("b.png", "a.png");
    fs::create_symlink("a.png", "b.png");
    EXPECT_EQ(
        MessageOf<base::FileCreateError>([] { base::WriteFileAtomically("a.png", Bytes("x")); }),
        CannotCreate("a.png", "Die symbolischen Verknüpfungen des Namens bilden eine Schleife"));

    // 41 links, each to the next, the last to a file: longer than the kernel follows.
    WriteFile("end.png", "old");
    // Round i makes chain<i> point at chain<i+1>, and round 40 points chain40 at end.png, so
    // chain0 starts 41 links deep.
    for (int i = 0; i < 41; ++i)
        fs::create_symlink(i == 40 ? "end.png" : "chain" + std::to_string(i + 1),
                           "chain" + std::to_string(i));
    // The system answers a loop and an overlong chain with the same error, so this text covers
    // both.
    const std::string tooMany =
        "Der Name führt über zu viele symbolische Verknüpfungen oder über eine Schleife von ihnen";
    EXPECT_EQ(
        MessageOf<base::FileCreateError>([] { base::WriteFileAtomically("chain0", Bytes("x")); }),
        CannotCreate("chain0", tooMany));
    EXPECT_EQ(ReadFile("end.png"), "old");
    // The system's own answer for a loop on the way is as unsure.
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [] { base::WriteFileAtomically("a.png/picture.png", Bytes("x")); }),
              CannotCreate("a.png/picture.png", tooMany));
}

// 252 + 4 gives a 256-byte name, one byte over the 255-byte limit for a name on common Linux file
// systems.
TEST_F(AtomicWriteTest, ANameTooLongIsNamedAsSuch) {
    const std::string name = std::string(252, 'n') + ".png";
    EXPECT_EQ(
        MessageOf<base::FileCreateError>([&] { base::WriteFileAtomically(name, Bytes("x")); }),
        CannotCreate(name, "Der Name ist zu lang"));
}

// Under umask 027 a new file gets 0640 (0666 & ~027). The replaced files keep 0600 and 0664, even
// though the umask would strip 0664's group write bit, so the old mode is carried over rather than
// worked out again.
TEST_F(AtomicWriteTest, KeepsThePermissionsOfTheOldFileAndGivesANewOneTheUmasks) {
    WriteFile("private.png", "old");
    fs::permissions("private.png", fs::perms(0600));
    WriteFile("shared.png", "old");
    fs::permissions("shared.png", fs::perms(0664));
    // The umask is process-wide, so it is put back after the writes.
    const mode_t previousMask = ::umask(027);
    base::WriteFileAtomically("private.png", Bytes("new"));
    base::WriteFileAtomically("shared.png", Bytes("new"));
    base::WriteFileAtomically("fresh.png", Bytes("new"));
    ::umask(previousMask);
    EXPECT_EQ(ModeOf("private.png") & 07777, 0600u);
    EXPECT_EQ(ModeOf("shared.png") & 07777, 0664u);
    EXPECT_EQ(ModeOf("fresh.png") & 07777, 0640u);
    EXPECT_EQ(ReadFile("private.png"), "new");
}

TEST_F(AtomicWriteTest, KeepsTheOwnerOfTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    WriteFile("theirs.png", "old");
    // Only root can hand the file to another owner. The replacement must carry the old uid and gid
    // over.
    ASSERT_EQ(::chown("theirs.png", 65534, 65534), 0);
    base::WriteFileAtomically("theirs.png", Bytes("new"));
    struct stat info {};
    ASSERT_EQ(::stat("theirs.png", &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

// By default a 0444 file is refused with "Zugriff verweigert", although its folder would allow a
// replacement. WriteProtected::Replace replaces it and keeps 0444. A missing file does not count
// as write-protected.
TEST_F(AtomicWriteTest, AWriteProtectedFileIsReplacedOnlyWhenAskedTo) {
    WriteFile("locked.png", "old");
    fs::permissions("locked.png", fs::perms(0444));
    EXPECT_TRUE(base::IsWriteProtectedFile("locked.png"));
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [] { base::WriteFileAtomically("locked.png", Bytes("new")); }),
              CannotCreate("locked.png", "Zugriff verweigert"));
    EXPECT_EQ(ReadFile("locked.png"), "old");

    base::WriteFileAtomically("locked.png", Bytes("new"), base::WriteProtected::Replace);
    EXPECT_EQ(ReadFile("locked.png"), "new");
    EXPECT_EQ(ModeOf("locked.png") & 07777, 0444u);
    WriteFile("open.png", "old");
    EXPECT_FALSE(base::IsWriteProtectedFile("open.png"));
    EXPECT_FALSE(base::IsWriteProtectedFile("missing.png"));
}

TEST_F(AtomicWriteTest, TakesEveryNameTheFileSystemTakes) {
    // Total lengths including ".png"; 255 is the full limit. Each name is written twice, so both
    // creating and replacing must work at that length.
    for (const std::size_t length : {248u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".png";
        base::WriteFileAtomically(name, Bytes("new"));
        EXPECT_EQ(ReadFile(name), "new") << length;
        base::WriteFileAtomically(name, Bytes("newer"));
        EXPECT_EQ(ReadFile(name), "newer") << length;
    }
    // This name is not valid UTF-8, so names must pass through as raw bytes.
    const std::string latin1 = "b\xe4r.png";
    base::WriteFileAtomically(latin1, Bytes("new"));
    EXPECT_EQ(ReadFile(latin1), "new");
}

// A file size limit makes the write fail as a full disk would, after the file was made.
TEST_F(AtomicWriteTest, AFailedWriteNamesTheFileAndTheCause) {
    WriteFile("picture.png", "old content");
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with EFBIG instead.
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit, so that only the soft limit is lowered to 16
    // bytes and can be raised back.
    rlimit small = previous;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string message = MessageOf<base::FileWriteError>(
        [] { base::WriteFileAtomically("picture.png", Bytes(std::string(100, 'x'))); });
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousSignal);
    // The limit and the handler are restored right after the call, so the checks and later tests
    // run unrestricted.
    EXPECT_EQ(message, "Datei \"" + base::FullPath("picture.png") +
                           "\" kann nicht geschrieben werden. Die Datei wird zu groß");
    EXPECT_EQ(ReadFile("picture.png"), "old content");
    // The old content stays, and the temporary file is gone.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"picture.png"});
    // A full disk cannot be produced here, so the ENOSPC text is checked on the error type
    // directly.
    EXPECT_EQ(base::FileWriteError("/x", ENOSPC).what(),
              std::string("Datei \"/x\" kann nicht geschrieben werden. Auf dem Datenträger ist "
                          "nicht genügend Speicherplatz vorhanden"));
}

// Sets or clears a folder's inode flags (append-only, immutable) for as long as it lives.
class FolderFlags {
public:
    // If open fails, fd_ is -1, the first ioctl fails and set_ stays false. The comma expression
    // ORs flags into now only after a successful read, and error_ keeps the errno of whichever
    // step failed.
    FolderFlags(const char* folder, int flags) : fd_(::open(folder, O_RDONLY | O_DIRECTORY)) {
        int now = 0;
        set_ = ::ioctl(fd_, FS_IOC_GETFLAGS, &now) == 0 && (now |= flags, true) &&
               ::ioctl(fd_, FS_IOC_SETFLAGS, &now) == 0;
        error_ = set_ ? 0 : errno;
        // The flags as read, minus the requested ones. The destructor writes this back, so the
        // requested flags end up cleared even if they were set before.
        cleared_ = now & ~flags;
    }
    ~FolderFlags() {
        // Only a folder whose flags were changed is written back.
        if (set_) ::ioctl(fd_, FS_IOC_SETFLAGS, &cleared_);
        ::close(fd_);
    }
    FolderFlags(const FolderFlags&) = delete;
    FolderFlags& operator=(const FolderFlags&) = delete;

    bool set() const { return set_; }
    int error() const { return error_; }

private:
    int fd_;
    bool set_ = false;
    int error_ = 0;
    int cleared_ = 0;
};

// Neither a renamed nor an unlinked entry is possible there: refused before anything is made.
TEST_F(AtomicWriteTest, AnAppendOnlyFolderIsRefusedAndKeepsItsFile) {
    fs::create_directory("log");
    WriteFile("log/picture.png", "old");
    const FolderFlags appendOnly("log", FS_APPEND_FL);
    // Setting these flags needs CAP_LINUX_IMMUTABLE, and some file systems lack them. The test is
    // then skipped with the errno.
    if (!appendOnly.set())
        GTEST_SKIP() << "cannot make a folder append-only: " << appendOnly.error();
    EXPECT_EQ(MessageOf<base::FileCreateError>(
                  [] { base::WriteFileAtomically("log/picture.png", Bytes("new")); }),
              CannotCreate("log/picture.png", "Zugriff verweigert"));
    // The folder still lists only the original file: nothing was made in it before the refusal.
    EXPECT_EQ(ReadFile("log/picture.png"), "old");
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator("log"))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"picture.png"});
}

std::vector<std::string> EntriesOf(const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file is put in place in the folder that was checked and held open, whatever its path
// names by then: nothing lands where the old path leads now.
TEST_F(AtomicWriteTest, AFolderRenamedWhileTheFileIsWrittenGetsTheFile) {
    // Both creating a new file and replacing an existing one.
    for (const bool existed : {false, true}) {
        fs::create_directory("pictures");
        if (existed) WriteFile("pictures/a.gif", "old");
        {
            base::AtomicFileWriter writer("pictures/a.gif");
            writer.Write(Bytes("frames"));
            // The folder is renamed between Write and Commit, and an empty folder takes its old
            // path.
            fs::rename("pictures", "moved");
            fs::create_directory("pictures");
            writer.Commit();
        }
        EXPECT_EQ(EntriesOf("moved"), std::vector<std::string>{"a.gif"}) << existed;
        EXPECT_EQ(ReadFile("moved/a.gif"), "frames");
        EXPECT_EQ(EntriesOf("pictures"), std::vector<std::string>{}) << existed;
        // Clears both folders so the next round starts empty. A rename onto a non-empty "moved"
        // would fail.
        fs::remove_all("moved");
        fs::remove_all("pictures");
    }
}

// Immutable, the folder takes no new name even from root, as a read-only one takes none from
// anyone else.
TEST_F(AtomicWriteTest, AFolderThatStopsTakingNamesWhileTheFileIsWrittenKeepsNothingNew) {
    fs::create_directory("pictures");
    WriteFile("pictures/a.gif", "old");
    // The writer is opened while the folder still takes names.
    base::AtomicFileWriter writer("pictures/a.gif");
    writer.Write(Bytes("frames"));
    {
        // The flags are cleared when this scope ends, before the checks, so the temporary folder
        // can later be removed.
        const FolderFlags immutable("pictures", FS_IMMUTABLE_FL);
        if (!immutable.set())
            GTEST_SKIP() << "cannot make a folder immutable: " << immutable.error();
        // The writer is destroyed at the end of the test, after the flags were cleared.
        EXPECT_THROW(writer.Commit(), base::FileCreateError);
    }
    EXPECT_EQ(EntriesOf("pictures"), std::vector<std::string>{"a.gif"});
    EXPECT_EQ(ReadFile("pictures/a.gif"), "old");
}

}  // namespace

namespace {

// A folder swapped for a link while the file is written: the file lands in the folder that
// was checked and held open, not where the link leads.
TEST_F(AtomicWriteTest, LandsInTheFolderCheckedEvenIfItIsSwappedForALink) {
    fs::create_directory("T");
    fs::create_directory("elsewhere");
    base::AtomicFileWriter writer("T/s.gif");
    writer.Write(Bytes("frames"));
    // The checked folder is moved away, and a link to another folder takes its name.
    fs::rename("T", "T.checked");
    fs::create_directory_symlink("elsewhere", "T");
    writer.Commit();
    EXPECT_EQ(ReadFile("T.checked/s.gif"), "frames");
    // Nothing reaches the link's target.
    EXPECT_FALSE(fs::exists("elsewhere/s.gif"));
}

}  // namespace
