// The registry store's lock on Linux.
//
// Every change of the store is made holding an exclusive flock on the empty
// file "<store>.lock" beside the store file (the file the store path's links
// lead to), so that changes in other processes lose nothing. Readers take no
// lock: the store is replaced in one step. Only the store's owner and root
// change the store (store_access_linux.cpp), and a lock is as they make it:
// an empty file of the store's owner, of one name, 0600, which only those
// two may open and, in a folder with the sticky bit, remove.
//
// Why two changes never hold the lock at once:
// 1. A change holds the lock only while it holds the flock of a lock that
//    the lock's name still named once that flock was had, or once the change,
//    holding it, had made it a lock.
// 2. A fresh lock, held from its making, takes the name only where nothing
//    is (linkat), or by an exchange (RENAME_EXCHANGE) for a link, a pipe, a
//    socket or a device, which no change holds, or for the file its maker
//    holds; what the exchange took out must be what was judged, else it goes
//    back.
// 3. A file leaves the name only through the change that holds it: removed
//    as that change lets it go, or exchanged for a fresh lock. No change
//    removes or replaces what an account that may not change the store may
//    remove at any moment (in a folder with the sticky bit, a file of
//    neither the store's owner nor root): that is waited for. By hand, only
//    the store's owner, root, the owner of a folder with the sticky bit and
//    those who may write a folder without it can break 3, and they can
//    remove the store itself.
// So the name names one lock at a time, and one change has its flock.
//
// The names a change reserves beside the store keep the same rule: a file
// there is a change's only while it holds its flock and the name still names
// it. A file a change makes is held from its making: made without a name, or,
// where the file system cannot, made under its name, taken, and looked at
// again (one gone by then is made anew). What clears a reserved name removes
// only a file no process holds, opened and taken first, and a link, pipe,
// socket or device only under the lock, which alone puts one there (by an
// exchange). ".<store>.~dd-new" is used only under the lock.
//
// What a change does with what stands at the lock's name:
// - Nothing: it makes a fresh lock and names it there where nothing is.
// - A lock, or another empty file of one name: it opens it (for reading
//   alone where it may not write it) and takes its flock where free; one
//   held, or one it may not open, it waits for. Holding a file that is no
//   lock, it makes it one where the file is its own (root gives it to the
//   store's owner), else exchanges it for a fresh lock, or, where the file
//   system cannot exchange, removes it, as its holder, and starts again.
// - A link, a pipe, a socket or a device: it exchanges it for a fresh lock,
//   holding it open (O_PATH) meanwhile. Where the file system cannot
//   exchange, it waits for it.
// - What another account may remove at any moment, a file that holds data, a
//   file of more than one name, or a folder: never touched; waited for.
//
// Turns. A change that finds the lock held claims to be next (a write lock
// on the lock file's first byte, held by the open file, which flock does not
// see) and tries again every millisecond; the others try for that place
// every few milliseconds. Whoever takes the lock marks it (its modification
// time), so that those waiting see it change hands. Letting it go, the holder
// takes the claim itself: where a waiter holds it, the lock is left in place
// for that waiter; where none does, the holder removes the lock while still
// holding it. So a process changing the store back to back cannot take the
// lock again before a waiter. A waiter that is next and leaves the lock free
// for kPlaceKept (a process stopped while it waited) loses its place for
// good: another takes the lock past it and, letting it go, removes it rather
// than handing it on. Where the file system refuses the claim, changes take
// the lock without turns.
//
// The wait. A change waits registryLockWait for one holder: the wait starts
// again when the lock passes to the next change (a lock this change has open
// taken and marked by another), and ends after kLockWaitsInAll times
// registryLockWait in all. What the change cannot open or take starts
// nothing again and shortens nothing.
//
// Lock calls. A flock, or a claim, that fails for any reason but another's
// hold ends the change at once with an answer, and leaves nothing.
#if !defined(_WIN32)

#include "platform/store_lock_linux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/store_access_linux.h"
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

// The claim of the waiter that is next: a write lock on the lock file's
// first byte, held by the open file (which flock does not see), taken
// without waiting (F_WRLCK) or let go (F_UNLCK).
int claimRange(int fd, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    return registryRangeLock(fd, &range);
}

enum class Claim { had, another, refused, failed };
Claim claim(int fd) {
    if (claimRange(fd, F_WRLCK) == 0) return Claim::had;
    if (errno == EAGAIN || errno == EACCES) return Claim::another;
    // No such locks on this file system, or a lock open for reading alone.
    if (errno == EINVAL || errno == EBADF || errno == ENOSYS || errno == EOPNOTSUPP) return Claim::refused;
    return Claim::failed;
}

