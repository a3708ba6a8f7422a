// A replaced file's access control list and extended attributes on its replacement, and the
// permissions that grant no one more when the list cannot be kept.

#include "base/kept_attributes.h"

#include <acl/libacl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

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
