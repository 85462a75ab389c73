// Who may change a registry store on Linux, and what kept a change of it
// out, for the words of a host that reports on a change: what a change
// makes of each name it uses, as store_lock_linux.cpp says.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/registry.h"
#include "platform/store_access_linux.h"
#include "platform/store_lock.h"
#include "platform/store_path_linux.h"

namespace platform {
namespace {

using namespace store;

// Why the file at `path` keeps a change out, where it does: this account may
// not open it, or a process holds it.
std::optional<LockSight> whetherHeld(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return errno == EACCES || errno == EPERM ? std::optional(LockSight::unopened) : std::nullopt;
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK ? std::optional(LockSight::held) : std::nullopt;
    (void)::flock(file.get(), LOCK_UN);
    return std::nullopt;
}

// Whether this account may not remove what has the status `status` from the
// folder of `path`: a folder with the sticky bit lets only root and the
// owners of the file and of the folder.
bool mayNotRemove(const struct stat& status, const std::string& path) {
    const uid_t caller = ::geteuid();
    struct stat folder {};
    return caller != 0 && caller != status.st_uid && ::stat(folderOf(path).c_str(), &folder) == 0 &&
           (folder.st_mode & S_ISVTX) != 0 && caller != folder.st_uid;
}

// Why what stands at the name `path` beside the store keeps a change out,
// where it does, by what a change may remove from that name: at the fresh
// lock's name, a change that holds no lock removes only empty files.
std::optional<LockSight> obstacleAt(const std::string& path, uid_t storeOwner, bool freshLocks,
                                    LockSighting* seen) {
    const Sighted there = sight(path, storeOwner);
    if (there.holds == StoreNameHolds::nothing) return std::nullopt;
    std::optional<LockSight> why;
    const bool empty = there.holds == StoreNameHolds::lock || there.holds == StoreNameHolds::emptyFile;
    if (there.keptByAnother)
        why = LockSight::keptByAnother;
    else if (there.holds != StoreNameHolds::folder && mayNotRemove(there.status, path))
        why = LockSight::unremovable;
    else if (there.holds == StoreNameHolds::folder || (freshLocks && (there.holds == StoreNameHolds::data ||
                                                                      there.holds == StoreNameHolds::linked)))
        why = LockSight::neverTouched;
    else if (freshLocks && (there.holds == StoreNameHolds::link || there.holds == StoreNameHolds::otherKind))
        why = LockSight::leftOver;
    else if (empty || there.holds == StoreNameHolds::data || there.holds == StoreNameHolds::linked)
        why = whetherHeld(path);
    if (why) {
        seen->sight = *why;
        seen->holds = there.holds;
        seen->owner = there.status.st_uid;
        seen->path = path;
    }
    return why;
}

}  // namespace

StoreOwnership registryOwnership(const std::string& path) {
    StoreFile found;
    if (resolveStore(path, &found) != kErrorSuccess) return ownershipOf(std::nullopt, ".");
    return ownershipOf(found.facts, folderOf(found.path));
}

LockSighting registryLockSight(const std::string& path) {
    StoreFile found;
    const std::string file = resolveStore(path, &found) == kErrorSuccess ? found.path : path;
    const StoreNames names(file);
    LockSighting seen;
    seen.lock = names.lock;
    seen.storeOwner = storeOwnerOf(file);
    const Sighted there = sight(names.lock, seen.storeOwner);
    const auto at = [&](LockSight why) {
        seen.sight = why;
        seen.holds = there.holds;
        seen.owner = there.status.st_uid;
        seen.path = names.lock;
        return seen;
    };
    switch (there.holds) {
    case StoreNameHolds::nothing: break;
    case StoreNameHolds::data:
    case StoreNameHolds::linked:
    case StoreNameHolds::folder: return at(there.keptByAnother ? LockSight::keptByAnother : LockSight::neverTouched);
    case StoreNameHolds::lock:
    case StoreNameHolds::emptyFile:
    case StoreNameHolds::link:
    case StoreNameHolds::otherKind: {
        if (there.keptByAnother) return at(LockSight::keptByAnother);
        const bool file = there.holds == StoreNameHolds::lock || there.holds == StoreNameHolds::emptyFile;
        if (file)
            if (const std::optional<LockSight> why = whetherHeld(names.lock)) return at(*why);
        // Free: a lock, or a file of this account's own, is taken as it is;
        // anything else is exchanged for a fresh lock.
        if (there.holds == StoreNameHolds::lock || (file && there.status.st_uid == ::geteuid())) break;
        if (mayNotRemove(there.status, names.lock)) return at(LockSight::unremovable);
        if (obstacleAt(names.newLock, seen.storeOwner, true, &seen)) return seen;
        return at(LockSight::unreplaced);
    }
    }
    (void)obstacleAt(names.newStore, seen.storeOwner, false, &seen);
    return seen;
}

}  // namespace platform

#endif
