// Who may write the registry store on Linux, and the access of the files a
// change makes beside it: the new store takes the store's owner, group, mode
// and ACL; a fresh lock opens to exactly the store's writers.
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/store_linux.h"

namespace platform::store {

// The store's access as it was read: owner, group, mode and access ACL.
class StoreAccess {
public:
    // The store open as `fd`, as it is now; none (-1): a new store, which its
    // maker makes its own, readable by all.
    static StoreAccess of(int fd);
    // The store file at the path `file` (no link followed), or a new store
    // where there is none.
    static StoreAccess at(const std::string& file);

    // Whether the account `uid` certainly may write the store: root, this
    // process's account (which opened it for writing), the store's owner
    // (who may change its mode at will), or an account whose entry lets it
    // write, by the store's ACL and the groups the system's account database
    // gives it. An account the database does not know is not certain.
    bool certainWriter(uid_t uid) const;

    // Gives the file `fd`, made by this process, the store's owner, group,
    // mode and ACL as far as this process may: only root gives a file away,
    // and where the store's group cannot be given, the access that group had
    // beyond what all have goes to no group. 0, or the errno.
    int giveStoreAccess(int fd) const;

    // Gives the fresh lock `fd`, made by this process, the store's owner and
    // group as far as it may, and read and write for exactly the store's
    // writers. 0, or the errno.
    int giveLockAccess(int fd) const;

    // Whether the lock file `fd` is as a writer makes it: its owner certainly
    // a writer, and its mode and ACL what giveLockAccess gives a lock of its
    // owner and group.
    bool fitsLock(int fd) const;

    bool sameAs(const StoreAccess& other) const;

private:
    struct stat facts_ {};
    std::string acl_;     // the access ACL as stored; "" for none
    bool there_ = false;  // else a new store
};

}  // namespace platform::store

#endif
