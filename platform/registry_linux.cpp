// The registry on Linux: the RegistryApi over the store file of
// registry_file.h.
//
// A handle names a key by its full path; the store is read afresh by every
// operation, so handles stay valid across other writers. Every change is a
// read-modify-write of the whole file under an exclusive flock on a lock file
// beside the store ("<store>.lock"), written to a temporary file in the same
// folder, flushed and put in the store's place in one step: concurrent
// writers in other processes lose nothing, and a crash leaves either the old
// or the new store, never a half-written one. Readers take no lock, since the
// store is replaced atomically. Missing folders of the store's path are
// created by the first change.
//
// The lock file appears at its name only with the store's owner and group
// and open to exactly the classes the store's mode lets write, already held,
// so that no account that may not change the store can take the lock and
// stall those who may, and no writer killed at any instant leaves a lock
// another writer cannot open. A waiter claims to be next and is handed the
// lock when it is let go; else the lock is removed with the change. A change
// waits for one holder only for a bounded time (registryLockWait), then
// answers that the file is locked; what stands at the lock's name and is no
// live writer's lock is replaced, where the caller may replace it, and a
// file that holds data there is never removed. A change holding the lock
// removes the temporary files changes killed before it left.
//
// A store path may be a symbolic link: a change follows it and rewrites the
// file it leads to, and takes that file's lock, so that writers through the
// link and through the file's own path exclude each other. The file read is
// the file replaced: a change resolves the path, takes the lock of the file
// found and resolves the path again under that lock, opens the file found
// without following a link, and resolves the path once more just before it
// puts the new file in place, to check that it still leads to the very file
// read. The new file is then exchanged with the store in one step, and what
// came out must be the file read, else it goes back; a new store takes a
// place only where nothing is. A path swapped meanwhile (a link put in its
// place, another file renamed over it, a store made where there was none) is
// followed anew and the change starts again there, a bounded number of
// times; so no link is replaced by a copy of its target, and no file is
// replaced unread. On a file system that can do neither exchange, the check
// just before is all there is, and the new file is renamed over the store.
// Readers, too, read the file resolution found, opened without following a
// link.
//
// A store its caller may not write is refused with access denied before
// anything is made or changed: a change opens it for writing first, so that
// the kernel judges, as it would judge a write.
//
// Every operation follows a store's own links only as the kernel's rule for
// protected links allows, whatever the system's own setting: a link in a
// sticky folder that all may write is followed only when it is the caller's
// or the folder owner's, else the operation answers access denied and makes
// nothing. So a link another account plants in /tmp cannot lead root to make
// folders and files, or rewrite a file, where it points. Links among the
// folders of the store's path are followed by the kernel, under the system's
// own setting.
//
// A rewritten store keeps its owner, group and mode, so that root
// registering into another account's store leaves it that account's. A path
// that leads to a folder, a pipe or a device is no store and is answered at
// once: it is opened without waiting and checked by what was opened, so that
// a pipe with no writer never blocks a reader; nothing is made beside it. A
// change that would make the store larger than the reader accepts is refused
// and writes nothing, so that no change leaves a store every later operation
// refuses.
//
// An export need not list a key's parents, so a key exists when it or any key
// below it has a line in the store; such a key has no values until one is
// put on it, which gives it a line of its own.
#if !defined(_WIN32)

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "platform/registry_file.h"

namespace platform {

void (*registryStoreTestHook)(StoreMoment moment) = nullptr;
std::chrono::milliseconds registryLockWait{10000};
int (*registryRename)(const char* from, const char* to, unsigned how) = [](const char* from, const char* to,
                                                                           unsigned how) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, how);
};

struct RegistryKeyObject {
    std::string store;
    std::string path;
};

