// The registry store's access on Linux: its owner, group, mode and access
// ACL, which a new store takes as they stand, and what changed meanwhile,
// carried over once the new store is in place.
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/store_linux.h"

namespace platform::store {

// Whether this account may change the store of status `facts` (none: no
// store yet, which its creator makes its own) in the folder `folder`:
// StoreOwnership in store_lock.h.
StoreOwnership ownershipOf(const StoreFacts& facts, const std::string& folder);

// Gives the file `fd`, made by this process, the access of a lock of the
// store's owner `owner`: that account's (where root made it), without an
// ACL (a folder's default gives one), kLockMode. 0, or the errno.
int giveLockAccess(int fd, uid_t owner);

// The store's access as it was read: owner, group, mode and access ACL.
class StoreAccess {
public:
    // The store open as `fd`, as it is now.
    static StoreAccess of(int fd);
    // A new store's: its maker's, readable by all, without an ACL.
    static StoreAccess fresh();

    // Gives the file `fd`, made by this process, this access: 0, or the
    // errno (EPERM where the owner or group could not be given).
    int giveTo(int fd) const;

    // Once the new store `made`, given `given`, took the place of the store
    // open as `old`: gives the new store, field by field, what changed on
    // the old one since `given` was read, where it has not changed on the
    // new one meanwhile. False where a change cannot be carried (the store
    // given to another account, for a change not of root's).
    static bool carryOver(const StoreAccess& given, int old, int made);

    // Whether `other` has this owner and group.
    bool sameOwnership(const StoreAccess& other) const {
        return owner_ == other.owner_ && group_ == other.group_;
    }

private:
    uid_t owner_ = 0;
    gid_t group_ = 0;
    mode_t mode_ = 0;  // the permission and special bits
    std::string acl_;  // as stored; "" for none
};

}  // namespace platform::store

#endif
