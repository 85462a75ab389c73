// The registry store's lock on Linux, as a host that reports on a change sees
// it: how long a change waits for it, where it is, and what stands at its
// name. The protocol itself is described atop store_lock_linux.cpp.
#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <chrono>
#include <string>

namespace platform {

// How long a change waits for the store's lock while one holder keeps it, or
// while something it may not take or replace stands at the lock's name,
// before it gives up with kErrorLockViolation and changes nothing. A change
// of a store takes milliseconds, one of a store at the size limit a few
// seconds: a lock held longer is held by a process that hangs or means harm.
// Tests may shorten it.
extern std::chrono::milliseconds registryLockWait;

// What stands at the name of a store's lock, as this account finds it: what
// a change that answered kErrorLockViolation waited for.
enum class LockSight {
    nothing,
    lock,          // an empty file of a writer of the store that this account may open: a change held it
    unopenedLock,  // an empty file this account may not open
    foreignLock,   // an empty file of an account that may not write the store, which this account may open
    data,          // a file that holds data
    folder,
    link,          // a symbolic link
    otherKind,     // a pipe, a socket or a device
};

struct LockSighting {
    LockSight sight = LockSight::nothing;
    uid_t owner = 0;   // of what stands there
    std::string path;  // the lock's: "<file>.lock" beside the file the store path's links lead to
};

LockSighting registryLockSight(const std::string& store);

}  // namespace platform

#endif
