// The pieces every unit of the registry store on Linux shares (store_linux.h):
// the answer for an errno, paths taken apart, and the names a change
// reserves beside the store.
#if !defined(_WIN32)

#include "platform/store_linux.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

#include "platform/registry.h"

namespace platform {

void (*registryStoreTestHook)(StoreMoment moment) = nullptr;
int (*registryRename)(const char* from, const char* to, unsigned how) = [](const char* from, const char* to,
                                                                           unsigned how) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, how);
};

}  // namespace platform

namespace platform::store {

long errorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT:
        return kErrorDiskFull;
    default:
        return kErrorRegistryIoFailed;
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    const std::size_t end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string newStorePrefix(const std::string& file) { return "." + nameOf(file) + ".~dd-new-"; }
std::string newLockPrefix(const std::string& file) { return "." + nameOf(file) + ".~dd-lock-"; }
std::string displacedName(const std::string& file, const std::string& made) {
    return file + ".displaced-" + made.substr(made.size() - (sizeof kUnique - 1));
}

}  // namespace platform::store

#endif
