#include "base/kept_attributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <memory>
#include <string_view>

namespace base {

namespace {

struct AclDeleter {
    void operator()(void* acl) const { acl_free(acl); }
};
using AclHolder = std::unique_ptr<std::remove_pointer_t<acl_t>, AclDeleter>;

mode_t Permissions(acl_entry_t entry) {
    acl_permset_t permissions = nullptr;
    if (acl_get_permset(entry, &permissions) != 0) return 0;
    return (acl_get_perm(permissions, ACL_READ) == 1 ? 4 : 0) |
           (acl_get_perm(permissions, ACL_WRITE) == 1 ? 2 : 0) |
           (acl_get_perm(permissions, ACL_EXECUTE) == 1 ? 1 : 0);
}

constexpr char kCapabilityAttribute[] = "security.capability";

// The access control lists travel with the permissions, and the capabilities after the
// content (a write clears them), not as extended attributes.
int IsCopiedAsAttribute(const char* name, struct error_context* context) {
    return !std::string_view(name).starts_with("system.posix_acl_") &&
           std::string_view(name) != kCapabilityAttribute &&
           attr_copy_check_permissions(name, context);
}

std::string Capability(int fd) {
    std::string value(64, '\0');
    const ssize_t length = ::fgetxattr(fd, kCapabilityAttribute, value.data(), value.size());
    value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return value;
}

// Each member of a group the file no longer belongs to fell to the others before.
mode_t WithoutOtherGroupsGain(mode_t mode) {
    return (mode & ~mode_t{S_IRWXG}) | (mode & S_IRWXG & ((mode & S_IRWXO) << 3));
}

// Takes from the file every entry of its list beyond its permissions, such as those the
// folder's default list gave it when it was made.  A file system without lists gave none.
void KeepNoListBeyond(int fd, mode_t mode) {
    const AclHolder plain(acl_from_mode(mode));
    if (plain) (void)acl_set_fd(fd, plain.get());
}

}  // namespace

mode_t ModeGrantingNoMore(acl_t acl, mode_t mode) {
    mode_t owner = (mode >> 6) & 7, group = (mode >> 3) & 7, others = mode & 7;
    mode_t mask = 7, namedUsers = 7, namedGroups = 7;
    bool anyNamedUser = false, anyNamedGroup = false;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (acl_get_tag_type(entry, &tag) != 0) continue;
        const mode_t permissions = Permissions(entry);
        switch (tag) {
            case ACL_USER_OBJ:
                owner = permissions;
                break;
            case ACL_GROUP_OBJ:
                group = permissions;
                break;
            case ACL_OTHER:
                others = permissions;
                break;
            case ACL_MASK:
                mask = permissions;
                break;
            case ACL_USER:
                namedUsers &= permissions;
                anyNamedUser = true;
                break;
            case ACL_GROUP:
                namedGroups &= permissions;
                anyNamedGroup = true;
                break;
            default:
                break;
        }
    }
    // The mask limits every entry but the owner's and the others'.  A named user may be in the
    // owning group or not; a member of a named group is one of the others unless in the owning
    // group, whose own entry is then at most what it had.
    const mode_t users = anyNamedUser ? namedUsers & mask : 7;
    const mode_t groups = anyNamedGroup ? namedGroups & mask : 7;
    group &= mask & users;
    others &= users & groups;
    return (owner << 6) | (group << 3) | others;
}

std::vector<Message> TakeOverAttributes(int oldFd, const struct stat& old, int newFd,
                                        const std::string& fullPath) {
    std::vector<Message> notKept;
    const Message name = Literal(fullPath);
    if (::fchown(newFd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(newFd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    const bool ownerKept =
        ::fstat(newFd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
    if (!ownerKept)
        notKept.push_back(Message(
            GERMAN_TEXT("base", "Eigentümer und Gruppe von \"%1\" sind nicht erhalten"), {name}));

    // Before the permissions, which may take away the owner's right to write them.
    if (oldFd < 0 || attr_copy_fd(fullPath.c_str(), oldFd, fullPath.c_str(), newFd,
                                  IsCopiedAsAttribute, nullptr) != 0)
        notKept.push_back(Message(
            GERMAN_TEXT("base", "Die erweiterten Attribute von \"%1\" sind nicht alle erhalten"),
            {name}));

    // The set-user-ID and set-group-ID bits come after the content, which would clear them.
    mode_t mode = old.st_mode & 01777;
    AclHolder acl(oldFd >= 0 ? acl_get_fd(oldFd) : nullptr);
    const bool extended = oldFd < 0 || (acl && acl_equiv_mode(acl.get(), nullptr) == 1);
    if (oldFd < 0)
        mode &= ~mode_t{S_IRWXG | S_IRWXO};
    else if (extended)
        mode = (mode & ~mode_t{0777}) | ModeGrantingNoMore(acl.get(), mode);
    // After the list's own group entry, which was the old group's.
    if (now.st_gid != old.st_gid) mode = WithoutOtherGroupsGain(mode);
    (void)::fchmod(newFd, mode);
    // The list applies to the owner and group it was made for only.
    const bool aclKept = extended && ownerKept && acl && acl_set_fd(newFd, acl.get()) == 0;
    if (!aclKept) KeepNoListBeyond(newFd, mode);
    if (extended && !aclKept)
        notKept.push_back(Message(
            GERMAN_TEXT("base",
                        "Die Zugriffskontrollliste (ACL) von \"%1\" ist nicht erhalten; niemand "
                        "hat mehr Zugriff als vorher"),
            {name}));
    return notKept;
}

WriteClearedPrivileges ReadWriteClearedPrivileges(int oldFd, const struct stat& old, int newFd) {
    WriteClearedPrivileges privileges;
    struct stat now {};
    if (::fstat(newFd, &now) != 0) now.st_uid = now.st_gid = static_cast<uid_t>(-1);
    const bool sameOwner = now.st_uid == old.st_uid;
    const bool sameGroup = now.st_gid == old.st_gid;
    const std::string capability = oldFd >= 0 ? Capability(oldFd) : std::string();
    privileges.specialBits = old.st_mode & ((sameOwner ? S_ISUID : 0) | (sameGroup ? S_ISGID : 0));
    if (sameOwner) privileges.capability = capability;
    privileges.lost = (old.st_mode & (S_ISUID | S_ISGID)) != privileges.specialBits ||
                      (!capability.empty() && privileges.capability.empty());
    return privileges;
}

std::vector<Message> GiveWriteClearedPrivileges(int newFd, const WriteClearedPrivileges& privileges,
                                                const std::string& fullPath) {
    bool kept = !privileges.lost;
    if (privileges.specialBits != 0) {
        struct stat now {};
        kept = kept && ::fstat(newFd, &now) == 0 &&
               ::fchmod(newFd, (now.st_mode & 07777) | privileges.specialBits) == 0 &&
               ::fstat(newFd, &now) == 0 &&
               (now.st_mode & privileges.specialBits) == privileges.specialBits;
    }
    if (!privileges.capability.empty())
        kept = kept && ::fsetxattr(newFd, kCapabilityAttribute, privileges.capability.data(),
                                   privileges.capability.size(), 0) == 0;
    if (kept) return {};
    return {Message(GERMAN_TEXT("base",
                                "Die Sonderrechte von \"%1\" (Set-User-ID, Set-Group-ID, "
                                "Fähigkeiten) sind nicht erhalten"),
                    {Literal(fullPath)})};
}

}  // namespace base
