// A change of the registry store on Linux: an edit of its document made
// under its lock, on the very file the store path leads to.
#pragma once

#if !defined(_WIN32)

#include <functional>
#include <string>

#include "platform/registry_file.h"

namespace platform::store {

// What a change does to the store's document: sets `changed` when there is
// something to write. Run again from the start when the store had to be read
// again.
using StoreEdit = std::function<long(RegistryDocument& document, bool* changed)>;

// Changes the store at the path `store` by `edit`; the Win32 answer.
long changeStore(const std::string& store, const StoreEdit& edit);

}  // namespace platform::store

#endif
