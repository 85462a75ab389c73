// Where tests reach into the registry store's operations on Linux: a hook
// called at chosen moments, and the system calls that a file system or a
// kernel may refuse. Another process may change the store's folder between
// any two steps of an operation, and the store must survive it; these let a
// test make that happen at a chosen moment, or stand in for a file system
// that refuses the flags of renameat2, files without a name, or locks. The
// module never sets them and exports none of them.
#pragma once

#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/types.h>

namespace platform {

// The moments of an operation on the store at which registryStoreTestHook is
// called.
enum class StoreMoment {
    opening,      // the store path was just resolved; the file found is about to be opened
    replacing,    // a change's new store is written; the path is about to be resolved again and checked
    placing,      // the path still leads to the file read; the new store is about to take its place
    placed,       // the new store has taken the store's place; what came out is about to be checked
    locking,      // the store's lock file found is open and still there; it is about to be taken
    placingLock,  // a fresh lock is made, held and given its access; it is about to be put at the lock's name
    madeNamed,    // a file was made at once under its name (where none can be made without); it is about to be taken
    letGo,        // a change is done with the store; the lock it holds is about to be handed on or removed
};

// Called, when set, at each moment above.
extern void (*registryStoreTestHook)(StoreMoment moment);

// Renames `from` to `to` as renameat2 does with the flags `how`
// (RENAME_EXCHANGE, RENAME_NOREPLACE or none). Every rename of the store and
// its lock goes through it.
extern int (*registryRename)(const char* from, const char* to, unsigned how);

// Takes or lets go a file's flock, as flock() does, and sets a lock on a
// range of an open file, as fcntl() does with F_OFD_SETLK. Every lock call of
// the store goes through them.
extern int (*registryFlock)(int fd, int operation);
extern int (*registryRangeLock)(int fd, struct flock* range);

// Opens a new file without a name in the folder `folder`, as open() does with
// O_TMPFILE and the flags `flags`.
extern int (*registryOpenUnnamed)(const char* folder, int flags, mode_t mode);

}  // namespace platform

#endif
