#include "base/kept_attributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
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

// The access control lists travel with the permissions, not as extended attributes.
int IsCopiedAsAttribute(const char* name, struct error_context* context) {
    return !std::string_view(name).starts_with("system.posix_acl_") &&
           attr_copy_check_permissions(name, context);
}

// Each member of a group the file no longer belongs to fell to the others before.
mode_t WithoutOtherGroupsGain(mode_t mode) {
    return (mode & ~mode_t{S_IRWXG}) | (mode & S_IRWXG & ((mode & S_IRWXO) << 3));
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

    mode_t mode = old.st_mode & 07777;
    if (now.st_gid != old.st_gid) mode = WithoutOtherGroupsGain(mode);
    AclHolder acl(oldFd >= 0 ? acl_get_fd(oldFd) : nullptr);
    const bool extended = oldFd < 0 || (acl && acl_equiv_mode(acl.get(), nullptr) == 1);
    if (oldFd < 0)
        mode &= ~mode_t{S_IRWXG | S_IRWXO};
    else if (extended)
        mode = (mode & ~mode_t{0777}) | ModeGrantingNoMore(acl.get(), mode);
    (void)::fchmod(newFd, mode);
    // The list applies to the owner and group it was made for only.
    if (extended && (!ownerKept || !acl || acl_set_fd(newFd, acl.get()) != 0))
        notKept.push_back(Message(
            GERMAN_TEXT("base",
                        "Die Zugriffskontrollliste (ACL) von \"%1\" ist nicht erhalten; niemand "
                        "hat mehr Zugriff als vorher"),
            {name}));
    return notKept;
}

}  // namespace base
