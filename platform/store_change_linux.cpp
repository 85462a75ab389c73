// A change of the registry store on Linux.
//
// The store path is resolved, the lock of the file found taken, and the path
// resolved again under that lock: the file read is then the one opened
// without following a link where the path leads, and the lock held is its
// own. saveStore checks just before it puts the new file in place that the
// path still leads to the very file read, and puts it in place of that file
// alone. So no link put there meanwhile is read through or replaced, and no
// file put there is replaced unread. A path that leads elsewhere by then is
// followed, its file's lock taken in turn, and the edit made again on what
// that file holds, a bounded number of times.
//
// A change the system will refuse, or that would move the store to another
// account or group, is refused with access denied before anything is made
// or changed: only the store's owner and root change the store (and the
// owner only where it can give the new store the store's group;
// store_access_linux.cpp); a change opens the store for writing first, so
// that the kernel judges, as it would judge a write; and one that may not
// write the store's folder neither takes the lock nor writes a new store.
#if !defined(_WIN32)

#include "platform/store_change_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/registry.h"
#include "platform/store_access_linux.h"
#include "platform/store_file_linux.h"
#include "platform/store_lock_linux.h"
#include "platform/store_path_linux.h"

namespace platform::store {
namespace {

// Whether this process may put a new store in place of the store `file` of
// status `facts`: the Win32 answer. A folder not there yet is made by the
// change.
long mayReplace(const std::string& file, const StoreFacts& facts) {
    const std::string folder = folderOf(file);
    if (ownershipOf(facts, folder).refusal != ChangeRefusal::none) return kErrorAccessDenied;
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return errno == ENOENT ? kErrorSuccess : errorOf(errno);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errorOf(errno);
    return kErrorSuccess;
}

}  // namespace

long changeStore(const std::string& store, const StoreEdit& edit) {
    std::unique_ptr<StoreLock> lock;
    for (int round = 0; round < kMaxRounds; ++round) {
        StoreFile found;
        if (long error = resolveStore(store, &found)) return error;
        atMoment(StoreMoment::opening);
        // Opened for writing as well, though only read: the kernel's answer is
        // whether the caller may write the store (its mode, ACLs, a read-only
        // file system, root's capabilities). The file stays open until it is
        // replaced, so that its number passes to no other file meanwhile.
        const bool underLock = lock && lock->file() == found.path;
        FileDescriptor opened(-1);
        StoreFacts facts;
        const Step open = openStoreFile(found, O_RDWR, &opened, &facts);
        if (open.is(Step::Kind::moved)) continue;
        if (open.error() != kErrorSuccess) return open.error();
        if (long error = mayReplace(found.path, facts)) return error;
        if (!underLock) {
            lock.reset();
            lock = std::make_unique<StoreLock>(found.path);
            if (long error = lock->result()) return error;
            continue;
        }
        RegistryDocument document;
        if (long error = loadStore(opened, facts, &document)) return error;
        bool changed = false;
        if (long error = edit(document, &changed)) return error;
        if (!changed) return kErrorSuccess;
        const Step saved = saveStore(store, found.path, lock->beside(), opened, facts, document);
        if (!saved.is(Step::Kind::moved)) return saved.error();
    }
    return kErrorStoreKeepsChanging;
}

}  // namespace platform::store

#endif
