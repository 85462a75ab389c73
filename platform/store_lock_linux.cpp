// The registry store's lock on Linux.
//
// Every change of the store is made holding an exclusive flock on the empty
// file "<store>.lock" beside the store file (the file the store path's links
// lead to), so that changes in other processes lose nothing. Readers take no
// lock: the store is replaced in one step.
//
// Why two changes never hold the lock at once:
// 1. A change holds the lock only while it holds the flock of a regular file
//    that the lock's name still named once that flock was had.
// 2. A fresh lock, held from its making, takes the name only where nothing
//    is (linkat, RENAME_NOREPLACE), or by an exchange (RENAME_EXCHANGE) for
//    a link, a pipe, a socket or a device, which no change holds, or for the
//    lock its maker holds.
// 3. A regular file leaves the name only through the change that holds it:
//    removed as that change lets it go, or exchanged for a fresh lock.
// So the name names one lock at a time, and one change has its flock. Only
// an account the folder lets remove the file could break 3: a lock whose
// owner is not certainly a writer of the store (its owner may remove it,
// even from a sticky folder) is exchanged for a fresh one as soon as it is
// taken, or else not relied on. A folder that is not sticky and that those
// who may not write the store may write protects nothing: they may remove
// the store itself.
//
// What a change does with what stands at the lock's name:
// - Nothing: it makes a fresh lock without a name, holds it, gives it read
//   and write for exactly the store's writers (store_access_linux.cpp), and
//   names it there where nothing is.
// - An empty regular file: it opens it (for reading alone where it may not
//   write it) and takes its flock where free. One held, or that it may not
//   open, it waits for. One it took that is not as a writer makes it (its
//   owner not certainly a writer, its access other than the writers') it
//   exchanges, held, for a fresh lock; where the file system cannot
//   exchange, it removes it, as its holder, and starts again; where the
//   caller may not replace it, it keeps it as it is if its owner is
//   certainly a writer, else lets it go and waits for it.
// - A link, a pipe, a socket or a device: it exchanges it for a fresh lock,
//   holding it open (O_PATH) meanwhile, and removes what came out if that is
//   the very file, else puts it back. Where the caller may not or the file
//   system cannot exchange, it waits for it.
// - A file that holds data, or a folder: never touched; waited for.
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
// again only when the lock passes to a file whose owner is certainly a
// writer (another file, or a new mark), and only for a change that opened
// that file and so takes its turn. A change that could not open what stood
// at the name waits one bound in all.
//
// Lock calls. A flock, or a claim, that fails for any reason but another's
// hold ends the change at once with an answer, and leaves nothing.
//
// Leftovers. A fresh lock that is to take the place of what stands at the
// name is named ".<store>.~dd-lock" for the instant of the exchange, which
// a change killed then leaves. The next change that needs that name, and
// every change that takes the lock, removes it where a writer can have made
// it and no process holds it.
#if !defined(_WIN32)

#include "platform/store_lock_linux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
// without waiting.
enum class Claim { had, another, refused, failed };
Claim claim(int fd) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    if (registryRangeLock(fd, &range) == 0) return Claim::had;
    if (errno == EAGAIN || errno == EACCES) return Claim::another;
    // No such locks on this file system, or a lock open for reading alone.
    if (errno == EINVAL || errno == EBADF || errno == ENOSYS || errno == EOPNOTSUPP) return Claim::refused;
    return Claim::failed;
}

void unclaim(int fd) {
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    (void)registryRangeLock(fd, &range);
}

