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

// What stands at the name of a store's lock: what a change that answered
// kErrorLockViolation waited for.
enum class LockSight {
    nothing,
    heldLock,       // a lock of the store's writers that a process holds, or that this account may open
    unopenedLock,   // a lock of the store's writers that this account may not open
    uncertainFile,  // an empty file that cannot be told from a lock of a writer of the store
    strangeFile,    // an empty file no writer of the store makes, which this account may not replace
    data,           // a file that holds data, which is never removed
    link,           // a symbolic link
    folder,
    otherKind,      // a pipe, a socket or a device
};

struct LockSighting {
    LockSight sight = LockSight::nothing;
    uid_t owner = 0;   // of what stands there
    std::string path;  // the lock's: "<file>.lock" beside the file the store path's links lead to
};

LockSighting registryLockSight(const std::string& store);

}  // namespace platform

#endif
