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
// A store its caller may not write is refused with access denied before
// anything is made or changed: a change opens it for writing first, so that
// the kernel judges, as it would judge a write.
#if !defined(_WIN32)

#include "platform/store_change_linux.h"

#include <fcntl.h>

#include <memory>

#include "platform/registry.h"
#include "platform/store_file_linux.h"
#include "platform/store_lock_linux.h"
#include "platform/store_path_linux.h"

namespace platform::store {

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
        const StoreAccess access = accessOf(opened.get(), found.path, facts);
        if (!underLock) {
            lock.reset();
            lock = std::make_unique<StoreLock>(found.path, facts, access);
            if (long error = lock->result()) return error;
            continue;
        }
        RegistryDocument document;
        if (long error = loadStore(opened, facts, &document)) return error;
        bool changed = false;
        if (long error = edit(document, &changed)) return error;
        if (!changed) return kErrorSuccess;
        removeLeftovers(found.path);
        const Step saved = saveStore(store, found.path, facts, access, document);
        if (!saved.is(Step::Kind::moved)) return saved.error();
    }
    return kErrorStoreKeepsChanging;
}

}  // namespace platform::store

#endif