// Takes the flock of `fd` without waiting: 0, EWOULDBLOCK where another
// holds it, or the errno of a call that failed.
int flockNow(int fd) {
    if (registryFlock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    return errno == EINTR ? EWOULDBLOCK : errno;
}

// What a waiter sees at the lock's name: nothing, or a file of this identity
// and owner as of its last mark. A new holder marks the lock, so a change of
// it means that the lock changed hands.
struct Sighting {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    std::int64_t markSeconds = 0, markNanoseconds = 0;

    static Sighting at(const std::string& path) {
        Sighting seen;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return seen;
        seen.there = true;
        seen.device = status.st_dev;
        seen.inode = status.st_ino;
        seen.owner = status.st_uid;
        seen.markSeconds = status.st_mtim.tv_sec;
        seen.markNanoseconds = status.st_mtim.tv_nsec;
        return seen;
    }
    bool sameAs(const Sighting& other) const {
        return there == other.there && device == other.device && inode == other.inode &&
               markSeconds == other.markSeconds && markNanoseconds == other.markNanoseconds;
    }
    // Whether it is the file open as `fd`.
    bool is(int fd) const {
        struct stat opened {};
        return there && fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == device && opened.st_ino == inode;
    }
};

// Makes the folder `folder` and those above it that are missing.
void makeFolders(const std::string& folder) {
    struct stat status {};
    if (folder.empty() || folder == "." || folder == "/" || ::stat(folder.c_str(), &status) == 0) return;
    makeFolders(folderOf(folder));
    (void)::mkdir(folder.c_str(), 0777);
}

}  // namespace

StoreLock::StoreLock(const std::string& file)
    : file_(file), path_(lockNameOf(file)), newLock_(newLockNameOf(file)) {
    makeFolders(folderOf(file));
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + registryLockWait;
    Sighting seen = Sighting::at(path_);
    auto pause = kNextPause;
    for (;;) {
        const Step step = take();
        if (!step.is(Step::Kind::notYet)) {
            result_ = step.error();
            if (held_) (void)removeLeftNewLock(StoreAccess::at(file_));
            return;
        }
        const Sighting now = Sighting::at(path_);
        if (!now.sameAs(seen)) {
            seen = now;
            freeSince_.reset();
            // Passed on to a writer's file that this change opened: its turn
            // comes, and the bound starts again.
            if (!keptOut_ && now.is(lock_.get()) && StoreAccess::at(file_).certainWriter(now.owner))
                deadline = Clock::now() + registryLockWait;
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
    if (turns_ && !passedOver_ && claim(lock_.get()) == Claim::another) return;  // left to the waiter that is next
    struct stat held {};
    if (::fstat(lock_.get(), &held) == 0 && held.st_size == 0 && names(path_, lock_.get())) ::unlink(path_.c_str());
}

Step StoreLock::take() {
    if (lock_.get() >= 0) {
        if (names(path_, lock_.get())) return lockOpened();
        drop();
    }
    struct stat there {};
    if (::lstat(path_.c_str(), &there) != 0) return errno == ENOENT ? placeFresh() : Step::answer(errorOf(errno));
    if (unusable_ && sameFile(there, *unusable_)) return Step::notYet();
    if (S_ISREG(there.st_mode)) return there.st_size == 0 ? openFile(there) : Step::notYet();
    if (S_ISDIR(there.st_mode)) return Step::notYet();
    return replace(there);
}

// Opens the empty file `there` found at the lock's name, and takes it.
Step StoreLock::openFile(const struct stat& there) {
    constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    lock_.reset(::open(path_.c_str(), O_RDWR | kHow));
    if (lock_.get() < 0 && errno == EACCES) lock_.reset(::open(path_.c_str(), O_RDONLY | kHow));
    if (lock_.get() < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) keptOut_ = true;
        // One this account may not open is waited for; one gone or replaced
        // meanwhile is looked at again.
        if (error == EACCES || error == EPERM || error == ENOENT || error == ELOOP || error == ENXIO)
            return Step::notYet();
        return Step::answer(errorOf(error));
    }
    struct stat opened {};
    if (::fstat(lock_.get(), &opened) != 0) return Step::answer(errorOf(errno));
    if (!sameFile(opened, there) || !S_ISREG(opened.st_mode) || !names(path_, lock_.get())) {
        drop();
        return Step::notYet();
    }
    atMoment(StoreMoment::locking);
    return lockOpened();
}

// Takes the lock file held open: first the place of the waiter that is next,
// then the lock itself. A waiter that is next and leaves the lock free for
// kPlaceKept loses its place to the others.
Step StoreLock::lockOpened() {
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
            return holdTaken();
        }
        }
    }
    if (const int error = flockNow(lock_.get()))
        return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));
    return holdTaken();
}

