// The pieces every unit of the registry store on Linux shares (store_linux.h):
// the answer for an errno, paths taken apart, the names a change uses beside
// the store and what stands at them, and files made for such a name.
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

// The longest decoration a name beside the store adds to its base:
// ".displaced-" and six letters.
constexpr std::size_t kLongestDecoration = sizeof ".displaced-XXXXXX" - 1;

// How many times a file made at once under its name is made again when
// another change took it for a leftover first, before the maker lets that
// change finish and tries again later.
constexpr int kMakingTries = 4;

// The digest that stands for a store's name too long to be the base of the
// names beside it: 64-bit FNV-1a, the same in every process and version.
std::uint64_t digestOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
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

int flockNow(int fd) {
    if (registryFlock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    return errno == EINTR ? EWOULDBLOCK : errno;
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

uid_t storeOwnerOf(const std::string& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_uid : ::geteuid();
}

StoreNames::StoreNames(const std::string& file) {
    const std::string folder = folderOf(file), name = nameOf(file);
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const std::size_t room = static_cast<std::size_t>(longest) > kLongestDecoration
                                 ? static_cast<std::size_t>(longest) - kLongestDecoration
                                 : 0;
    std::string base = name;
    if (base.size() > room) {
        char digest[18];
        std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(digestOf(name)));
        const std::size_t kept = room > sizeof digest - 1 ? room - (sizeof digest - 1) : 0;
        base = name.substr(0, kept) + digest;
    }
    base_ = joined(folder, base);
    lock = base_ + ".lock";
    newStore = joined(folder, "." + base + ".~dd-new");
    newLock = joined(folder, "." + base + ".~dd-lock");
}

std::string StoreNames::displaced() const {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return {};
        std::string name = base_ + ".displaced-";
        for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
        struct stat there {};
        if (::lstat(name.c_str(), &there) != 0 && errno == ENOENT) return name;
    }
    return {};
}

Sighted sight(const std::string& path, uid_t storeOwner) {
    Sighted seen;
    if (::lstat(path.c_str(), &seen.status) != 0) {
        if (errno != ENOENT) seen.error = errno;
        return seen;
    }
    const mode_t kind = seen.status.st_mode & S_IFMT;
    if (kind == S_IFREG)
        seen.holds = seen.status.st_nlink > 1      ? StoreNameHolds::linked
                     : seen.status.st_size > 0     ? StoreNameHolds::data
                     : isLock(seen.status, storeOwner) ? StoreNameHolds::lock
                                                       : StoreNameHolds::emptyFile;
    else
        seen.holds = kind == S_IFDIR ? StoreNameHolds::folder : kind == S_IFLNK ? StoreNameHolds::link
                                                                                : StoreNameHolds::otherKind;
    seen.keptByAnother = keptByAnother(seen.status, path, storeOwner);
    return seen;
}

bool keptByAnother(const struct stat& status, const std::string& path, uid_t storeOwner) {
    return status.st_uid != storeOwner && status.st_uid != 0 && inStickyFolder(path);
}

bool inStickyFolder(const std::string& path, uid_t* owner) {
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return false;
    if (owner != nullptr) *owner = folder.st_uid;
    return true;
}

bool isLock(const struct stat& status, uid_t storeOwner) {
    return S_ISREG(status.st_mode) && status.st_size == 0 && status.st_nlink == 1 && status.st_uid == storeOwner &&
           (status.st_mode & 07777) == kLockMode;
}

Step clearReserved(const std::string& path, uid_t storeOwner, Leftovers leftovers) {
    const Sighted there = sight(path, storeOwner);
    if (there.error != 0) return Step::answer(errorOf(there.error));
    if (there.holds == StoreNameHolds::nothing) return Step::answer(kErrorSuccess);
    if (there.holds == StoreNameHolds::folder || there.keptByAnother) return Step::notYet();
    if (there.holds == StoreNameHolds::link || there.holds == StoreNameHolds::otherKind) {
        if (leftovers == Leftovers::emptyFiles) return Step::notYet();
        // No process holds these: removed where the name still names the one judged.
        struct stat now {};
        if (::lstat(path.c_str(), &now) != 0 || !sameFile(now, there.status) ||
            (now.st_mode & S_IFMT) != (there.status.st_mode & S_IFMT))
            return Step::notYet();
    } else {
        if (!holdsAnEmptyFile(there.holds) && leftovers != Leftovers::all) return Step::notYet();
        FileDescriptor left(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (left.get() < 0 || ::fstat(left.get(), &opened) != 0 || !sameFile(opened, there.status))
            return Step::notYet();
        if (const int error = flockNow(left.get()))
            return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));
        if (!names(path, left.get())) return Step::notYet();
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Step::notYet();
    return Step::answer(kErrorSuccess);
}

NewFile::NewFile(const std::string& folder, const std::string& name) : name_(name), file_(-1) {
    if (mayNameUnnamed()) {
        file_.reset(registryOpenUnnamed(folder.c_str(), O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (file_.get() >= 0) {
            // No one else can reach it yet: taken at once.
            error_ = flockNow(file_.get());
            return;
        }
        // A file system that cannot make a file without a name says so in one of these.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return;
        }
    }
    for (int tries = 0; tries < kMakingTries; ++tries) {
        file_.reset(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (file_.get() < 0) {
            error_ = errno;
            return;
        }
        atMoment(StoreMoment::madeNamed);
        const int error = flockNow(file_.get());
        // Taken and still named there: it is this change's. Else another
        // change took it for a leftover and removes it.
        if (error == 0 && names(name, file_.get())) {
            named_ = true;
            error_ = 0;
            return;
        }
        if (error != 0 && error != EWOULDBLOCK) {
            error_ = error;
            return;
        }
        error_ = EEXIST;
    }
    file_.reset(-1);
}

NewFile::~NewFile() {
    if (named_ && names(name_, file_.get())) ::unlink(name_.c_str());
}

int NewFile::placeAt(const std::string& path) {
    if (!named_) {
        const int error = linkUnnamed(file_.get(), path);
        if (error == 0 && path == name_) named_ = true;
        return error;
    }
    if (path == name_) return 0;
    if (registryRename(name_.c_str(), path.c_str(), RENAME_NOREPLACE) == 0) {
        named_ = false;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A second name, which link() gives only where nothing is.
    if (::link(name_.c_str(), path.c_str()) != 0) return errno;
    ::unlink(name_.c_str());
    named_ = false;
    return 0;
}

}  // namespace platform::store

#endif