// Whether what was judged is as it was: the same file, not changed since
// (a new owner, mode, name or mark changes its status change time).
bool unchanged(const struct stat& now, const struct stat& judged) {
    return sameFile(now, judged) && now.st_ctim.tv_sec == judged.st_ctim.tv_sec &&
           now.st_ctim.tv_nsec == judged.st_ctim.tv_nsec;
}

// What a waiter sees at the lock's name: nothing, or a file of this status as
// of its last mark. A new holder marks the lock, so a change of it means that
// the lock changed hands.
struct Sighting {
    bool there = false;
    struct stat status {};

    static Sighting at(const std::string& path) {
        Sighting seen;
        seen.there = ::lstat(path.c_str(), &seen.status) == 0;
        return seen;
    }
    bool sameAs(const Sighting& other) const {
        return there == other.there && (!there || (sameFile(status, other.status) &&
                                                   status.st_mtim.tv_sec == other.status.st_mtim.tv_sec &&
                                                   status.st_mtim.tv_nsec == other.status.st_mtim.tv_nsec));
    }
    // Whether it is the file open as `fd`.
    bool is(int fd) const {
        struct stat opened {};
        return there && fd >= 0 && ::fstat(fd, &opened) == 0 && sameFile(opened, status);
    }
};

// Whether the errno of an exchange says that the file system cannot exchange.
bool unexchangeable(int error) { return error == EINVAL || error == ENOSYS; }

// Makes the folder `folder` and those above it that are missing.
void makeFolders(const std::string& folder) {
    struct stat status {};
    if (folder.empty() || folder == "." || folder == "/" || ::stat(folder.c_str(), &status) == 0) return;
    makeFolders(folderOf(folder));
    (void)::mkdir(folder.c_str(), 0777);
}

}  // namespace

StoreLock::StoreLock(const std::string& file) : file_(file), names_(file) {
    makeFolders(folderOf(file));
    using Clock = std::chrono::steady_clock;
    const auto last = Clock::now() + registryLockWait * kLockWaitsInAll;
    auto deadline = Clock::now() + registryLockWait;
    Sighting seen = Sighting::at(names_.lock);
    auto pause = kNextPause;
    for (;;) {
        const Step step = take();
        if (!step.is(Step::Kind::notYet)) {
            result_ = step.error();
            return;
        }
        const Sighting now = Sighting::at(names_.lock);
        if (!now.sameAs(seen)) {
            seen = now;
            freeSince_.reset();
            // Passed on to the next change: its turn, and this one's, come.
            if (!held_ && now.is(lock_.get()) && isLock(now.status, storeOwnerOf(file_)))
                deadline = std::min(Clock::now() + registryLockWait, last);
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
    if (!held_) return;
    atMoment(StoreMoment::letGo);
    if (turns_ && !passedOver_ && claim(lock_.get()) == Claim::another) return;  // left to the waiter that is next
    struct stat held {};
    if (::fstat(lock_.get(), &held) == 0 && held.st_size == 0 && names(names_.lock, lock_.get()))
        ::unlink(names_.lock.c_str());
}

Step StoreLock::take() {
    const uid_t owner = storeOwnerOf(file_);
    if (held_) return held(owner);
    if (lock_.get() >= 0) {
        if (names(names_.lock, lock_.get())) return lockOpened(owner);
        drop();
    }
    const Sighted there = sight(names_.lock, owner);
    if (there.error != 0) return Step::answer(errorOf(there.error));
    if (there.keptByAnother || (unusable_ && unchanged(there.status, *unusable_))) return Step::notYet();
    switch (there.holds) {
    case StoreNameHolds::nothing: return placeFresh(owner);
    case StoreNameHolds::lock:
    case StoreNameHolds::emptyFile: return openFile(there.status, owner);
    case StoreNameHolds::link:
    case StoreNameHolds::otherKind: return replace(there.status, owner);
    default: return Step::notYet();
    }
}

// Opens the empty file `there` found at the lock's name, and takes it.
Step StoreLock::openFile(const struct stat& there, uid_t owner) {
    constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    lock_.reset(::open(names_.lock.c_str(), O_RDWR | kHow));
    if (lock_.get() < 0 && errno == EACCES) lock_.reset(::open(names_.lock.c_str(), O_RDONLY | kHow));
    if (lock_.get() < 0) {
        const int error = errno;
        // One this account may not open is waited for; one gone or replaced
        // meanwhile is looked at again.
        if (error == EACCES || error == EPERM || error == ENOENT || error == ELOOP || error == ENXIO)
            return Step::notYet();
        return Step::answer(errorOf(error));
    }
    struct stat opened {};
    if (::fstat(lock_.get(), &opened) != 0) return Step::answer(errorOf(errno));
    if (!sameFile(opened, there) || !S_ISREG(opened.st_mode) || !names(names_.lock, lock_.get())) {
        drop();
        return Step::notYet();
    }
    atMoment(StoreMoment::locking);
    return lockOpened(owner);
}

// Takes the lock file held open: first the place of the waiter that is next,
// then the lock itself. A waiter that is next and leaves the lock free for
// kPlaceKept loses its place to the others.
Step StoreLock::lockOpened(uid_t owner) {
    if (turns_ && !claimed_) {
        switch (claim(lock_.get())) {
        case Claim::had: claimed_ = true; break;
        case Claim::refused: turns_ = false; break;
        case Claim::failed: return Step::answer(errorOf(errno));
        case Claim::another: {
            if (const int error = flockNow(lock_.get())) {
                freeSince_.reset();
                return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));
            }
            const auto now = std::chrono::steady_clock::now();
            if (!freeSince_) freeSince_ = now;
            if (now - *freeSince_ < kPlaceKept) {
                (void)registryFlock(lock_.get(), LOCK_UN);
                return Step::notYet();
            }
            passedOver_ = true;
            return holdTaken(owner);
        }
        }
    }
    if (const int error = flockNow(lock_.get()))
        return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));
    return holdTaken(owner);
}

