// The registry store's lock on Linux: its protocol is described atop
// store_lock_linux.cpp.
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/store_file_linux.h"
#include "platform/store_linux.h"

namespace platform::store {

// The lock file of the store file `file`.
std::string lockFileOf(const std::string& file);

// What stands at the lock's name, judged by its status alone.
enum class Found {
    writersLock,  // an empty file only the store's writers can have made and marked: a lock, live or left
    uncertain,    // an empty file that may be a writer's lock or not: neither taken nor replaced
    strange,      // an empty file no writer of this version makes its lock like: replaced where the caller may
    data,         // a file that holds data: never removed
    folder,       // never replaced
    link,         // replaced where the caller may
    otherKind,    // a pipe, a socket or a device: replaced where the caller may
};
Found judge(const struct stat& there, const StoreFacts& store, const StoreAccess& access);

// Holds the exclusive lock of a store file for one change, from its making
// (result() says whether it was had) until it goes.
class StoreLock {
public:
    StoreLock(const std::string& file, const StoreFacts& store, const StoreAccess& access);
    // Hands the lock on or removes it: see the top of store_lock_linux.cpp.
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    long result() const { return result_; }
    // The store file whose lock this is.
    const std::string& file() const { return file_; }

private:
    void lookAtStore();
    Step take();
    Step takeOpened();
    Step holdTaken();
    Step replace(const struct stat& judged);
    Step placeFresh(const FileDescriptor* judged);
    void drop();

    std::string file_;
    std::string path_;
    StoreFacts store_;    // as last seen: who may write it decides what is judged a writer's lock
    StoreAccess access_;
    FileDescriptor lock_{-1};  // the lock file opened; closed last, which lets the lock and the claim go
    bool claimed_ = false;     // the place of the waiter that is next is this one's
    bool held_ = false;
    bool passedOver_ = false;  // taken past a claimant that let it lie: removed, not handed on, when let go
    std::optional<std::chrono::steady_clock::time_point> freeSince_;  // seen free, but another is next, since
    long result_ = 0;
};

// Removes what changes killed before this one left beside the store file
// `file`: their new stores and locks in the making that no process holds.
// Called holding the store's lock.
void removeLeftovers(const std::string& file);

}  // namespace platform::store

#endif
