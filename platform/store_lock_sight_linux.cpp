// What stands at the name of a registry store's lock on Linux, for the words
// of a change that waited for it in vain: what a change makes of it, as
// store_lock_linux.cpp says.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/registry.h"
#include "platform/store_access_linux.h"
#include "platform/store_lock.h"
#include "platform/store_path_linux.h"

namespace platform {

LockSighting registryLockSight(const std::string& path) {
    using namespace store;
    StoreFile found;
    const bool resolved = resolveStore(path, &found) == kErrorSuccess;
    LockSighting seen;
    seen.path = lockNameOf(resolved ? found.path : path);
    struct stat there {};
    if (::lstat(seen.path.c_str(), &there) != 0) return seen;
    seen.owner = there.st_uid;
    if (S_ISREG(there.st_mode) && there.st_size > 0) {
        seen.sight = LockSight::data;
    } else if (S_ISREG(there.st_mode)) {
        const FileDescriptor lock(::open(seen.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (lock.get() < 0 && (errno == EACCES || errno == EPERM))
            seen.sight = LockSight::unopenedLock;
        else
            seen.sight = StoreAccess::at(found.path).certainWriter(there.st_uid) ? LockSight::lock : LockSight::foreignLock;
    } else if (S_ISDIR(there.st_mode)) {
        seen.sight = LockSight::folder;
    } else {
        seen.sight = S_ISLNK(there.st_mode) ? LockSight::link : LockSight::otherKind;
    }
    return seen;
}

}  // namespace platform

#endif
