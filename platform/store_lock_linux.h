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

class StoreAccess;

// Holds the exclusive lock of a store file for one change, from its making
// (result() says whether it was had) until it goes.
class StoreLock {
public:
    // Waits for the lock of the store file `file` and takes it.
    explicit StoreLock(const std::string& file);
    // Hands the lock on or removes it: see the top of store_lock_linux.cpp.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    long result() const { return result_; }
    // The store file whose lock this is.
    const std::string& file() const { return file_; }

private:
    Step take();
    Step openFile(const struct stat& there);
    Step lockOpened();
    Step holdTaken();
    Step replace(const struct stat& judged);
    Step placeFresh();
    Step exchangeIn(int out, const struct stat& judged, const StoreAccess& access, bool* unsupported);
    Step makeFresh(NewFile& fresh, const StoreAccess& access);
    Step removeLeftNewLock(const StoreAccess& access);
    void hold(NewFile& fresh);
    void drop();

    std::string file_, path_, newLock_;
    FileDescriptor lock_{-1};  // the lock file opened; closed last, which lets the lock and the claim go
    bool turns_ = true;        // the file system takes the waiter's claim
    bool claimed_ = false;     // the place of the waiter that is next is this one's
    bool held_ = false;
    bool passedOver_ = false;  // taken past a claimant that let it lie: removed, not handed on, when let go
    bool keptOut_ = false;     // a lock at the name could not be opened: the bound is one in all
    std::optional<struct stat> unusable_;  // what could not be taken or replaced, waited for until it goes
    std::optional<std::chrono::steady_clock::time_point> freeSince_;  // seen free, but another is next, since
    long result_ = 0;
};

}  // namespace platform::store

#endif
