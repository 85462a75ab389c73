// The registry store file on Linux: who may write it, its read, and its write
// through a new file exchanged with it in one step.
#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/registry_file.h"
#include "platform/store_linux.h"

namespace platform::store {

// Who may write the store, by its mode and, where it has one, its access ACL:
// the classes its lock is opened to, and whether the account owning a file
// beside it is certainly one of its writers.
struct StoreAccess {
    bool ownerWrites = true, groupWrites = false, othersWrite = false;  // the owning group's own entry, masked
    bool extended = false;            // an ACL with entries beyond the mode's
    std::vector<uid_t> userWriters;   // named users whose entry lets them write
    std::vector<gid_t> groupWriters;  // named groups whose entry lets them write
    std::string acl;                  // the access ACL as stored, copied to a rewritten store; "" for none
};

// Who may write the store `file` of status `facts`, open as `fd` (its ACL
// read through it) or not (-1: read at `file`); a store not yet there is its
// maker's alone.
StoreAccess accessOf(int fd, const std::string& file, const StoreFacts& facts);

// Gives a file the owner and group of `like` as far as this process may: only
// root may give a file away; others keep the group where it is theirs.
void takeOwner(int fd, const struct stat& like);

// Removes the access ACL a new file took from its folder's default ACL, so
// that its mode alone says who may open it. False where it stays.
bool dropAccessAcl(int fd);

// Reads the store file `opened` (closed: no store yet, an empty one) of
// status `facts`. A file larger than any store is not read at all.
long loadStore(const FileDescriptor& opened, const StoreFacts& facts, RegistryDocument* document);

// Reads the store at the path `store` for an operation that changes nothing:
// the file resolution found, opened without following a link.
long readStore(const std::string& store, RegistryDocument* document);

// Writes `document` as the store file `file` that the path `store` led to, of
// status `facts` and access `access` when read: a new store is made readable
// by all, a rewritten one keeps the owner, group, mode and access ACL it had
// as far as the writer may give them (where it cannot give the store's
// group, that group's access beyond what all have goes to no other group).
// Just before the new file takes the store's place the path is resolved
// again: Step::moved if it no longer leads to the file read, or if something
// else has come there since, which is then left as it is.
Step saveStore(const std::string& store, const std::string& file, const StoreFacts& facts,
               const StoreAccess& access, const RegistryDocument& document);

}  // namespace platform::store

#endif
