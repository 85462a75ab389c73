// Where a registry store path leads on Linux, and opening the file found
// there: the store's own symbolic links are followed only as the kernel's
// rule for protected links allows, whatever the system's own setting.
#pragma once

#if !defined(_WIN32)

#include <string>

#include "platform/store_linux.h"

namespace platform::store {

// Where a store path leads.
struct StoreFile {
    std::string path;  // the file, every link followed
    StoreFacts facts;  // as found there
};

// The file the store path `store` leads to: symbolic links followed, a
// relative one from its own link's folder, each only as the rule for
// protected links allows; the file need not exist yet (a link to a file not
// yet there makes the file). A path that leads to anything but a plain file
// is answered at once.
long resolveStore(const std::string& store, StoreFile* found);

// Opens the store file `found` names with `access`, never following a link,
// without waiting and never as a controlling terminal; a file that is not
// there is none (`opened` stays closed), and `facts` receives the status of
// the file opened. Step::moved when what is there now is not what resolution
// found: a link, no plain file, a file made or removed since. (A plain file
// renamed over the one found is read as it is: it is what the path names.)
Step openStoreFile(const StoreFile& found, int access, FileDescriptor* opened, StoreFacts* facts);

}  // namespace platform::store

#endif
