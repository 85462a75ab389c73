// The registry store's lock on Linux.
//
// Every change of the store is made holding an exclusive flock on the empty
// file "<store>.lock" beside the store file (the file the store path's links
// lead to), so that changes in other processes lose nothing. Readers take no
// lock: the store is replaced in one step.
//
// One rule governs what a change does with what it finds at the lock's name:
// where it cannot be certain that it is no live writer's lock, or a leftover
// the store itself made, it waits, and answers kErrorLockViolation once
// registryLockWait has passed; it never replaces or removes it. Exclusion and
// data are never traded for a writer's progress.
//
// Making the lock. Where nothing stands at the lock's name, a change makes a
// lock under a name of its own (".<store>.~dd-lock-XXXXXX"), holds it, gives
// it the store's owner and group as far as it may, drops any ACL the folder's
// default gave it, and opens it (read and write) to exactly the classes that
// may write the store: its owner, its owning group (by the group's own entry
// where the store has an ACL), others. A maker that cannot give the lock the
// store's group opens it to itself alone. Then it puts it at the lock's name
// in one step, only where nothing is (RENAME_NOREPLACE, or link() where the
// file system refuses the flag). So no account that may not change the store
// can open the lock, and a change killed at any instant leaves no lock other
// than one of these.
//
// Judging what stands there (judge()), by its status:
// - An empty file only the store's writers can have made and marked is a
//   lock: one whose owner is root, this caller, the store's owner where the
//   owner may write, a member of a group that may write (which the file's
//   group shows, as only a member may give a file its group), a writer the
//   store's ACL names, or anyone where the store lets all write; and that
//   opens no class the store does not let write. (Where there is no store
//   yet, one of root's or this caller's open to no one else.) It is taken
//   where it is free and this account may open it, and waited for otherwise.
// - An empty file no writer of this version makes its lock like (a class
//   that may read but not write it, as the lock earlier versions kept;
//   others' access on a store others may not write; access for a group other
//   than the store's, or for one that may not write; an owner who may not
//   write a store without an extended ACL, whose mode tells who may), a
//   symbolic link, a pipe, a socket or a device is replaced by a fresh lock:
//   only by an exchange (RENAME_EXCHANGE), and only where the caller may (the
//   folder's rules decide). It is held open while it is judged, so that its
//   number passes to no other file, and what comes out of the exchange must
//   be that very file, of the kind judged and still empty, else it goes
//   back. Where the file system cannot exchange, nothing is replaced.
// - Any other empty file (one of an account that the store's extended ACL
//   may let write or not; where there is no store yet, one of another
//   account's) is neither taken nor replaced.
// - A file that holds data and a folder are never removed or replaced.
//
// Taking it. A change that finds the lock held claims to be next (a write
// lock on the lock file's first byte, held by the open file, which flock
// does not see) and tries again every millisecond; the others try for that
// place every few milliseconds. Whoever takes the lock checks that its name
// still names the file it locked (the holder before may have removed it
// meanwhile) and marks it (its modification time), so that those waiting
// see it change hands.
//
// Letting it go. The holder takes the claim itself: where a waiter holds it,
// the lock is left in place for that waiter; where none does, the holder
// removes the lock while still holding it, and meanwhile no one can become
// next. So a process changing the store back to back cannot take the lock
// again before a waiter, and none is left once the changes are done. A
// waiter that is next and leaves the lock free for kPlaceKept (a process
// stopped while it waited) loses its place for good: another takes the lock
// past it and, letting it go, removes it rather than handing it on, so that
// the stopped waiter's claim goes with that file. One stopped process costs
// the others one such wait in all.
//
// The wait. A change waits registryLockWait for one holder: the wait starts
// again only when a lock only the store's writers could have made or marked
// changes hands (another file, or a new mark). Nothing an account that may
// not change the store does at the name restarts it.
//
// Leftovers. A change holding the lock removes what killed changes left
// beside the store: files named as new stores or locks in the making
// (".<store>.~dd-new-XXXXXX", ".<store>.~dd-lock-XXXXXX") that it can open and
// lock, since their makers hold them locked for as long as they live. Names
// are matched before any file is looked at.
#if !defined(_WIN32)

