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

// The permission bits (0777) of a file without an ACL that grant no one more than acl, the
// ACL of a file with the permission bits mode, did: whoever the ACL names falls to the group or
// the others without it.
mode_t ModeGrantingNoMore(acl_t acl, mode_t mode);

}  // namespace base