// The lock file held open is locked: it is held when its name still names it
// (the holder before may have removed it meanwhile), and relied on once it is
// as a writer makes it.
Step StoreLock::holdTaken() {
    if (!names(path_, lock_.get())) {
        drop();
        return Step::notYet();
    }
    if (claimed_) unclaim(lock_.get());
    claimed_ = false;
    (void)::futimens(lock_.get(), nullptr);  // changed hands: those waiting start their bound again
    held_ = true;
    const StoreAccess access = StoreAccess::at(file_);
    if (access.fitsLock(lock_.get())) return Step::answer(kErrorSuccess);
    struct stat taken {};
    if (::fstat(lock_.get(), &taken) != 0) return Step::answer(errorOf(errno));
    bool unsupported = false;
    const Step exchanged = exchangeIn(lock_.get(), taken, access, &unsupported);
    if (!exchanged.is(Step::Kind::notYet)) return exchanged;
    if (unsupported) {
        // Removed by its holder, and a fresh lock made in its place.
        if (names(path_, lock_.get())) ::unlink(path_.c_str());
    } else if (names(path_, lock_.get()) && access.certainWriter(taken.st_uid)) {
        return Step::answer(kErrorSuccess);  // only a writer, then, may remove it
    } else {
        unusable_ = taken;
    }
    held_ = false;
    drop();
    return Step::notYet();
}