#include "platform/store_lock_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/store_lock.h"

namespace platform {

std::chrono::milliseconds registryLockWait{10000};

namespace store {
namespace {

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

// The modes no lock of this version has: execution and the special bits.
constexpr mode_t kNeverInALock = S_ISUID | S_ISGID | S_ISVTX | S_IXUSR | S_IXGRP | S_IXOTH;

// Whether the account `uid`, owning a file of the group `gid` beside the
// store, is certainly one of the store's writers. The caller is: it opened
// the store for writing before it looks for the lock.
bool certainWriter(uid_t uid, gid_t gid, const struct stat& store, const StoreAccess& access) {
    if (uid == 0 || uid == ::geteuid() || access.othersWrite) return true;
    if (uid == store.st_uid && access.ownerWrites) return true;
    if (gid == store.st_gid && access.groupWrites) return true;
    return std::find(access.userWriters.begin(), access.userWriters.end(), uid) != access.userWriters.end() ||
           std::find(access.groupWriters.begin(), access.groupWriters.end(), gid) != access.groupWriters.end();
}

// The mode of a lock for the store: read and write for exactly the classes
// that may write it. A new store is its maker's until it is made.
mode_t lockModeFor(const StoreFacts& store, const StoreAccess& access) {
    if (!store) return S_IRUSR | S_IWUSR;
    mode_t mode = 0;
    if (access.ownerWrites) mode |= S_IRUSR | S_IWUSR;
    if (access.groupWrites) mode |= S_IRGRP | S_IWGRP;
    if (access.othersWrite) mode |= S_IROTH | S_IWOTH;
    return mode;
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
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &there) == 0 && sameFile(opened, there);
}

bool replaceable(Found found) { return found == Found::strange || found == Found::link || found == Found::otherKind; }

// What a waiter sees at the lock's name: nothing, or a file of this identity
// as of its last mark, and whether only the store's writers can have made
// and marked it. A new holder marks the lock, so a change of it means that
// the lock changed hands.
struct Sighting {
    bool there = false, writers = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t markSeconds = 0, markNanoseconds = 0;

