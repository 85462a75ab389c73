// What the units of the registry store on Linux share: descriptors closed
// when they go, the Win32 answer for an errno, paths taken apart without
// <filesystem> (which costs each unit more to compile than the rest of it),
// the names a change uses beside the store, what stands at such a name, files
// made for such a name and held from their making, and the outcome of one try
// at a step.
//
// The units, from the bottom: store_path (where a store path leads, under the
// link rule), store_access (who may change the store, and the access of what
// a change makes), store_file (the store's read, its write and its exchange),
// store_lock (the lock), store_lock_sight (what kept a change out, for the
// words of a host), store_change (a change under the lock), and
// registry_linux (the registry interface over them).
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_seams.h"
#include "platform/store_lock.h"

namespace platform::store {

// The Win32 answer for an errno of a file operation.
long errorOf(int error);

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

private:
    int fd_;
};

// The store file as it was found: absent (a new store) or its status (owner,
// group, mode, device and inode).
using StoreFacts = std::optional<struct stat>;

inline bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}
inline bool sameFile(const StoreFacts& one, const StoreFacts& other) {
    if (!one || !other) return !one && !other;
    return sameFile(*one, *other);
}

// Whether the open file `fd` is what the path `path` names.
bool names(const std::string& path, int fd);

// Takes the flock of `fd` without waiting: 0, EWOULDBLOCK where another
// holds it, or the errno of a call that failed.
int flockNow(int fd);

inline void atMoment(StoreMoment moment) {
    if (registryStoreTestHook != nullptr) registryStoreTestHook(moment);
}

// The folder of `path` ("." for a name alone, "/" for a name in the root) and
// its last component.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
// `name` in `folder`; `name` alone where `folder` is "" or ".".
std::string joined(const std::string& folder, const std::string& name);

// How many rounds an operation makes before it gives up on a store path that
// keeps changing under it. A reader needs one round and a change two (one to
// find the file whose lock it takes, one holding that lock); each change of
// the path that someone else makes meanwhile costs another, and a path
// changed at every round is changed on purpose.
inline constexpr int kMaxRounds = 16;

// The answer for a store path that keeps changing while an operation uses it:
// that of a store that cannot be read or written.
inline constexpr long kErrorStoreKeepsChanging = kErrorRegistryIoFailed;

// What one try at a step of a store operation came to: an answer for the
// caller (a Win32 error number, kErrorSuccess included), or one of the two
// outcomes after which the operation tries again: the store path no longer
// leads to the file found (it is resolved anew), or the lock is not to be had
// yet (another process holds it or is next for it, or what stands at its
// name, or at a name the change needs, is not to be taken).
class Step {
public:
    enum class Kind { answer, moved, notYet };
    static Step answer(long error) { return Step(Kind::answer, error); }
    static Step moved() { return Step(Kind::moved, 0); }
    static Step notYet() { return Step(Kind::notYet, 0); }
    bool is(Kind kind) const { return kind_ == kind; }
    // The answer; for an outcome that is none, kErrorInternal, never success.
    long error() const { return kind_ == Kind::answer ? error_ : kErrorInternal; }
    // Whether this is the answer "success".
    bool done() const { return kind_ == Kind::answer && error_ == 0; }

private:
    Step(Kind kind, long error) : kind_(kind), error_(error) {}
    Kind kind_;
    long error_;
};

// The owner of the store file `file`, or, where there is none yet, this
// process's account, whose the new store will be.
uid_t storeOwnerOf(const std::string& file);

// The names a change uses beside the store file `file`, all made from one
// base: the store's name, or, where a name made from it would not fit in a
// name of the folder's file system, the name's start and a digest of all of
// it. So two stores share one of these names only where they share them all,
// the lock included.
struct StoreNames {
    explicit StoreNames(const std::string& file);
    std::string lock;      // "<base>.lock"
    std::string newStore;  // ".<base>.~dd-new": a rewrite's new store, named once ready, under the lock
    std::string newLock;   // ".<base>.~dd-lock": a fresh lock, named for the instant of an exchange
    // A name of its own for what an exchange took out and could not put
    // back, which no change removes: "<base>.displaced-" and six letters or
    // digits; "" where none is free.
    std::string displaced() const;

private:
    std::string base_;  // in the store's folder
};

// What stands at a name beside the store, as a change judges it: what it is,
// its status, and whether an account that may not change the store may
// remove it at any moment (it is in a folder with the sticky bit and belongs
// to neither the store's owner nor root), so that a change never replaces or
// removes it.
struct Sighted {
    StoreNameHolds holds = StoreNameHolds::nothing;
    struct stat status {};
    bool keptByAnother = false;
    int error = 0;  // of a look that failed; `holds` is then nothing
};
Sighted sight(const std::string& path, uid_t storeOwner);
// Whether what has the status `status` at `path` is kept by another, as
// Sighted says: the store's owner may have changed since it was judged.
bool keptByAnother(const struct stat& status, const std::string& path, uid_t storeOwner);

// Whether the folder of `path` has the sticky bit; `owner`, where given, is
// the folder's owner.
bool inStickyFolder(const std::string& path, uid_t* owner = nullptr);

// The mode of a lock: open to its owner, the store's owner, alone (and to
// root).
inline constexpr mode_t kLockMode = 0600;

// Whether the status `status` is that of a lock as a change makes it: an
// empty regular file of one name, the store's owner's, kLockMode.
bool isLock(const struct stat& status, uid_t storeOwner);

// What a change may remove from a name it reserves beside the store, where
// no process holds it: the empty files it makes there alone, those and
// links, pipes, sockets and devices (for a change that holds the lock, which
// alone may have put such a thing there), or every file but a folder (the
// new store's name, used only under the lock).
enum class Leftovers { emptyFiles, emptyFilesAndOthers, all };

// Removes from the reserved name `path` what a change left there: a file no
// process holds (opened, held and still named there as it goes), or a link,
// a pipe, a socket or a device, as `leftovers` lets it; never what another
// account may remove at any moment. Step::notYet while something stays.
Step clearReserved(const std::string& path, uid_t storeOwner, Leftovers leftovers);

// A file a change makes for a name beside the store, held (its flock) from
// its making to its end: made without a name (O_TMPFILE) and named only once
// it is written and has its access, so that a change killed at any instant
// leaves either nothing or a file its successors may take. On a file system
// that cannot make a file without a name, it is made at once under the name
// it is made for, which must be free, and taken: where another took it first
// (for a leftover), or it is gone once taken, it is made again.
class NewFile {
public:
    NewFile(const std::string& folder, const std::string& name);
    // Removes its name where it names this file.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // 0 when it was made and taken, else the errno (EEXIST: something
    // stands at the name it was to be made under).
    int failure() const noexcept { return error_; }
    int fd() const noexcept { return file_.get(); }
    // Gives it the name `path` where nothing has that name: 0, or the errno
    // (EEXIST where something has it). From the name it was made under, on a
    // file system that refused the flag that keeps a rename from replacing,
    // a second name is given and the first removed.
    int placeAt(const std::string& path);
    // Gives it the name it was made for: 0, or the errno.
    int place() { return placeAt(name_); }
    // Its name no longer names it (an exchange took it from there).
    void leftName() noexcept { named_ = false; }
    // Gives up the file, held: its descriptor is the caller's.
    int release() noexcept {
        named_ = false;
        return file_.release();
    }

private:
    std::string name_;
    FileDescriptor file_;
    int error_ = 0;
    bool named_ = false;  // `name_` names it
};

}  // namespace platform::store

#endif