// Replaces the link, pipe, socket or device of status `judged` at the lock's
// name: opened (without following it or opening a pipe) and held while it is
// judged again and exchanged.
Step StoreLock::replace(const struct stat& judged) {
    FileDescriptor opened(::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (opened.get() < 0) return errno == ENOENT ? Step::notYet() : Step::answer(errorOf(errno));
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return Step::answer(errorOf(errno));
    if (!sameFile(status, judged) || (status.st_mode & S_IFMT) != (judged.st_mode & S_IFMT)) return Step::notYet();
    bool unsupported = false;
    const Step step = exchangeIn(opened.get(), judged, StoreAccess::at(file_), &unsupported);
    if (step.is(Step::Kind::notYet)) unusable_ = judged;  // not tried again until it changes
    return step;
}

// Makes a fresh lock where nothing stands at the lock's name.
Step StoreLock::placeFresh() {
    const StoreAccess access = StoreAccess::at(file_);
    NewFile fresh(folderOf(file_), newLock_);
    // Made under its reserved name (a file system that cannot make one
    // without), where a killed change left one.
    if (fresh.failure() == EEXIST) {
        const Step cleared = removeLeftNewLock(access);
        return cleared.done() ? Step::notYet() : cleared;
    }
    if (const Step made = makeFresh(fresh, access); !made.done()) return made;
    atMoment(StoreMoment::placingLock);
    const int error = fresh.placeAt(path_);
    if (error == EEXIST || error == ENOENT) return Step::notYet();
    if (error != 0) return Step::answer(errorOf(error));
    hold(fresh);
    return Step::answer(kErrorSuccess);
}

// Puts a fresh lock, held, at the lock's name in place of the file `out`
// (of status `judged`) in one step; what came out is removed when it is that
// very file, else it goes back. Step::notYet where nothing was replaced,
// `unsupported` set where the file system cannot exchange.
Step StoreLock::exchangeIn(int out, const struct stat& judged, const StoreAccess& access, bool* unsupported) {
    if (const Step cleared = removeLeftNewLock(access); !cleared.done()) return cleared;
    NewFile fresh(folderOf(file_), newLock_);
    if (const Step made = makeFresh(fresh, access); !made.done()) return made;
    if (const int error = fresh.nameReserved()) return error == EEXIST ? Step::notYet() : Step::answer(errorOf(error));
    atMoment(StoreMoment::placingLock);
    if (registryRename(newLock_.c_str(), path_.c_str(), RENAME_EXCHANGE) != 0) {
        // Where the file system cannot exchange, or the caller may not
        // replace what is there, nothing is replaced.
        const int error = errno;
        *unsupported = error == EINVAL || error == ENOSYS;
        if (*unsupported || error == EEXIST || error == ENOENT || error == EACCES || error == EPERM || error == EBUSY)
            return Step::notYet();
        return Step::answer(errorOf(error));
    }
    fresh.leftReserved();
    // The reserved name now names what stood at the lock's name.
    struct stat cameOut {}, judgedNow {};
    if (::lstat(newLock_.c_str(), &cameOut) == 0 && ::fstat(out, &judgedNow) == 0 && sameFile(cameOut, judgedNow) &&
        (cameOut.st_mode & S_IFMT) == (judged.st_mode & S_IFMT)) {
        ::unlink(newLock_.c_str());
        hold(fresh);
        return Step::answer(kErrorSuccess);
    }
    if (registryRename(newLock_.c_str(), path_.c_str(), RENAME_EXCHANGE) == 0) {  // put back
        if (names(newLock_, fresh.fd())) ::unlink(newLock_.c_str());
        return Step::notYet();
    }
    // What came out stays under a name no change removes; the fresh lock
    // holds the lock's name, and is removed with the change.
    const std::string kept = displacedNameOf(path_);
    if (!kept.empty()) (void)registryRename(newLock_.c_str(), kept.c_str(), RENAME_NOREPLACE);
    hold(fresh);
    return Step::answer(kErrorRegistryIoFailed);
}

// Holds the fresh lock `fresh` from its making, and gives it its access.
Step StoreLock::makeFresh(NewFile& fresh, const StoreAccess& access) {
    if (const int error = fresh.failure()) return Step::answer(errorOf(error));
    if (const int error = flockNow(fresh.fd()))
        return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));  // named, and taken for a leftover
    if (const int error = access.giveLockAccess(fresh.fd())) return Step::answer(errorOf(error));
    return Step::answer(kErrorSuccess);
}

// Removes what a killed change left at the name ".<store>.~dd-lock": a
// writer's empty file that no process holds, or a link, a pipe, a socket or
// a device. Step::notYet while it stays: another change's fresh lock, or
// what a writer cannot have made.
Step StoreLock::removeLeftNewLock(const StoreAccess& access) {
    struct stat there {};
    if (::lstat(newLock_.c_str(), &there) != 0)
        return errno == ENOENT ? Step::answer(kErrorSuccess) : Step::answer(errorOf(errno));
    if (S_ISDIR(there.st_mode)) return Step::notYet();
    if (S_ISREG(there.st_mode)) {
        if (there.st_size > 0 || !access.certainWriter(there.st_uid)) return Step::notYet();
        FileDescriptor left(::open(newLock_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (left.get() < 0 || ::fstat(left.get(), &opened) != 0 || !sameFile(opened, there)) return Step::notYet();
        if (const int error = flockNow(left.get()))
            return error == EWOULDBLOCK ? Step::notYet() : Step::answer(errorOf(error));
        if (!names(newLock_, left.get())) return Step::notYet();
    }
    if (::unlink(newLock_.c_str()) != 0 && errno != ENOENT) return Step::notYet();
    return Step::answer(kErrorSuccess);
}

void StoreLock::hold(NewFile& fresh) {
    lock_.reset(fresh.release());
    claimed_ = false;
    held_ = true;
}

void StoreLock::drop() {
    lock_.reset(-1);
    claimed_ = false;
}

}  // namespace store
}  // namespace platform

#endif
