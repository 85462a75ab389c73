// The pieces every unit of the registry store on Linux shares (store_linux.h):
// the answer for an errno, paths taken apart, the names a change reserves
// beside the store, and files made without a name.
#if !defined(_WIN32)

#include "platform/store_linux.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>

#include "platform/registry.h"

namespace platform {

void (*registryStoreTestHook)(StoreMoment moment) = nullptr;
int (*registryRename)(const char* from, const char* to, unsigned how) = [](const char* from, const char* to,
                                                                           unsigned how) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, how);
};
int (*registryFlock)(int fd, int operation) = [](int fd, int operation) { return ::flock(fd, operation); };
int (*registryRangeLock)(int fd, struct flock* range) = [](int fd, struct flock* range) {
    return ::fcntl(fd, F_OFD_SETLK, range);
};
int (*registryOpenUnnamed)(const char* folder, int flags, mode_t mode) = [](const char* folder, int flags,
                                                                            mode_t mode) {
    return ::open(folder, O_TMPFILE | flags, mode);
};

}  // namespace platform

namespace platform::store {
namespace {

// The digest that stands for a store's name too long to be part of a
// reserved name: 64-bit FNV-1a, the same in every process and version.
std::uint64_t digestOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// `before`, the store's name and `after`, as a name in the store's folder
// that its file system allows: the store's name shortened, and a digest of
// it put in, where the whole is too long.
std::string reservedName(const std::string& file, const std::string& before, const std::string& after) {
    const std::string folder = folderOf(file), name = nameOf(file);
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const std::string whole = before + name + after;
    if (whole.size() <= static_cast<std::size_t>(longest)) return joined(folder, whole);
    char digest[18];
    std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(digestOf(name)));
    const std::size_t fixed = before.size() + after.size() + sizeof digest - 1;
    const std::size_t kept = static_cast<std::size_t>(longest) > fixed ? static_cast<std::size_t>(longest) - fixed : 0;
    return joined(folder, before + name.substr(0, kept) + digest + after);
}

// Whether this process can give a file made without a name a name: root
// links it through its descriptor, any other account through /proc.
bool mayNameUnnamed() { return ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0; }

int linkUnnamed(int fd, const std::string& path) {
    if (::geteuid() == 0 && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (::geteuid() == 0 && errno != ENOENT) return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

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

bool names(const std::string& path, int fd) {
    struct stat opened {}, there {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &there) == 0 && sameFile(opened, there);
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

std::string lockNameOf(const std::string& file) { return reservedName(file, "", ".lock"); }
std::string newStoreNameOf(const std::string& file) { return reservedName(file, ".", ".~dd-new"); }
std::string newLockNameOf(const std::string& file) { return reservedName(file, ".", ".~dd-lock"); }

std::string displacedNameOf(const std::string& file) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return {};
        std::string unique = "-";
        for (const unsigned char byte : random) unique += kLetters[byte % (sizeof kLetters - 1)];
        const std::string name = reservedName(file, "", ".displaced" + unique);
        struct stat there {};
        if (::lstat(name.c_str(), &there) != 0 && errno == ENOENT) return name;
    }
    return {};
}

NewFile::NewFile(const std::string& folder, const std::string& reserved) : reserved_(reserved), file_(-1) {
    if (mayNameUnnamed()) {
        file_.reset(registryOpenUnnamed(folder.c_str(), O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (file_.get() >= 0) return;
        // A file system that cannot make a file without a name says so in one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return;
        }
    }
    file_.reset(::open(reserved.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file_.get() < 0)
        error_ = errno;
    else
        named_ = true;
}

NewFile::~NewFile() {
    if (named_ && names(reserved_, file_.get())) ::unlink(reserved_.c_str());
}

int NewFile::placeAt(const std::string& path) {
    if (!named_) return linkUnnamed(file_.get(), path);
    if (registryRename(reserved_.c_str(), path.c_str(), RENAME_NOREPLACE) == 0) {
        named_ = false;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A second name, which link() gives only where nothing is.
    if (::link(reserved_.c_str(), path.c_str()) != 0) return errno;
    ::unlink(reserved_.c_str());
    named_ = false;
    return 0;
}

int NewFile::nameReserved() {
    if (named_) return 0;
    const int error = linkUnnamed(file_.get(), reserved_);
    named_ = error == 0;
    return error;
}

}  // namespace platform::store

#endif
