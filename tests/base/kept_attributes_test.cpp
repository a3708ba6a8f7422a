// A replaced file's access control list and extended attributes on its replacement, and the
// permissions that grant no one more when the list cannot be kept.

#include "base/kept_attributes.h"

#include <acl/libacl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/file.h"
#include "test_support.h"
#include "tests/temporary_working_folder.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The access ACL of path in short text form, with numeric ids.
std::string AclText(const char* path) {
    acl_t acl = acl_get_file(path, ACL_TYPE_ACCESS);
    if (!acl) return "none";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    std::string result = text;
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string Attribute(const char* path, const char* name) {
    char value[256] = {};
    const ssize_t length = ::getxattr(path, name, value, sizeof value);
    return length < 0 ? "missing" : std::string(value, static_cast<std::size_t>(length));
}

bool SetAcl(const char* path, const char* text) {
    acl_t acl = acl_from_text(text);
    const bool set = acl && acl_set_file(path, ACL_TYPE_ACCESS, acl) == 0;
    acl_free(acl);
    return set;
}

class KeptAttributesTest : public ::testing::Test {
protected:
    // In a folder under /tmp, which is not tmpfs on the machines the tests run on; where it does
    // not take ACLs and user attributes, the tests that need them are skipped.
    void SetUp() override {
        WriteFile("probe", "");
        if (!SetAcl("probe", "u::rw-,u:65534:r--,g::---,m::r--,o::---"))
            GTEST_SKIP() << "the file system of /tmp takes no access control lists: " << errno;
        if (::setxattr("probe", "user.probe", "1", 1, 0) != 0)
            GTEST_SKIP() << "the file system of /tmp takes no user attributes: " << errno;
    }

    TemporaryWorkingFolder working_{"magnetlinse-kept-attributes"};
};

TEST_F(KeptAttributesTest, AReplacedFileKeepsItsAclAndAttributes) {
    WriteFile("picture.png", "old");
    ASSERT_EQ(::chmod("picture.png", 0640), 0);
    ASSERT_TRUE(SetAcl("picture.png", "u::rw-,u:65534:rw-,g::---,m::rw-,o::---"));
    ASSERT_EQ(::setxattr("picture.png", "user.tag", "blue", 4, 0), 0);
    const std::string acl = AclText("picture.png");

    EXPECT_TRUE(base::WriteFileAtomically("picture.png", Bytes("new")).empty());
    EXPECT_EQ(ReadFile("picture.png"), "new");
    EXPECT_EQ(AclText("picture.png"), acl);
    EXPECT_EQ(AclText("picture.png"), "u::rw-,u:65534:rw-,g::---,m::rw-,o::---");
    EXPECT_EQ(Attribute("picture.png", "user.tag"), "blue");
}

// The attributes go over before the permissions that forbid the owner to write them.
TEST_F(KeptAttributesTest, AWriteProtectedFileKeepsItsAttributesToo) {
    WriteFile("locked.png", "old");
    ASSERT_EQ(::setxattr("locked.png", "user.tag", "red", 3, 0), 0);
    ASSERT_EQ(::chmod("locked.png", 0444), 0);
    base::WriteFileAtomically("locked.png", Bytes("new"), base::WriteProtected::Replace);
    EXPECT_EQ(Attribute("locked.png", "user.tag"), "red");
    struct stat info {};
    ASSERT_EQ(::stat("locked.png", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(AclText("locked.png"), "u::r--,g::r--,o::r--");
}

std::string Mode(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(info.st_mode & 07777));
    return text;
}

// A folder's default list gives the files made in it more than their permissions say; a file
// put in place of one without a list must not keep those entries.
TEST_F(KeptAttributesTest, AFolderDefaultListDoesNotWidenAFileThatHadNone) {
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    WriteFile("shared/picture.png", "old");
    ASSERT_EQ(::chmod("shared/picture.png", 0600), 0);
    acl_t inherited = acl_from_text("u::rwx,u:65534:rwx,g::r-x,m::rwx,o::---");
    ASSERT_EQ(acl_set_file("shared", ACL_TYPE_DEFAULT, inherited), 0);
    acl_free(inherited);
    const std::string acl = AclText("shared/picture.png");

    EXPECT_TRUE(base::WriteFileAtomically("shared/picture.png", Bytes("new")).empty());
    EXPECT_EQ(ReadFile("shared/picture.png"), "new");
    EXPECT_EQ(AclText("shared/picture.png"), acl);
    EXPECT_EQ(AclText("shared/picture.png"), "u::rw-,g::---,o::---");
    EXPECT_EQ(Mode("shared/picture.png"), "0600");
}

// Saves path as the user and group 65534 in a child process; answers the child's exit
// status: 0 when the save went through and said what it could not keep.
int SaveAsNobody(const char* path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t group = 65534;
        if (::setgroups(1, &group) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        const base::NotKept notKept = base::WriteFileAtomically(path, Bytes("new"));
        ::_exit(notKept.empty() ? 11 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user named in the list who saves the file becomes its owner, with a group of their own:
// that group must not take the rights the list gave the file's old group.
TEST_F(KeptAttributesTest, ANamedUserSavingGivesTheirGroupNoAccess) {
    if (::geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
    ASSERT_EQ(::chmod(".", 0777), 0);
    WriteFile("theirs.png", "old");
    ASSERT_EQ(::chown("theirs.png", 0, 100), 0);
    ASSERT_EQ(::chmod("theirs.png", 0660), 0);
    ASSERT_TRUE(SetAcl("theirs.png", "u::rw-,u:65534:rw-,g::rw-,m::rw-,o::---"));

    ASSERT_EQ(SaveAsNobody("theirs.png"), 0);
    EXPECT_EQ(ReadFile("theirs.png"), "new");
    struct stat info {};
    ASSERT_EQ(::stat("theirs.png", &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(Mode("theirs.png"), "0600");
    EXPECT_EQ(AclText("theirs.png"), "u::rw-,g::---,o::---");
}

// A write clears the capabilities, even root's: they are given after the content.
TEST_F(KeptAttributesTest, AFileKeepsItsCapabilities) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file capabilities needs root";
    WriteFile("tool", "old");
    ASSERT_EQ(::chmod("tool", 0755), 0);
    // Revision 2, effective, permitting CAP_NET_RAW (13).
    const std::uint32_t capability[5] = {0x02000001, 1u << 13, 0, 0, 0};
    const std::string value(reinterpret_cast<const char*>(capability), sizeof capability);
    if (::setxattr("tool", "security.capability", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "the file system of /tmp takes no capabilities: " << errno;

    EXPECT_TRUE(base::WriteFileAtomically("tool", Bytes("new")).empty());
    EXPECT_EQ(ReadFile("tool"), "new");
    EXPECT_EQ(Attribute("tool", "security.capability"), value);
    EXPECT_EQ(Mode("tool"), "0755");
}

// A write by its owner clears the set-user-ID and set-group-ID bits: they are given after the
// content.
TEST_F(KeptAttributesTest, TheOwnerSavingKeepsTheSetUserAndGroupBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
    ASSERT_EQ(::chmod(".", 0777), 0);
    WriteFile("tool", "old");
    ASSERT_EQ(::chown("tool", 65534, 65534), 0);
    ASSERT_EQ(::chmod("tool", 06755), 0);
    EXPECT_EQ(SaveAsNobody("tool"), 11);  // saved, and nothing said lost
    EXPECT_EQ(ReadFile("tool"), "new");
    EXPECT_EQ(Mode("tool"), "6755");
}

// A named user saving becomes the owner: the set-user-ID bit of the old owner is not given to
// them, and that is said.
TEST_F(KeptAttributesTest, ASetUserBitOfAnotherOwnerIsNotKeptAndThatIsSaid) {
    if (::geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
    ASSERT_EQ(::chmod(".", 0777), 0);
    WriteFile("tool", "old");
    ASSERT_EQ(::chmod("tool", 04755), 0);
    ASSERT_TRUE(SetAcl("tool", "u::rwx,u:65534:rw-,g::r-x,m::rwx,o::r-x"));
    EXPECT_EQ(SaveAsNobody("tool"), 0);
    EXPECT_EQ(ReadFile("tool"), "new");
    // The named user's rw- bounds the group and the others.
    EXPECT_EQ(Mode("tool"), "0744");
}

TEST(ModeGrantingNoMoreTest, WhoeverTheListNamesFallsToTheGroupOrTheOthers) {
    struct Case {
        const char* acl;
        mode_t expected;
    };
    const Case cases[] = {
        {"u::rw-,g::r--,o::r--", 0644},
        // The owning group does not gain the mask's rights, nor the others a named user's.
        {"u::rw-,u:65534:rw-,g::---,m::rw-,o::---", 0600},
        // A named user with fewer rights than the group and the others keeps no more.
        {"u::rw-,u:65534:---,g::r--,m::r--,o::r--", 0600},
        // Members of a named group are among the others without the list.
        {"u::rwx,g::rwx,g:4:r--,m::rwx,o::rwx", 0774},
        // The mask limits the owning group.
        {"u::rwx,g::rwx,g:4:rwx,m::r-x,o::r-x", 0755},
        // The others are not masked.
        {"u::rw-,g::rw-,m::r--,o::rw-", 0646},
    };
    for (const Case& c : cases) {
        acl_t acl = acl_from_text(c.acl);
        ASSERT_NE(acl, nullptr) << c.acl;
        EXPECT_EQ(base::ModeGrantingNoMore(acl, 0777), c.expected) << c.acl;
        acl_free(acl);
    }
}

}  // namespace
