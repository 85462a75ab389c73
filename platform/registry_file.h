// The registry store file of the Linux implementation: its text format and
// its location.
//
// The store is one file in the registry export format, so that a person or a
// tool can read and edit it:
//
//     REGEDIT4
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Example]
//     "Name"="text with \"quotes\" and \\ backslashes"
//     "Count"=dword:00000001
//
// Only "\" separates key names; "/" and "." are ordinary characters of a key
// name. A text holding a line break or another control character is written
// as hex(1): its bytes and the terminating zero; other value kinds a person
// put there (hex:, hex(2):, ...) are kept as written. Key and value names are
// compared exactly.
//
// The file named by the environment variable DD_REGISTRY_FILE is used when it
// is set and not empty; otherwise /var/lib/dd-registry/registry.reg.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform {

inline constexpr const char* kRegistryFileVariable = "DD_REGISTRY_FILE";
inline constexpr const char* kDefaultRegistryFile = "/var/lib/dd-registry/registry.reg";

// The largest store file that is read. A store holds a few keys of some
// hundred bytes for each registered module, so a larger file is no store, and
// reading it whole would only take memory: it is refused as damaged.
inline constexpr long long kMaxRegistryFileSize = 64LL << 20;

struct RegistryKeyRecord {
    std::string path;  // full path, root included: "HKEY_LOCAL_MACHINE\SOFTWARE\..."
    std::vector<RegistryValue> values;
};

struct RegistryDocument {
    std::vector<RegistryKeyRecord> keys;  // in file order
};

// False if `text` is not a store (wrong first line, a line it cannot read).
// An empty text is an empty store.
bool parseRegistryText(const std::string& text, RegistryDocument* document);
std::string formatRegistryText(const RegistryDocument& document);

// Where the store is, by the rule above.
std::string registryFilePath();

#if !defined(_WIN32)
// The moments of an operation on the store file at which registryStoreTestHook
// is called.
enum class StoreMoment {
    opening,    // the store path was just resolved; the file found is about to be opened
    replacing,  // a change's new store is written; the path is about to be resolved again and checked
    placing,    // the path still leads to the file read; the new store is about to take its place
    locking,    // the store's lock file found is open and still there; it is about to be taken
};

// Called, when set, at each moment above. Another process may change the
// store path between those steps, and the store must survive it; only this
// hook lets a test make that happen at a chosen moment. Set by tests alone:
// the module never sets it, and does not export it.
extern void (*registryStoreTestHook)(StoreMoment moment);

// How long a change waits for the store's lock while one other process holds
// it (the wait starts again whenever the lock changes hands), or while
// something it may not replace stands in the lock's place, before it gives
// up with kErrorLockViolation and changes nothing. A change of a store takes
// milliseconds, one of a store at the size limit a few seconds: a lock held
// longer is held by a process that hangs or means harm. Tests may shorten it.
extern std::chrono::milliseconds registryLockWait;

// Renames `from` to `to` as renameat2 does with the flags `how`
// (RENAME_EXCHANGE, RENAME_NOREPLACE or none). Every rename of the store and
// its lock goes through it, so that a test may stand in for a file system
// that refuses the flags. Set by tests alone.
extern int (*registryRename)(const char* from, const char* to, unsigned how);

// The lock file of the store at the path `store`: "<file>.lock" beside the
// file the path's links lead to (beside `store` itself when they cannot be
// followed).
std::string registryLockPath(const std::string& store);

// What stands at the name of a store's lock: what a change that answered
// kErrorLockViolation waited for.
enum class LockSight {
    nothing,
    lock,          // a lock of the store that a process holds
    unheldLock,    // a lock of the store that no process holds, left by a writer of another account
    data,          // a file that holds data, which is never removed
    openToOthers,  // an empty file an account that may not change the store may open
    link,          // a symbolic link
    folder,
    otherKind,     // a pipe, a socket or a device
};
LockSight registryLockSight(const std::string& store);
#endif

}  // namespace platform
