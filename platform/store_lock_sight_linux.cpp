// What stands at the name of a registry store's lock on Linux, for the words
// of a change that waited for it in vain: judged as a change judges it, and
// whether this account may open a lock of the store's writers.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/registry.h"
#include "platform/store_lock.h"
#include "platform/store_lock_linux.h"
#include "platform/store_path_linux.h"

namespace platform {

LockSighting registryLockSight(const std::string& path) {
    using namespace store;
    StoreFile found;
    const bool resolved = resolveStore(path, &found) == kErrorSuccess;
    const StoreFacts facts = resolved ? found.facts : StoreFacts();
    const StoreAccess access = accessOf(-1, found.path, facts);
    LockSighting seen;
    seen.path = lockFileOf(resolved ? found.path : path);
    struct stat there {};
    if (::lstat(seen.path.c_str(), &there) != 0) return seen;
    seen.owner = there.st_uid;
    switch (judge(there, facts, access)) {
    case Found::writersLock: {
        const FileDescriptor lock(::open(seen.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        seen.sight = lock.get() < 0 && errno == EACCES ? LockSight::unopenedLock : LockSight::heldLock;
        break;
    }
    case Found::uncertain: seen.sight = LockSight::uncertainFile; break;
    case Found::strange: seen.sight = LockSight::strangeFile; break;
    case Found::data: seen.sight = LockSight::data; break;
    case Found::folder: seen.sight = LockSight::folder; break;
    case Found::link: seen.sight = LockSight::link; break;
    case Found::otherKind: seen.sight = LockSight::otherKind; break;
    }
    return seen;
}

}  // namespace platform

#endif
