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
    uid_t folderOwner = 0;
    return caller != 0 && caller != status.st_uid && inStickyFolder(path, &folderOwner) && caller != folderOwner;
}

// `seen`, telling that `there`, at `path`, keeps a change out for `why`.
LockSighting noted(LockSighting seen, LockSight why, const Sighted& there, const std::string& path) {
    seen.sight = why;
    seen.holds = there.holds;
    seen.owner = there.status.st_uid;
    seen.path = path;
    return seen;
}

// Why what stands at the name `path` beside the store keeps a change out,
// where it does, by what a change may remove from that name: at the fresh
// lock's name, a change that holds no lock removes only empty files.
std::optional<LockSight> obstacleAt(const Sighted& there, const std::string& path, bool freshLocks) {
    if (there.holds == StoreNameHolds::nothing) return std::nullopt;
    if (there.keptByAnother) return LockSight::keptByAnother;
    if (there.holds != StoreNameHolds::folder && mayNotRemove(there.status, path)) return LockSight::unremovable;
    if (there.holds == StoreNameHolds::folder ||
        (freshLocks && (there.holds == StoreNameHolds::data || there.holds == StoreNameHolds::linked)))
        return LockSight::neverTouched;
    if (there.holds == StoreNameHolds::link || there.holds == StoreNameHolds::otherKind)
        return freshLocks ? std::optional(LockSight::leftOver) : std::nullopt;
    return whetherHeld(path);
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
    const uid_t storeOwner = storeOwnerOf(file);
    LockSighting seen;
    seen.lock = names.lock;
    const Sighted there = sight(names.lock, storeOwner);
    switch (there.holds) {
    case StoreNameHolds::nothing: break;
    case StoreNameHolds::data:
    case StoreNameHolds::linked:
    case StoreNameHolds::folder:
        return noted(seen, there.keptByAnother ? LockSight::keptByAnother : LockSight::neverTouched, there, names.lock);
    case StoreNameHolds::lock:
    case StoreNameHolds::emptyFile:
    case StoreNameHolds::link:
    case StoreNameHolds::otherKind: {
        if (there.keptByAnother) return noted(seen, LockSight::keptByAnother, there, names.lock);
        const bool file = holdsAnEmptyFile(there.holds);
        if (file)
            if (const std::optional<LockSight> why = whetherHeld(names.lock)) return noted(seen, *why, there, names.lock);
        // Free: a lock, or a file of this account's own, is taken as it is;
        // anything else is exchanged for a fresh lock.
        if (there.holds == StoreNameHolds::lock || (file && there.status.st_uid == ::geteuid())) break;
        if (mayNotRemove(there.status, names.lock)) return noted(seen, LockSight::unremovable, there, names.lock);
        const Sighted fresh = sight(names.newLock, storeOwner);
        if (const std::optional<LockSight> why = obstacleAt(fresh, names.newLock, true))
            return noted(seen, *why, fresh, names.newLock);
        return noted(seen, LockSight::unreplaced, there, names.lock);
    }
    }
    const Sighted made = sight(names.newStore, storeOwner);
    if (const std::optional<LockSight> why = obstacleAt(made, names.newStore, false))
        return noted(seen, *why, made, names.newStore);
    return seen;
}

}  // namespace platform

#endif