// The file held open is taken: it is the lock when its name still names it
// (the holder before may have removed it meanwhile) and it is a lock, or has
// been made one.
Step StoreLock::holdTaken(uid_t owner) {
    if (!names(names_.lock, lock_.get())) {
        drop();
        return Step::notYet();
    }
    if (claimed_) (void)claimRange(lock_.get(), F_UNLCK);
    claimed_ = false;
    struct stat taken {};
    if (::fstat(lock_.get(), &taken) != 0) return Step::answer(errorOf(errno));
    if (!isLock(taken, owner))
        if (const Step made = makeLock(taken, owner); !made.done()) return made;
    return won(owner);
}

// Makes the file held, `taken`, which is no lock, one: in place where it is
// this account's own (root's change gives it to the store's owner `owner`),
// else by exchanging it for a fresh lock.
Step StoreLock::makeLock(const struct stat& taken, uid_t owner) {
    if (!S_ISREG(taken.st_mode) || taken.st_size != 0 || taken.st_nlink != 1 ||
        keptByAnother(taken, names_.lock, owner)) {
        unusable_ = taken;  // changed since it was judged, or the store's owner did: not to be made a lock
        drop();
        return Step::notYet();
    }
    if (taken.st_uid == ::geteuid()) {
        if (const int error = giveLockAccess(lock_.get(), owner)) return Step::answer(errorOf(error));
        // Its owner until now may have removed it meanwhile; from now on only
        // the store's owner and root may.
        if (names(names_.lock, lock_.get())) return Step::answer(kErrorSuccess);
        drop();
        return Step::notYet();
    }
    int refused = 0;
    const Step exchanged = exchangeIn(lock_.get(), taken, owner, Leftovers::emptyFilesAndOthers, &refused);
    if (!exchanged.is(Step::Kind::notYet)) return exchanged;
    if (unexchangeable(refused) && names(names_.lock, lock_.get()))
        ::unlink(names_.lock.c_str());  // removed by its holder; a fresh lock takes its place
    else if (refused != 0)
        unusable_ = taken;
    drop();
    return Step::notYet();
}

