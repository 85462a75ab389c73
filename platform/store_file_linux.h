// The registry store file on Linux: its read, and its write through a new
// file exchanged with it in one step.
#pragma once

#if !defined(_WIN32)

#include <string>

#include "platform/registry_file.h"
#include "platform/store_linux.h"

namespace platform::store {

// Reads the store file `opened` (closed: no store yet, an empty one) of
// status `facts`. A file larger than any store is not read at all.
long loadStore(const FileDescriptor& opened, const StoreFacts& facts, RegistryDocument* document);

// Reads the store at the path `store` for an operation that changes nothing:
// the file resolution found, opened without following a link.
long readStore(const std::string& store, RegistryDocument* document);

// Writes `document` as the store file `file` that the path `store` led to,
// open as `opened` (closed where there was none) with status `facts`, using
// the names `beside` it: a new store is made its writer's, readable by
// all; a rewritten one takes the store's owner, group, mode and access ACL,
// and what changed on the store meanwhile. Called holding the store's lock.
// Just before the new file takes the store's place the path is resolved
// again: Step::moved if it no longer leads to the file read, or if something
// else has come there since, which is then left as it is, or if the store
// was given to an account this change cannot give the new store to, which
// then gets the store back.
Step saveStore(const std::string& store, const std::string& file, const StoreNames& beside,
               const FileDescriptor& opened, const StoreFacts& facts, const RegistryDocument& document);

}  // namespace platform::store

#endif
