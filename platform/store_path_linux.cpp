// Where a registry store path leads on Linux.
//
// A store path may be a symbolic link, or a chain of them: an operation
// follows it to the file it leads to. It follows the store's own links only
// as the kernel's rule for protected links (fs.protected_symlinks = 1)
// allows, whatever the system's own setting: a link in a sticky folder that
// all may write is followed only when it is the caller's or the folder
// owner's, else the operation answers access denied and makes nothing. So a
// link another account plants in /tmp cannot lead root to make folders and
// files, or rewrite a file, where it points. Links among the folders of the
// store's path are followed by the kernel, under the system's own setting.
//
// A path that leads to a folder, a pipe or a device is no store and is
// answered at once: it is opened without waiting and checked by what was
// opened, so that a pipe with no writer never blocks a reader.
#if !defined(_WIN32)

#include "platform/store_path_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/registry.h"

namespace platform::store {
namespace {

// The answer for a store path that is no plain file (a folder, a pipe, a
// device): that of a store that cannot be read, which a folder always gave.
const long kErrorNotAStore = kErrorRegistryIoFailed;

// The most symbolic links followed to reach a store: as many as the kernel
// follows in one path, beyond which a chain is taken for a loop.
const int kMaxLinks = 40;

// Whether a link may be followed, by the kernel's rule for protected links:
// a link in a sticky folder that all may write is followed only when it is
// the caller's or the folder owner's.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// What the link `name` in the folder `folder` holds; EINVAL when it is no
// link.
int readLinkAt(int folder, const std::string& name, std::string* held) {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t got = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (got < 0) return errno;
        if (static_cast<std::size_t>(got) < buffer.size()) {
            *held = buffer.substr(0, static_cast<std::size_t>(got));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

// The link and its folder are looked at through one descriptor of the
// folder, so that what is judged is what is read.
long resolveStore(const std::string& store, StoreFile* found) {
    std::string at = store;
    for (int steps = 0;; ++steps) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) {
            if (errno != ENOENT) return errorOf(errno);
            found->facts.reset();
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!S_ISREG(status.st_mode)) return kErrorNotAStore;
            found->facts = status;
            break;
        }
        if (steps == kMaxLinks) return errorOf(ELOOP);
        const std::string folderPath = folderOf(at);
        const std::string name = nameOf(at);
        FileDescriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat folderStatus {}, link {};
        if (folder.get() < 0 || ::fstat(folder.get(), &folderStatus) != 0) return errorOf(errno);
        if (::fstatat(folder.get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // removed meanwhile: look again
            return errorOf(errno);
        }
        if (!S_ISLNK(link.st_mode)) continue;  // replaced meanwhile: look again
        if (!mayFollow(folderStatus, link)) return kErrorAccessDenied;
        std::string held;
        if (int error = readLinkAt(folder.get(), name, &held)) {
            if (error == EINVAL || error == ENOENT) continue;  // no link any more: look again
            return errorOf(error);
        }
        at = !held.empty() && held[0] == '/' ? held : joined(folderPath, held);
    }
    found->path = at;
    return kErrorSuccess;
}

Step openStoreFile(const StoreFile& found, int access, FileDescriptor* opened, StoreFacts* facts) {
    facts->reset();
    opened->reset(::open(found.path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened->get() < 0) {
        if (errno == ENOENT) return found.facts ? Step::moved() : Step::answer(kErrorSuccess);
        return errno == ELOOP ? Step::moved() : Step::answer(errorOf(errno));
    }
    struct stat status {};
    if (::fstat(opened->get(), &status) != 0) return Step::answer(errorOf(errno));
    if (!found.facts || !S_ISREG(status.st_mode)) return Step::moved();
    *facts = status;
    return Step::answer(kErrorSuccess);
}

}  // namespace platform::store

#endif