    static Sighting at(const std::string& path, const StoreFacts& store, const StoreAccess& access) {
        Sighting seen;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return seen;
        seen.there = true;
        seen.writers = judge(status, store, access) == Found::writersLock;
        seen.device = status.st_dev;
        seen.inode = status.st_ino;
        seen.markSeconds = status.st_mtim.tv_sec;
        seen.markNanoseconds = status.st_mtim.tv_nsec;
        return seen;
    }
    bool sameAs(const Sighting& other) const {
        return there == other.there && device == other.device && inode == other.inode &&
               markSeconds == other.markSeconds && markNanoseconds == other.markNanoseconds;
    }
};

// Makes the folder `folder` and those above it that are missing.
void makeFolders(const std::string& folder) {
    struct stat status {};
    if (folder.empty() || folder == "." || folder == "/" || ::stat(folder.c_str(), &status) == 0) return;
    makeFolders(folderOf(folder));
    (void)::mkdir(folder.c_str(), 0777);
}

// A name in the store's folder removed when it goes, unless kept.
class MadeName {
public:
    explicit MadeName(std::string path) : path_(std::move(path)) {}
    ~MadeName() {
        if (!kept_) ::unlink(path_.c_str());
    }
    MadeName(const MadeName&) = delete;
    MadeName& operator=(const MadeName&) = delete;
    const char* c_str() const { return path_.c_str(); }
    char* data() { return path_.data(); }
    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// Whether `name` is `prefix` followed by the six letters or digits of a
// temporary file's name.
bool isTemporaryOf(std::string_view name, std::string_view prefix) {
    constexpr std::size_t unique = sizeof kUnique - 1;
    return name.size() == prefix.size() + unique && name.substr(0, prefix.size()) == prefix &&
           std::all_of(name.end() - unique, name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

}  // namespace

std::string lockFileOf(const std::string& file) { return file + ".lock"; }

Found judge(const struct stat& there, const StoreFacts& store, const StoreAccess& access) {
    if (S_ISLNK(there.st_mode)) return Found::link;
    if (S_ISDIR(there.st_mode)) return Found::folder;
    if (!S_ISREG(there.st_mode)) return Found::otherKind;
    if (there.st_size > 0) return Found::data;
    const mode_t mode = there.st_mode & 07777;
    if (mode & kNeverInALock) return Found::strange;
    for (const mode_t read : {S_IRUSR, S_IRGRP, S_IROTH})
        if (((mode & read) != 0) != ((mode & (read >> 1)) != 0)) return Found::strange;  // read without write, or the reverse
    // No store yet: a lock for it is its maker's alone; one of another
    // account, or open to others, may be that of a store removed meanwhile.
    if (!store) return (mode & (S_IRWXG | S_IRWXO)) == 0 && (there.st_uid == 0 || there.st_uid == ::geteuid())
                           ? Found::writersLock
                           : Found::uncertain;
    if ((mode & S_IRWXO) && !access.othersWrite) return Found::strange;
    if ((mode & S_IRWXG) && (there.st_gid != store->st_gid || !access.groupWrites)) return Found::strange;
    if (certainWriter(there.st_uid, there.st_gid, *store, access)) return Found::writersLock;
    return access.extended ? Found::uncertain : Found::strange;
}

StoreLock::StoreLock(const std::string& file, const StoreFacts& store, const StoreAccess& access)
    : file_(file), path_(lockFileOf(file)), store_(store), access_(access) {
    makeFolders(folderOf(file));
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + registryLockWait;
    Sighting seen = Sighting::at(path_, store_, access_);
    auto pause = kNextPause;
    for (;;) {
        const Step step = take();
        if (!step.is(Step::Kind::notYet)) {
            result_ = step.error();
            return;
        }
        const Sighting now = Sighting::at(path_, store_, access_);
        if (!now.sameAs(seen)) {
            seen = now;
            if (now.writers) {  // a writers' lock changed hands: the bound starts again
                deadline = Clock::now() + registryLockWait;
                freeSince_.reset();
            }
        }
        if (Clock::now() >= deadline) {
            result_ = kErrorLockViolation;
            return;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(claimed_ ? kNextPause : pause, deadline - Clock::now()));
        pause = std::min(pause * 2, kLongestPause);
    }
}

StoreLock::~StoreLock() {
    if (held_ && (passedOver_ || claim(lock_.get())) && names(path_, lock_.get())) ::unlink(path_.c_str());
}

// Looks at the store again, since its owner, group, mode or ACL may have
// changed while this change waited (a holder's rewrite makes the store its
// own): what stands at the lock's name is judged by who may write the store
// now, which is who may make its change once it holds the lock.
void StoreLock::lookAtStore() {
    struct stat now {};
    if (::lstat(file_.c_str(), &now) != 0) {
        if (errno != ENOENT || !store_) return;
        store_.reset();
    } else {
        if (!S_ISREG(now.st_mode)) return;  // no store: the change finds out once it holds the lock
        if (store_ && sameFile(now, *store_) && now.st_ctim.tv_sec == store_->st_ctim.tv_sec &&
            now.st_ctim.tv_nsec == store_->st_ctim.tv_nsec)
            return;  // neither replaced nor given another owner, group, mode or ACL
        store_ = now;
    }
    access_ = accessOf(-1, file_, store_);
}

Step StoreLock::take() {
    lookAtStore();
    if (lock_.get() >= 0) {
        if (names(path_, lock_.get())) return takeOpened();
        drop();
    }
    struct stat there {};
    if (::lstat(path_.c_str(), &there) != 0)
        return errno == ENOENT ? placeFresh(nullptr) : Step::answer(errorOf(errno));
    const Found found = judge(there, store_, access_);
    if (replaceable(found)) return replace(there);
    if (found != Found::writersLock) return Step::notYet();  // uncertain, data, a folder: waited for
    lock_.reset(::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (lock_.get() < 0) {
        // A writer's lock this account may not open is waited for; one gone
        // or replaced meanwhile is looked at again.
        const int error = errno;
        if (error == EACCES || error == EPERM || error == ENOENT || error == ELOOP) return Step::notYet();
        return Step::answer(errorOf(error));
    }
    // What was opened must be the file judged, still at the name.
    struct stat opened {};
    if (::fstat(lock_.get(), &opened) != 0 || !sameFile(opened, there) ||
        judge(opened, store_, access_) != Found::writersLock || !names(path_, lock_.get())) {
        drop();
        return Step::notYet();
    }
    atMoment(StoreMoment::locking);
    return takeOpened();
}

// Takes the lock file held open: first the place of the waiter that is next,
// then the lock itself. A waiter that is next and leaves the lock free for
// kPlaceKept loses its place to the others.
Step StoreLock::takeOpened() {
    if (!claimed_) {
        if (!claim(lock_.get())) {
            if (errno != EAGAIN && errno != EACCES) return Step::answer(errorOf(errno));
            if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
                freeSince_.reset();
                return errno == EWOULDBLOCK || errno == EINTR ? Step::notYet() : Step::answer(errorOf(errno));
            }
            const auto now = std::chrono::steady_clock::now();
            if (!freeSince_) freeSince_ = now;
            if (now - *freeSince_ < kPlaceKept) {
                (void)::flock(lock_.get(), LOCK_UN);
                return Step::notYet();
            }
            passedOver_ = true;
            return holdTaken();
        }
        claimed_ = true;
    }
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK || errno == EINTR ? Step::notYet() : Step::answer(errorOf(errno));
    return holdTaken();
}

// The lock file held open is locked: it is held when its name still names it
// (the holder before may have removed it meanwhile).
Step StoreLock::holdTaken() {
    if (!names(path_, lock_.get())) {
        drop();
        return Step::notYet();
    }
    if (claimed_) unclaim(lock_.get());
    claimed_ = false;
    (void)::futimens(lock_.get(), nullptr);  // changed hands: those waiting start their bound again
    held_ = true;
    return Step::answer(kErrorSuccess);
}

// Replaces what was judged replaceable at the lock's name, of status
// `judged`: opened (without following it or opening a pipe) and held while
// it is judged again and exchanged.
Step StoreLock::replace(const struct stat& judged) {
    FileDescriptor opened(::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (opened.get() < 0) return errno == ENOENT ? Step::notYet() : Step::answer(errorOf(errno));
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return Step::answer(errorOf(errno));
    if (!sameFile(status, judged) || !replaceable(judge(status, store_, access_))) return Step::notYet();
    return placeFresh(&opened);
}

// Puts a fresh lock, held, at the lock's name: where nothing is (`judged`
// null), or in place of the file `judged` holds open, exchanged for it in
// one step; what came out is removed when it is that very file, of its kind
// and still replaceable, else it goes back.
Step StoreLock::placeFresh(const FileDescriptor* judged) {
    // Every name is made before the file, so that nothing fails once it is there.
    MadeName name(joined(folderOf(file_), newLockPrefix(file_) + kUnique));
    FileDescriptor fresh(::mkostemp(name.data(), O_CLOEXEC));
    if (fresh.get() < 0) {
        name.keep();
        return Step::answer(errorOf(errno));
    }
    // Held at once, so that a change cleaning up takes it for live; one that
    // took it in the instant before removes it, and this try starts again.
    if (::flock(fresh.get(), LOCK_EX | LOCK_NB) != 0) {
        name.keep();
        return Step::notYet();
    }
    const std::string kept = displacedName(path_, name.path());
    if (store_) takeOwner(fresh.get(), *store_);
    struct stat given {};
    if (!dropAccessAcl(fresh.get()) || ::fstat(fresh.get(), &given) != 0) return Step::answer(errorOf(errno));
    // A maker that could not give it the store's group opens it to itself alone.
    const mode_t mode = store_ && given.st_gid != store_->st_gid ? S_IRUSR | S_IWUSR : lockModeFor(store_, access_);
    if (::fchmod(fresh.get(), mode) != 0) return Step::answer(errorOf(errno));
    atMoment(StoreMoment::placingLock);
    const auto hold = [&] {
        lock_.reset(fresh.release());
        claimed_ = false;
        held_ = true;
    };
    if (judged == nullptr) {
        if (registryRename(name.c_str(), path_.c_str(), RENAME_NOREPLACE) == 0) {
            name.keep();  // it is the lock's name now
            hold();
            return Step::answer(kErrorSuccess);
        }
        if (errno == EEXIST || errno == ENOENT) return Step::notYet();
        if (errno != EINVAL && errno != ENOSYS) return Step::answer(errorOf(errno));
        // A file system that refuses the flag: a second name, which link()
        // gives only where nothing is.
        if (::link(name.c_str(), path_.c_str()) != 0)
            return errno == EEXIST || errno == ENOENT ? Step::notYet() : Step::answer(errorOf(errno));
        hold();
        return Step::answer(kErrorSuccess);
    }
    if (registryRename(name.c_str(), path_.c_str(), RENAME_EXCHANGE) != 0) {
        // Where the file system cannot exchange, or the caller may not
        // replace what is there, nothing is replaced: it is waited for.
        const int error = errno;
        if (error == EINVAL || error == ENOSYS || error == EEXIST || error == ENOENT || error == EACCES ||
            error == EPERM || error == EBUSY)
            return Step::notYet();
        return Step::answer(errorOf(error));
    }
    // `name` now names what stood at the lock's name.
    struct stat out {}, still {};
    if (::lstat(name.c_str(), &out) == 0 && ::fstat(judged->get(), &still) == 0 && sameFile(out, still) &&
        (out.st_mode & S_IFMT) == (still.st_mode & S_IFMT) && replaceable(judge(still, store_, access_))) {
        hold();  // and what came out goes with `name`
        return Step::answer(kErrorSuccess);
    }
    if (registryRename(name.c_str(), path_.c_str(), RENAME_EXCHANGE) == 0) return Step::notYet();  // put back
    // What came out stays under a name no change removes; the fresh lock
    // holds the lock's name, and is removed with the change.
    if (registryRename(name.c_str(), kept.c_str(), RENAME_NOREPLACE) == 0 || errno != ENOENT) name.keep();
    hold();
    return Step::answer(kErrorRegistryIoFailed);
}

void StoreLock::drop() {
    lock_.reset(-1);
    claimed_ = false;
}

void removeLeftovers(const std::string& file) {
    const std::string storePrefix = newStorePrefix(file), lockPrefix = newLockPrefix(file);
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(folderOf(file).c_str()), &::closedir);
    if (!folder) return;
    const int at = ::dirfd(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (!isTemporaryOf(name, storePrefix) && !isTemporaryOf(name, lockPrefix)) continue;
        atMoment(StoreMoment::cleaning);
        // Its maker holds it for as long as it lives: one this change can
        // open and lock is dead.
        FileDescriptor left(::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {}, there {};
        if (left.get() < 0 || ::fstat(left.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(left.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(at, entry->d_name, &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, there))
            ::unlinkat(at, entry->d_name, 0);
    }
}

}  // namespace store
}  // namespace platform

#endif