namespace {

const char kRootName[] = "HKEY_LOCAL_MACHINE";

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

// A file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const noexcept { return fd_; }
    // Holds `fd` instead, closing the one held.
    void reset(int fd) noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Gives it up to the caller, who closes it.
    int release() noexcept {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now, for the result.
    int close() noexcept {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

// The answer for a store path that is no plain file (a folder, a pipe, a
// device): that of a store that cannot be read, which a folder always gave.
const long kErrorNotAStore = kErrorRegistryIoFailed;

// The answer for a store path that keeps changing while an operation uses it:
// that of a store that cannot be read or written.
const long kErrorStoreKeepsChanging = kErrorRegistryIoFailed;

// Not an answer of the interface: the store path no longer leads to the file
// an operation found, which then resolves the path again.
const long kStoreMoved = -1;

// The most symbolic links followed to reach a store: as many as the kernel
// follows in one path, beyond which a chain is taken for a loop.
const int kMaxLinks = 40;

// How many rounds an operation makes before it gives up on a store path that
// keeps changing under it. A reader needs one round and a change two (one to
// find the file whose lock it takes, one holding that lock); each change of
// the path that someone else makes meanwhile costs another, and a path
// changed at every round is changed on purpose.
const int kMaxRounds = 16;

// The store file as it was found: absent (a new store) or its status (owner,
// group, mode, device and inode).
using StoreFacts = std::optional<struct stat>;

bool sameFile(const StoreFacts& one, const StoreFacts& other) {
    if (!one || !other) return !one && !other;
    return one->st_dev == other->st_dev && one->st_ino == other->st_ino;
}

void atMoment(StoreMoment moment) {
    if (registryStoreTestHook != nullptr) registryStoreTestHook(moment);
}

// Where a store path leads.
struct StoreFile {
    std::string path;  // the file, every link followed
    StoreFacts facts;  // as found there
};

// Whether a link may be followed, by the kernel's rule for protected links
// (fs.protected_symlinks = 1), whatever the system's own setting: a link in a
// sticky folder that all may write is followed only when it is the caller's
// or the folder owner's. So no account can plant a link in a shared folder
// such as /tmp that leads another's change to make or rewrite a file
// elsewhere.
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

// The file a store path leads to: symbolic links followed, a relative one
// from its own link's folder, each only as mayFollow allows (the link and its
// folder looked at through one descriptor of the folder); the file need not
// exist yet (a link to a file not yet there makes the file). A path that
// leads to anything but a plain file is answered at once.
long resolveStore(const std::string& store, StoreFile* found) {
    std::filesystem::path at(store);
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
        const std::filesystem::path folderPath = at.has_parent_path() ? at.parent_path() : ".";
        const std::string name = at.filename().string();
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
        const std::filesystem::path next(held);
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    found->path = at.string();
    return kErrorSuccess;
}

// Opens the store file `found` names with `access`, never following a link,
// without waiting and never as a controlling terminal; a file that is not
// there is none (`opened` stays closed), and `facts` receives the status of
// the file opened. kStoreMoved when what is there now is not what resolution
// found: a link, no plain file, a file made or removed since. (A plain file
// renamed over the one found is read as it is: it is what the path names.)
long openStoreFile(const StoreFile& found, int access, FileDescriptor* opened, StoreFacts* facts) {
    facts->reset();
    opened->reset(::open(found.path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened->get() < 0) {
        if (errno == ENOENT) return found.facts ? kStoreMoved : kErrorSuccess;
        return errno == ELOOP ? kStoreMoved : errorOf(errno);
    }
    struct stat status {};
    if (::fstat(opened->get(), &status) != 0) return errorOf(errno);
    if (!found.facts || !S_ISREG(status.st_mode)) return kStoreMoved;
    *facts = status;
    return kErrorSuccess;
}

// Reads the store file `opened` (closed: no store yet, an empty one) of
// status `facts`. A file larger than any store is not read at all.
long loadStore(const FileDescriptor& opened, const StoreFacts& facts, RegistryDocument* document) {
    document->keys.clear();
    if (opened.get() < 0) return kErrorSuccess;
    if (facts->st_size > kMaxRegistryFileSize) return kErrorBadDatabase;
    std::string text;
    text.reserve(static_cast<std::size_t>(facts->st_size));
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(opened.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorOf(errno);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return kErrorBadDatabase;  // grew meanwhile
    }
    return parseRegistryText(text, document) ? kErrorSuccess : kErrorBadDatabase;
}

// Reads the store at the path `store` for an operation that changes nothing:
// the file resolution found, opened without following a link, so that no
// link put there since leads the read elsewhere.
long readStore(const std::string& store, RegistryDocument* document) {
    for (int round = 0; round < kMaxRounds; ++round) {
        StoreFile found;
        if (long error = resolveStore(store, &found)) return error;
        atMoment(StoreMoment::opening);
        FileDescriptor opened(-1);
        StoreFacts facts;
        long result = openStoreFile(found, O_RDONLY, &opened, &facts);
        if (result == kStoreMoved) continue;
        if (result != kErrorSuccess) return result;
        return loadStore(opened, facts, document);
    }
    return kErrorStoreKeepsChanging;
}

// Gives a file the owner and group of `like` as far as this process may: only
// root may give a file away; others keep the group where it is theirs.
void takeOwner(int fd, const struct stat& like) {
    if (::fchown(fd, like.st_uid, like.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
}

long writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errorOf(errno);
        done += static_cast<std::size_t>(put);
    }
    return kErrorSuccess;
}

// The temporary file a new store is written to: removed when it goes,
// unless it was put in place, or holds what an exchange took out and could
// not put back.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern)
        : path_(std::move(pattern)), file_(::mkstemp(path_.data())), made_(file_.get() >= 0) {}
    ~TemporaryFile() {
        if (made_ && !placed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool made() const noexcept { return made_; }
    int fd() const noexcept { return file_.get(); }
    int close() noexcept { return file_.close(); }

    // Puts the closed file at `target` in place of the file of status `read`
    // (none: nothing is there), and of nothing else: it is exchanged with the
    // store in one step, and what came out must be the very file read, else
    // it is exchanged back untouched; a new store takes a place only where
    // nothing is. kStoreMoved when something else is there. Where the file
    // system refuses both, it is renamed over the target, which the caller
    // has just checked.
    long placeAt(const std::string& target, const StoreFacts& read) {
        const unsigned how = read ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (registryRename(path_.c_str(), target.c_str(), how) != 0) {
            if (errno == EEXIST || errno == ENOENT) return kStoreMoved;  // made, or gone, meanwhile
            if (errno != EINVAL && errno != ENOSYS) return errorOf(errno);
            if (registryRename(path_.c_str(), target.c_str(), 0) != 0) return errorOf(errno);
            placed_ = true;
            return kErrorSuccess;
        }
        placed_ = true;
        if (!read) return kErrorSuccess;
        // The temporary name now holds what was at the target.
        struct stat out {};
        if (::lstat(path_.c_str(), &out) == 0 && sameFile(StoreFacts(out), read)) {
            ::unlink(path_.c_str());
            return kErrorSuccess;
        }
        if (registryRename(path_.c_str(), target.c_str(), RENAME_EXCHANGE) != 0) {
            // What came out stays, under a name of its own that no cleanup
            // removes ("<store>.displaced-XXXXXX"): nothing is lost.
            const std::string kept = target + ".displaced-" + path_.substr(path_.size() - 6);
            (void)registryRename(path_.c_str(), kept.c_str(), RENAME_NOREPLACE);
            return kErrorRegistryIoFailed;
        }
        placed_ = false;
        return kStoreMoved;
    }

private:
    std::string path_;
    FileDescriptor file_;
    bool made_;
    bool placed_ = false;
};

// The names a change gives, for a moment, to what it makes beside the store
// file `file`, each followed by the six letters or digits mkstemp puts in
// place of "XXXXXX": its new store, and its lock in the making. A change
// holding the lock removes what killed changes left under them.
std::string newStoreName(const std::string& file) {
    return "." + std::filesystem::path(file).filename().string() + ".";
}
std::string newLockName(const std::string& file) {
    return "." + std::filesystem::path(file).filename().string() + ".lock-";
}

// Writes `document` as the store file `file` that the path `store` led to,
// of status `facts` when read: a new store is made readable by all, a
// rewritten one keeps the owner, group and mode it had. Just before the new
// file takes the store's place the path is resolved again: kStoreMoved if it
// no longer leads to the file read, or if something else has come there
// since, which is then left as it is.
long saveStore(const std::string& store, const std::string& file, const StoreFacts& facts,
               const RegistryDocument& document) {
    std::filesystem::path target(file);
    std::filesystem::path folder = target.parent_path();
    const std::string text = formatRegistryText(document);
    // A store the reader would refuse as damaged would be lost to every later
    // operation: the change is refused instead, and nothing is written.
    if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return kErrorRegistryQuotaLimit;
    TemporaryFile temporary((folder / (newStoreName(file) + "XXXXXX")).string());
    if (!temporary.made()) return errorOf(errno);
    long result = writeAll(temporary.fd(), text);
    if (result == kErrorSuccess) {
        if (facts) takeOwner(temporary.fd(), *facts);
        if (::fchmod(temporary.fd(), facts ? facts->st_mode & 07777 : 0644) != 0) result = errorOf(errno);
    }
    if (result == kErrorSuccess && ::fsync(temporary.fd()) != 0) result = errorOf(errno);
    if (temporary.close() != 0 && result == kErrorSuccess) result = errorOf(errno);
    if (result != kErrorSuccess) return result;
    atMoment(StoreMoment::replacing);
    StoreFile now;
    if (long error = resolveStore(store, &now)) return error;
    if (now.path != file || !sameFile(now.facts, facts)) return kStoreMoved;
    atMoment(StoreMoment::placing);
    if (long placed = temporary.placeAt(file, facts)) return placed;
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return kErrorSuccess;
}

// The lock file of the store file `file`.
std::string lockFileOf(const std::string& file) { return file + ".lock"; }

// The mode of a store's lock: read and write for exactly the classes (owner,
// group, others) the store's mode lets write, so that no account that may not
// change the store can open its lock, let alone hold it. A new store is its
// maker's until it is made.
mode_t lockModeFor(const StoreFacts& store) {
    if (!store) return S_IRUSR | S_IWUSR;
    mode_t mode = 0;
    if (store->st_mode & S_IWUSR) mode |= S_IRUSR | S_IWUSR;
    if (store->st_mode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
    if (store->st_mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
    return mode;
}

// Whether an account that may not change the store may open the lock file of
// status `lock`: others may where the store does not let others write; the
// lock's group may where that is not the store's group, or the store does
// not let its group write; the lock's owner may where it is neither the
// store's owner nor root, nor in the store's group (which the lock's group
// then shows, as only a member may give a file that group).
bool openToOthers(const struct stat& lock, const StoreFacts& store) {
    const mode_t mode = lock.st_mode;
    if (!store) return (mode & (S_IRWXG | S_IRWXO)) != 0;
    if (store->st_mode & S_IWOTH) return false;
    const bool groupWrites = (store->st_mode & S_IWGRP) != 0 && lock.st_gid == store->st_gid;
    if (mode & S_IRWXO) return true;
    if ((mode & S_IRWXG) && !groupWrites) return true;
    return (mode & S_IRWXU) && lock.st_uid != store->st_uid && lock.st_uid != 0 && !groupWrites;
}

// What stands at the lock's name of the status `there`, for the store of
// status `store`.
LockSight judge(const struct stat& there, const StoreFacts& store) {
    if (S_ISLNK(there.st_mode)) return LockSight::link;
    if (S_ISDIR(there.st_mode)) return LockSight::folder;
    if (!S_ISREG(there.st_mode)) return LockSight::otherKind;
    if (there.st_size > 0) return LockSight::data;
    return openToOthers(there, store) ? LockSight::openToOthers : LockSight::lock;
}

// Whether any process holds a lock (flock, or a byte range) on the file of
// status `file`, by the kernel's table of locks; none when the table cannot
// be read. A process waiting for a lock holds none.
std::optional<bool> heldByAnyone(const struct stat& file) {
    std::unique_ptr<FILE, int (*)(FILE*)> table(std::fopen("/proc/locks", "re"), &std::fclose);
    if (!table) return std::nullopt;
    char line[512];
    while (std::fgets(line, sizeof line, table.get()) != nullptr) {
        if (std::strstr(line, "->") != nullptr) continue;
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131 0 EOF": the file is the
        // field "major:minor:inode", the first two in hexadecimal.
        char* rest = nullptr;
        for (char* field = ::strtok_r(line, " \t\n", &rest); field != nullptr; field = ::strtok_r(nullptr, " \t\n", &rest)) {
            unsigned high = 0, low = 0;
            unsigned long long inode = 0;
            int end = 0;
            if (std::sscanf(field, "%x:%x:%llu%n", &high, &low, &inode, &end) == 3 && field[end] == '\0' &&
                high == major(file.st_dev) && low == minor(file.st_dev) && inode == file.st_ino)
                return true;
        }
    }
    return false;
}

// The claim of the waiter that is next: a write lock on the lock file's
// first byte, held by the open file (which flock does not see). Taken
// without waiting: false when another waiter holds it.
bool claim(int fd) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

void unclaim(int fd) {
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    (void)::fcntl(fd, F_OFD_SETLK, &range);
}

// Whether the open file `fd` is what the path `path` names.
bool names(const std::string& path, int fd) {
    struct stat opened {}, there {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &there) == 0 &&
           sameFile(StoreFacts(opened), StoreFacts(there));
}

// How long a change waiting for the lock sleeps between tries: the waiter
// that is next takes the lock within a millisecond of its release; the
// others try for that place every few milliseconds, so that none of them is
// long behind a newcomer.
constexpr std::chrono::milliseconds kNextPause{1};
constexpr std::chrono::milliseconds kLongestPause{4};

// How long the waiter that is next may leave the lock free before the others
// may take it: five hundred of its tries, so only a waiter that does not run
// (stopped, or starved of the processor for that long) loses its place.
constexpr std::chrono::milliseconds kPlaceKept{500};

// Not an answer of the interface: the lock is not to be had yet (another
// process holds it or is next for it, or what stands in its place may not be
// replaced by this caller), or what was found changed as it was taken;
// either way it is tried again.
const long kLockNotYet = -2;

// What a waiter sees at the lock's name: nothing, or a file of this identity
// as of its last change. A new holder marks the lock as changed, so a
// change of it means that the lock changed hands.
struct LockIdentity {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t changedSeconds = 0, changedNanoseconds = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;

    static LockIdentity at(const std::string& path) {
        LockIdentity seen;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return seen;
        seen.there = true;
        seen.device = status.st_dev;
        seen.inode = status.st_ino;
        seen.changedSeconds = status.st_ctim.tv_sec;
        seen.changedNanoseconds = status.st_ctim.tv_nsec;
        seen.modifiedSeconds = status.st_mtim.tv_sec;
        seen.modifiedNanoseconds = status.st_mtim.tv_nsec;
        return seen;
    }
    bool operator==(const LockIdentity&) const = default;
};

// Holds the exclusive lock of a store file for one change: an flock on the
// empty file "<store>.lock".
//
// The lock appears at its name only as it is meant to be: made under a name
// of its own (".<store>.lock-XXXXXX") with the store's owner and group and
// lockModeFor's mode, already held, and then put in place in one step where
// nothing is. So a writer killed at any instant leaves no lock that the
// store's other writers cannot open.
//
// A waiter that finds the lock held claims to be next (claim()) and tries
// again every millisecond; its holder, letting it go, leaves the lock in
// place for the claimant when there is one, and removes it (while still
// holding it) when there is none. So a process that changes the store back
// to back cannot take the lock again before a waiter. Whoever takes the lock
// checks that its name still names the file it locked, since the holder
// before may have removed it meanwhile, and marks it changed, so that those
// still waiting start their bound again: a change answers
// kErrorLockViolation only when the lock stayed in one holder's hands, or
// something that may not be replaced stood in its place, for the whole of
// registryLockWait.
//
// What stands at the lock's name and is no lock of a live writer of this
// store is replaced by a fresh lock in one step, where the caller may
// replace it (the folder's rules decide): a link, a pipe or another file
// that is no plain file, an empty file open to an account that may not
// change the store (the lock an earlier version left, readable by all), a
// lock this caller may not open that no process holds (one left by a writer
// of another account that died; where the kernel's table of locks cannot be
// read, one left unchanged for the whole bound). The exchange puts back what
// came out when it is not what was judged. A folder and a file that holds
// data are never replaced: the change waits for them to go, and then answers
// kErrorLockViolation.
class StoreLock {
public:
    StoreLock(const std::string& file, const StoreFacts& store)
        : file_(file), path_(lockFileOf(file)), store_(store), mode_(lockModeFor(store)) {
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        using Clock = std::chrono::steady_clock;
        auto deadline = Clock::now() + registryLockWait;
        LockIdentity seen = LockIdentity::at(path_);
        auto pause = kNextPause;
        for (;;) {
            result_ = take();
            if (result_ != kLockNotYet) return;
            const LockIdentity now = LockIdentity::at(path_);
            if (!(now == seen)) {  // the lock changed hands: the bound starts again
                seen = now;
                deadline = Clock::now() + registryLockWait;
                freeSince_.reset();
            }
            if (Clock::now() >= deadline) {
                result_ = leftForTheWholeBound_ ? replaceIfStill() : kLockNotYet;
                if (result_ == kLockNotYet) result_ = kErrorLockViolation;
                return;
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(claimed_ ? kNextPause : pause, deadline - Clock::now()));
            pause = std::min(pause * 2, kLongestPause);
        }
    }
    // Hands the lock to the waiter that claimed to be next, or, where none
    // did, removes it while still holding it: a process waiting for it then
    // finds, once it holds it, that the name no longer names it. Taking the
    // claim here keeps anyone from becoming next meanwhile.
    ~StoreLock() {
        if (held_ && claim(lock_.get()) && names(path_, lock_.get())) ::unlink(path_.c_str());
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    long result() const { return result_; }
    // The store file whose lock this is.
    const std::string& file() const { return file_; }

private:
    long take() {
        if (lock_.get() >= 0) {
            if (names(path_, lock_.get())) return takeOpened();
            drop();
        }
        leftForTheWholeBound_ = false;
        struct stat there {};
        if (::lstat(path_.c_str(), &there) != 0) return errno == ENOENT ? placeFresh(nullptr) : errorOf(errno);
        switch (judge(there, store_)) {
        case LockSight::lock: break;
        case LockSight::link:
        case LockSight::openToOthers:
        case LockSight::otherKind: return placeFresh(&there);
        default: return kLockNotYet;  // a folder, a file that holds data: never replaced
        }
        lock_.reset(::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (lock_.get() < 0) {
            if (errno != EACCES) return errno == ENOENT || errno == ELOOP ? kLockNotYet : errorOf(errno);
            // Another account's lock, this caller's to wait for while a
            // process holds it, and to replace once none does.
            const std::optional<bool> held = heldByAnyone(there);
            if (held == false) return placeFresh(&there);
            if (!held) {
                leftForTheWholeBound_ = true;
                judged_ = there;
            }
            return kLockNotYet;
        }
        // What was opened must be the file judged, and still at the name.
        struct stat opened {};
        if (::fstat(lock_.get(), &opened) != 0 || !sameFile(StoreFacts(opened), StoreFacts(there)) ||
            !names(path_, lock_.get())) {
            drop();
            return kLockNotYet;
        }
        atMoment(StoreMoment::locking);
        return takeOpened();
    }

    // Takes the lock file held open: first the place of the waiter that is
    // next, then the lock itself. A waiter that is next and leaves the lock
    // free for kPlaceKept (a process stopped while it waited, say) loses its
    // place to the others.
    long takeOpened() {
        if (!claimed_) {
            if (!claim(lock_.get())) {
                if (errno != EAGAIN && errno != EACCES) return errorOf(errno);
                if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
                    freeSince_.reset();
                    return errno == EWOULDBLOCK || errno == EINTR ? kLockNotYet : errorOf(errno);
                }
                const auto now = std::chrono::steady_clock::now();
                if (!freeSince_) freeSince_ = now;
                if (now - *freeSince_ < kPlaceKept) {
                    (void)::flock(lock_.get(), LOCK_UN);
                    return kLockNotYet;
                }
                return holdTaken();
            }
            claimed_ = true;
        }
        if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK || errno == EINTR ? kLockNotYet : errorOf(errno);
        return holdTaken();
    }

    // The lock file held open is locked: it is held when its name still
    // names it (the holder before may have removed it meanwhile).
    long holdTaken() {
        if (!names(path_, lock_.get())) {
            drop();
            return kLockNotYet;
        }
        if (claimed_) unclaim(lock_.get());
        claimed_ = false;
        (void)::futimens(lock_.get(), nullptr);  // changed hands: those waiting start their bound again
        held_ = true;
        return kErrorSuccess;
    }

    // Puts a fresh lock, held, at the lock's name: where nothing is
    // (`judged` null), or in place of what was judged there, exchanged for it
    // in one step; what came out is removed when it is what was judged,
    // still empty and, if it was a lock, still held by none; else it goes
    // back. Where the file system cannot exchange, what is there is checked
    // once more and the fresh lock renamed over it.
    long placeFresh(const struct stat* judged) {
        std::string made = (std::filesystem::path(file_).parent_path() / (newLockName(file_) + "XXXXXX")).string();
        FileDescriptor fresh(::mkostemp(made.data(), O_CLOEXEC));
        if (fresh.get() < 0) return errorOf(errno);
        if (store_) takeOwner(fresh.get(), *store_);
        if (::fchmod(fresh.get(), mode_) != 0 || ::flock(fresh.get(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::unlink(made.c_str());
            return error == EWOULDBLOCK ? kLockNotYet : errorOf(error);  // a change cleaning up held it a moment
        }
        const unsigned how = judged != nullptr ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (registryRename(made.c_str(), path_.c_str(), how) != 0) {
            const int error = errno;
            long result = kLockNotYet;
            if (error == EINVAL || error == ENOSYS)
                result = placeWithoutExchange(made, judged);
            else if (error != EEXIST && error != ENOENT && error != EACCES && error != EPERM && error != EBUSY)
                result = errorOf(error);
            if (result != kErrorSuccess) {
                ::unlink(made.c_str());
                return result;
            }
        } else if (judged != nullptr) {
            // `made` now names what stood at the lock's name. Gone already, it
            // was an empty file no process held, which a change cleaning up
            // removed (it removes nothing else of that name).
            struct stat out {};
            const bool gone = ::lstat(made.c_str(), &out) != 0 && errno == ENOENT;
            const bool remove = gone || (sameFile(StoreFacts(out), StoreFacts(*judged)) &&
                                         !(S_ISREG(out.st_mode) && out.st_size > 0) &&
                                         !(judge(*judged, store_) == LockSight::lock && heldByAnyone(out) == true));
            if (!remove) {
                if (registryRename(made.c_str(), path_.c_str(), RENAME_EXCHANGE) != 0) return kErrorRegistryIoFailed;
                ::unlink(made.c_str());  // the fresh lock, back under its own name
                return kLockNotYet;
            }
            if (!gone) ::unlink(made.c_str());
        }
        lock_.reset(fresh.release());
        held_ = true;
        return kErrorSuccess;
    }

    // The fresh lock `made` put at the lock's name where the file system can
    // neither exchange nor refuse to replace: where nothing is, as a second
    // name of it; in place of `judged`, by a rename just after checking that
    // it is still there.
    long placeWithoutExchange(const std::string& made, const struct stat* judged) {
        if (judged == nullptr) {
            if (::link(made.c_str(), path_.c_str()) != 0)
                return errno == EEXIST || errno == ENOENT ? kLockNotYet : errorOf(errno);
            ::unlink(made.c_str());
            return kErrorSuccess;
        }
        struct stat now {};
        if (::lstat(path_.c_str(), &now) != 0 || !sameFile(StoreFacts(now), StoreFacts(*judged))) return kLockNotYet;
        if (judge(*judged, store_) == LockSight::lock && heldByAnyone(now) == true) return kLockNotYet;
        if (registryRename(made.c_str(), path_.c_str(), 0) != 0)
            return errno == EACCES || errno == EPERM || errno == EBUSY ? kLockNotYet : errorOf(errno);
        return kErrorSuccess;
    }

    // At the end of the bound: a lock this caller may not open, of which the
    // kernel's table cannot tell whether a process holds it, and which stayed
    // unchanged for the whole bound, is taken as left by a writer that died.
    long replaceIfStill() {
        struct stat now {};
        if (::lstat(path_.c_str(), &now) != 0 || !sameFile(StoreFacts(now), StoreFacts(judged_))) return kLockNotYet;
        return placeFresh(&judged_);
    }

    void drop() {
        lock_.reset(-1);
        claimed_ = false;
    }

    std::string file_;
    std::string path_;
    StoreFacts store_;
    mode_t mode_;
    FileDescriptor lock_{-1};  // the lock file opened; closed last, which lets the lock and the claim go
    bool claimed_ = false;     // the place of the waiter that is next is this one's
    bool held_ = false;
    bool leftForTheWholeBound_ = false;  // an unopenable lock of unknown holders stands there
    std::optional<std::chrono::steady_clock::time_point> freeSince_;  // seen free, but another is next, since
    struct stat judged_ {};
    long result_ = kErrorSuccess;
};

// Whether `name` is `prefix` followed by the six letters or digits of a
// temporary file's name.
bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes what changes killed before this one left beside the store file
// `file`: their new stores (".<store>.XXXXXX") and their locks in the making
// (".<store>.lock-XXXXXX") that no process holds. Called holding the store's
// lock, when no live change has a new store in the making.
void removeLeftovers(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string folderPath = path.has_parent_path() ? path.parent_path().string() : ".";
    const std::string store = newStoreName(file), lock = newLockName(file);
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folderPath.c_str()), &::closedir);
    if (!folder) return;
    const int at = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (::fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) continue;
        if (isTemporaryOf(name, store)) {
            ::unlinkat(at, name.c_str(), 0);
        } else if (isTemporaryOf(name, lock) && status.st_size == 0) {
            FileDescriptor left(::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            struct stat opened {};
            if (left.get() >= 0 && ::flock(left.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(left.get(), &opened) == 0 &&
                sameFile(StoreFacts(opened), StoreFacts(status)))
                ::unlinkat(at, name.c_str(), 0);
        }
    }
}

// What a change does to the store's document: sets `changed` when there is
// something to write. Run again from the start when the store had to be read
// again.
using StoreEdit = std::function<long(RegistryDocument& document, bool* changed)>;

// Changes the store at the path `store` by `edit`. The path is resolved, the
// lock of the file found taken, and the path resolved again under that lock:
// the file read is then the one opened without following a link where the
// path leads, and the lock held is its own; saveStore checks just before it
// puts the new file in place that the path still leads to the very file
// read, and puts it in place of that file alone. So no link put there
// meanwhile is read through or replaced, and no file put there is replaced
// unread. A path that leads elsewhere by then is followed, its file's lock
// taken in turn, and the edit made again on what that file holds.
long changeStore(const std::string& store, const StoreEdit& edit) {
    std::unique_ptr<StoreLock> lock;
    for (int round = 0; round < kMaxRounds; ++round) {
        StoreFile found;
        if (long error = resolveStore(store, &found)) return error;
        atMoment(StoreMoment::opening);
        // Opened for writing as well, though only read: the kernel's answer is
        // whether the caller may write the store (its mode, ACLs, a read-only
        // file system, root's capabilities), and a store it may not write is
        // refused before anything is made or changed.
        const bool underLock = lock && lock->file() == found.path;
        FileDescriptor opened(-1);
        StoreFacts facts;
        long result = openStoreFile(found, O_RDWR, &opened, &facts);
        if (result == kStoreMoved) continue;
        if (result != kErrorSuccess) return result;
        if (!underLock) {
            lock.reset();
            lock = std::make_unique<StoreLock>(found.path, found.facts);
            if (long error = lock->result()) return error;
            continue;
        }
        RegistryDocument document;
        if (long error = loadStore(opened, facts, &document)) return error;
        bool changed = false;
        if (long error = edit(document, &changed)) return error;
        if (!changed) return kErrorSuccess;
        removeLeftovers(found.path);
        result = saveStore(store, found.path, facts, document);
        if (result != kStoreMoved) return result;
    }
    return kErrorStoreKeepsChanging;
}

RegistryKeyRecord* findKey(RegistryDocument& document, const std::string& path) {
    for (auto& key : document.keys)
        if (key.path == path) return &key;
    return nullptr;
}

bool hasSubkeys(const RegistryDocument& document, const std::string& path) {
    std::string prefix = path + "\\";
    for (const auto& key : document.keys)
        if (key.path.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

bool keyExists(RegistryDocument& document, const std::string& path) {
    return path == kRootName || findKey(document, path) != nullptr || hasSubkeys(document, path);
}

bool plainName(const std::string& name) { return name.find_first_of("\r\n") == std::string::npos; }

// Splits a "\"-separated path below a key; false for an empty component or a
// line break.
bool splitPath(const std::string& path, std::vector<std::string>* parts) {
    parts->clear();
    if (path.empty() || !plainName(path)) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty()) return false;
        parts->push_back(part);
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

class FileRegistry final : public RegistryApi {
public:
    long connectLocalMachine(RegKey* root) override {
        if (root == nullptr) return kErrorInvalidParameter;
        *root = track(registryFilePath(), kRootName);
        return kErrorSuccess;
    }

    long createKey(RegKey parent, const std::string& path, std::uint32_t, RegKey* result) override {
        std::vector<std::string> parts;
        if (result == nullptr || !splitPath(path, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        std::string full;
        long error = changeStore(parent->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, parent->path)) return kErrorKeyDeleted;
            full = parent->path;
            for (const auto& part : parts) {
                full += "\\" + part;
                if (!keyExists(document, full)) {
                    document.keys.push_back({full, {}});
                    *changed = true;
                }
            }
            return kErrorSuccess;
        });
        if (error) return error;
        *result = track(parent->store, full);
        return kErrorSuccess;
    }

    long openKey(RegKey parent, const std::string& path, std::uint32_t, RegKey* result) override {
        std::vector<std::string> parts;
        if (result == nullptr || !splitPath(path, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        RegistryDocument document;
        if (long error = readStore(parent->store, &document)) return error;
        std::string full = parent->path + "\\" + path;
        if (!keyExists(document, full)) return kErrorFileNotFound;
        *result = track(parent->store, full);
        return kErrorSuccess;
    }

    long setText(RegKey key, const std::string& name, const std::string& text) override {
        RegistryValue value;
        value.name = name;
        value.type = RegistryValueType::text;
        value.text = text;
        return setValue(key, value);
    }

    long setNumber(RegKey key, const std::string& name, std::uint32_t number) override {
        RegistryValue value;
        value.name = name;
        value.type = RegistryValueType::number;
        value.number = number;
        return setValue(key, value);
    }

    long readValues(RegKey key, std::vector<RegistryValue>* values) override {
        if (values == nullptr) return kErrorInvalidParameter;
        if (!isOpen(key)) return kErrorInvalidHandle;
        RegistryDocument document;
        if (long error = readStore(key->store, &document)) return error;
        if (key->path == kRootName) {
            values->clear();
            return kErrorSuccess;
        }
        if (!keyExists(document, key->path)) return kErrorKeyDeleted;
        RegistryKeyRecord* record = findKey(document, key->path);
        *values = record != nullptr ? record->values : std::vector<RegistryValue>();
        return kErrorSuccess;
    }

    long deleteKey(RegKey parent, const std::string& name) override {
        std::vector<std::string> parts;
        if (!splitPath(name, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        const std::string full = parent->path + "\\" + name;
        return changeStore(parent->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, full)) return kErrorFileNotFound;
            if (hasSubkeys(document, full)) return kErrorAccessDenied;
            RegistryKeyRecord* record = findKey(document, full);
            document.keys.erase(document.keys.begin() + (record - document.keys.data()));
            *changed = true;
            return kErrorSuccess;
        });
    }

    long closeKey(RegKey key) override {
        std::lock_guard<std::mutex> guard(mutex_);
        if (open_.erase(key) == 0) return kErrorInvalidHandle;
        delete key;
        return kErrorSuccess;
    }

private:
    long setValue(RegKey key, const RegistryValue& value) {
        if (!plainName(value.name)) return kErrorInvalidParameter;
        if (!isOpen(key)) return kErrorInvalidHandle;
        if (key->path == kRootName) return kErrorAccessDenied;
        return changeStore(key->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, key->path)) return kErrorKeyDeleted;
            RegistryKeyRecord* record = findKey(document, key->path);
            if (record == nullptr) record = &document.keys.emplace_back(RegistryKeyRecord{key->path, {}});
            bool replaced = false;
            for (auto& existing : record->values)
                if (existing.name == value.name) {
                    existing = value;
                    replaced = true;
                }
            if (!replaced) record->values.push_back(value);
            *changed = true;
            return kErrorSuccess;
        });
    }

    // A new handle, counted as open; nothing leaks if counting it throws.
    RegKey track(std::string store, std::string path) {
        auto key = std::make_unique<RegistryKeyObject>(RegistryKeyObject{std::move(store), std::move(path)});
        std::lock_guard<std::mutex> guard(mutex_);
        open_.insert(key.get());
        return key.release();
    }
    bool isOpen(RegKey key) {
        std::lock_guard<std::mutex> guard(mutex_);
        return open_.count(key) != 0;
    }

    std::mutex mutex_;
    std::set<RegKey> open_;
};

}  // namespace

std::string registryLockPath(const std::string& store) {
    StoreFile found;
    return lockFileOf(resolveStore(store, &found) == kErrorSuccess ? found.path : store);
}

LockSight registryLockSight(const std::string& store) {
    StoreFile found;
    const bool resolved = resolveStore(store, &found) == kErrorSuccess;
    struct stat there {};
    if (::lstat(lockFileOf(resolved ? found.path : store).c_str(), &there) != 0) return LockSight::nothing;
    const LockSight sight = judge(there, resolved ? found.facts : StoreFacts());
    return sight == LockSight::lock && heldByAnyone(there) == false ? LockSight::unheldLock : sight;
}

RegistryApi& systemRegistry() {
    static FileRegistry registry;
    return registry;
}

}  // namespace platform

#endif