// Replaces the link, pipe, socket or device of status `judged` at the lock's
// name: opened (without following it or opening a pipe) and held while it is
// judged again and exchanged.
Step StoreLock::replace(const struct stat& judged, uid_t owner) {
    FileDescriptor opened(::open(names_.lock.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (opened.get() < 0) return errno == ENOENT ? Step::notYet() : Step::answer(errorOf(errno));
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return Step::answer(errorOf(errno));
    if (!sameFile(status, judged) || (status.st_mode & S_IFMT) != (judged.st_mode & S_IFMT)) return Step::notYet();
    int refused = 0;
    const Step step = exchangeIn(opened.get(), judged, owner, Leftovers::emptyFiles, &refused);
    if (refused != 0) unusable_ = judged;  // not tried again until it changes
    return step.done() ? won(owner) : step;
}

// Makes a fresh lock where nothing stands at the lock's name.
Step StoreLock::placeFresh(uid_t owner) {
    NewFile fresh(folderOf(file_), names_.lock);
    // Made under the lock's name at once (a file system that cannot make one
    // without a name), where another change made one first.
    if (fresh.failure() == EEXIST) return Step::notYet();
    if (const int error = fresh.failure()) return Step::answer(errorOf(error));
    if (const int error = giveLockAccess(fresh.fd(), owner)) return Step::answer(errorOf(error));
    atMoment(StoreMoment::placingLock);
    const int error = fresh.place();
    if (error == EEXIST || error == ENOENT) return Step::notYet();
    if (error != 0) return Step::answer(errorOf(error));
    hold(fresh);
    return won(owner);
}

// Puts a fresh lock, held, at the lock's name in place of the file `out`
// (of status `judged`) in one step, clearing the fresh lock's name of the
// `leftovers` a change left there first; what came out is removed when it is
// that very file, else it goes back. Step::notYet where nothing was
// replaced, `refused` set to the errno of an exchange refused.
Step StoreLock::exchangeIn(int out, const struct stat& judged, uid_t owner, Leftovers leftovers, int* refused) {
    if (const Step cleared = clearReserved(names_.newLock, owner, leftovers); !cleared.done()) return cleared;
    NewFile fresh(folderOf(file_), names_.newLock);
    if (fresh.failure() == EEXIST) return Step::notYet();
    if (const int error = fresh.failure()) return Step::answer(errorOf(error));
    if (const int error = giveLockAccess(fresh.fd(), owner)) return Step::answer(errorOf(error));
    if (const int error = fresh.place()) return error == EEXIST ? Step::notYet() : Step::answer(errorOf(error));
    atMoment(StoreMoment::placingLock);
    if (registryRename(names_.newLock.c_str(), names_.lock.c_str(), RENAME_EXCHANGE) != 0) {
        // Where the file system cannot exchange, or the caller may not
        // replace what is there, nothing is replaced.
        const int error = errno;
        if (error == EEXIST || error == ENOENT) return Step::notYet();
        *refused = error;
        if (unexchangeable(error) || error == EACCES || error == EPERM || error == EBUSY) return Step::notYet();
        return Step::answer(errorOf(error));
    }
    fresh.leftName();
    // The fresh lock's name now names what stood at the lock's name.
    struct stat cameOut {}, judgedNow {};
    if (::lstat(names_.newLock.c_str(), &cameOut) == 0 && ::fstat(out, &judgedNow) == 0 &&
        sameFile(cameOut, judgedNow) && (cameOut.st_mode & S_IFMT) == (judged.st_mode & S_IFMT)) {
        ::unlink(names_.newLock.c_str());
        hold(fresh);
        return Step::answer(kErrorSuccess);
    }
    if (registryRename(names_.newLock.c_str(), names_.lock.c_str(), RENAME_EXCHANGE) == 0) {  // put back
        if (names(names_.newLock, fresh.fd())) ::unlink(names_.newLock.c_str());
        return Step::notYet();
    }
    // What came out stays under a name no change removes; the fresh lock
    // holds the lock's name, and is removed with the change.
    const std::string kept = names_.displaced();
    if (!kept.empty()) (void)registryRename(names_.newLock.c_str(), kept.c_str(), RENAME_NOREPLACE);
    hold(fresh);
    held_ = true;
    return Step::answer(kErrorRegistryIoFailed);
}

// The lock file open is this change's: marked, so that those waiting see it
// change hands and start their bound again, and held.
Step StoreLock::won(uid_t owner) {
    (void)::futimens(lock_.get(), nullptr);
    held_ = true;
    return held(owner);
}

// Holding the lock: what a change killed at an exchange left at the fresh
// lock's name goes, and the new store's name is cleared, or waited for.
Step StoreLock::held(uid_t owner) {
    (void)clearReserved(names_.newLock, owner, Leftovers::emptyFilesAndOthers);
    return clearReserved(names_.newStore, owner, Leftovers::all);
}

void StoreLock::hold(NewFile& fresh) {
    lock_.reset(fresh.release());
    claimed_ = false;
}

void StoreLock::drop() {
    lock_.reset(-1);
    claimed_ = false;
}

}  // namespace store
}  // namespace platform

#endif
