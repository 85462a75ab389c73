// The registry store's lock on Linux: its protocol is described atop
// store_lock_linux.cpp.
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/store_linux.h"

namespace platform::store {

// Holds the exclusive lock of a store file for one change, from its making
// (result() says whether it was had) until it goes; while it is held, the
// name of the new store is clear.
class StoreLock {
public:
    // Waits for the lock of the store file `file` and takes it.
    explicit StoreLock(const std::string& file);
    // Hands the lock on or removes it: see the top of store_lock_linux.cpp.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    long result() const { return result_; }
    // The store file whose lock this is, and the names beside it.
    const std::string& file() const { return file_; }
    const StoreNames& beside() const { return names_; }

private:
    Step take();
    Step openFile(const struct stat& there, uid_t owner);
    Step lockOpened(uid_t owner);
    Step holdTaken(uid_t owner);
    Step makeLock(const struct stat& taken, uid_t owner);
    Step replace(const struct stat& judged, uid_t owner);
    Step placeFresh(uid_t owner);
    Step exchangeIn(int out, const struct stat& judged, uid_t owner, Leftovers leftovers, int* refused);
    Step won(uid_t owner);
    Step held(uid_t owner);
    void hold(NewFile& fresh);
    void drop();

    std::string file_;
    StoreNames names_;
    FileDescriptor lock_{-1};  // the lock file opened; closed last, which lets the lock and the claim go
    bool turns_ = true;        // the file system takes the waiter's claim
    bool claimed_ = false;     // the place of the waiter that is next is this one's
    bool held_ = false;
    bool passedOver_ = false;  // taken past a claimant that let it lie: removed, not handed on, when let go
    std::optional<struct stat> unusable_;  // what could not be taken or replaced, waited for until it changes
    std::optional<std::chrono::steady_clock::time_point> freeSince_;  // seen free, but another is next, since
    long result_ = 0;
};

}  // namespace platform::store

#endif
