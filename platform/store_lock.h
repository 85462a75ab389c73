// The registry store on Linux as a host that reports on a change sees it:
// who may change the store, how long a change waits for its lock, and what
// kept a change out. The lock's protocol is described atop
// store_lock_linux.cpp.
#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <chrono>
#include <string>

namespace platform {

// How long a change waits for the store's lock while one holder keeps it, or
// while something it may not take or replace stands at the lock's name or at
// a name the change needs, before it gives up with kErrorLockViolation and
// changes nothing. A change of a store takes milliseconds, one of a store at
// the size limit a few seconds: a lock held longer is held by a process that
// hangs or means harm. Tests may shorten it.
extern std::chrono::milliseconds registryLockWait;

// How many times registryLockWait a change waits in all, however often the
// lock passes from one change to the next meanwhile: a queue of changes
// longer than that is no queue of registrations.
inline constexpr int kLockWaitsInAll = 6;

// Only the store's owner and root change the store: a change replaces the
// store's file, and only root can give the new file to another account. An
// owner's change must also be able to give the new file the store's group.
// Why the store at the path `store` refuses this account's changes, where
// it is for one of these.
enum class ChangeRefusal {
    none,
    notOwner,      // this account is neither the store's owner nor root
    foreignGroup,  // the store's group is not one of this account's groups
};
struct StoreOwnership {
    ChangeRefusal refusal = ChangeRefusal::none;
    uid_t owner = 0;  // of the store; this account's where there is none yet
    gid_t group = 0;
};
StoreOwnership registryOwnership(const std::string& store);

// What stands at a name beside the store.
enum class StoreNameHolds {
    nothing,
    lock,       // an empty regular file of one name, the store's owner's, 0600: as a lock is made
    emptyFile,  // another empty regular file of one name
    data,       // a regular file that holds data
    linked,     // a regular file of more than one name
    folder,
    link,       // a symbolic link
    otherKind,  // a pipe, a socket or a device
};

// Whether what stands at a name is an empty regular file of one name, a
// lock or not.
inline bool holdsAnEmptyFile(StoreNameHolds holds) {
    return holds == StoreNameHolds::lock || holds == StoreNameHolds::emptyFile;
}

// Why what stands at a name keeps a change out.
enum class LockSight {
    nothing,        // nothing keeps a change out now
    held,           // a process holds it (its flock)
    unopened,       // this account may not open it, so cannot tell whether a process holds it
    keptByAnother,  // in a folder with the sticky bit, an account that may not change the store may remove it at any moment
    unremovable,    // in a folder with the sticky bit, this account may not remove it (root's, say)
    unreplaced,     // this account, or the file system, cannot replace it in one step
    neverTouched,   // a file that holds data, a file of more than one name, or a folder
    leftOver,       // a link, a pipe, a socket or a device at the fresh lock's name, which only a change that holds the lock removes
};

// What kept a change of the store at `store` out, as this account finds it
// now: the first obstacle of the lock's name, the name of the fresh lock
// that would replace what stands there, and the name of the new store.
struct LockSighting {
    LockSight sight = LockSight::nothing;
    StoreNameHolds holds = StoreNameHolds::nothing;
    uid_t owner = 0;      // of what stands there
    std::string path;     // where it stands
    std::string lock;     // the lock's name: "<file>.lock" beside the file the store path's links lead to
};

LockSighting registryLockSight(const std::string& store);

}  // namespace platform

#endif
