#pragma once
// What a file put in place of another takes over from it: owner and group, permissions with
// the access control list (ACL), and the extended attributes.  What cannot be taken over is
// told, and the new file then grants no one more access than the old one did.

#include <sys/acl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/message.h"

namespace base {

// Gives newFd (a file of this process, not yet in place) what oldFd has: old is oldFd's status,
// fullPath names the file for the messages.  oldFd may be -1 when the old file cannot be read;
// then its ACL and extended attributes are lost and the new file is open to its owner only.
// Answers what could not be taken over (base::NotKept).
std::vector<Message> TakeOverAttributes(int oldFd, const struct stat& old, int newFd,
                                        const std::string& fullPath);

// What the kernel takes from a file when its content is written: the set-user-ID and
// set-group-ID bits and the file's capabilities (security.capability).  Read from the old file
// when the new one is made, given to the new one after its content is written.
struct WriteClearedPrivileges {
    mode_t specialBits = 0;  // S_ISUID and S_ISGID that the new file is to have
    std::string capability;  // the value of security.capability to give it, empty for none
    bool lost = false;       // some could not be taken over: the owner or group changed
};

// What of oldFd's (old is its status) write-cleared privileges newFd, owned as it will be, can
// have: a set-user-ID bit only for the same owner, set-group-ID only for the same group,
// capabilities only for the same owner.  oldFd may be -1.
WriteClearedPrivileges ReadWriteClearedPrivileges(int oldFd, const struct stat& old, int newFd);
// Gives them to newFd, whose content is written; answers the message when not all were kept.
std::vector<Message> GiveWriteClearedPrivileges(int newFd, const WriteClearedPrivileges& privileges,
                                                const std::string& fullPath);

// The permission bits (0777) of a file without an ACL that grant no one more than acl, the
// ACL of a file with the permission bits mode, did: whoever the ACL names falls to the group or
// the others without it.
mode_t ModeGrantingNoMore(acl_t acl, mode_t mode);

}  // namespace base
