// Where tests reach into the registry store's operations on Linux: a hook
// called at chosen moments, and the rename every placement goes through.
// Another process may change the store's folder between any two steps of an
// operation, and the store must survive it; these let a test make that happen
// at a chosen moment, or stand in for a file system that refuses the flags of
// renameat2. The module never sets them and exports neither.
#pragma once

#if !defined(_WIN32)

namespace platform {

// The moments of an operation on the store at which registryStoreTestHook is
// called.
enum class StoreMoment {
    opening,      // the store path was just resolved; the file found is about to be opened
    replacing,    // a change's new store is written; the path is about to be resolved again and checked
    placing,      // the path still leads to the file read; the new store is about to take its place
    locking,      // the store's lock file found is open and still there; it is about to be taken
    placingLock,  // a fresh lock is made and held under a name of its own; it is about to be put at the lock's name
    cleaning,     // a change holding the lock is about to look at a file whose name is a leftover's
};

// Called, when set, at each moment above.
extern void (*registryStoreTestHook)(StoreMoment moment);

// Renames `from` to `to` as renameat2 does with the flags `how`
// (RENAME_EXCHANGE, RENAME_NOREPLACE or none). Every rename of the store and
// its lock goes through it.
extern int (*registryRename)(const char* from, const char* to, unsigned how);

}  // namespace platform

#endif
