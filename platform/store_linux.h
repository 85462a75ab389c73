// What the units of the registry store on Linux share: descriptors closed
// when they go, the Win32 answer for an errno, paths taken apart without
// <filesystem> (which costs each unit more to compile than the rest of it),
// the names a change reserves beside the store, files made without a name
// and named once ready, and the outcome of one try at a step.
//
// The units, from the bottom: store_path (where a store path leads, under the
// link rule), store_access (who may write the store, and the access of what a
// change makes beside it), store_file (the store's read, its write and its
// exchange), store_lock (the lock), store_lock_sight (what stands at the
// lock's name, for the words of a change kept waiting), store_change (a change
// under the lock), and registry_linux (the registry interface over them).
#pragma once

#if !defined(_WIN32)

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_seams.h"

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

inline void atMoment(StoreMoment moment) {
    if (registryStoreTestHook != nullptr) registryStoreTestHook(moment);
}

// The folder of `path` ("." for a name alone, "/" for a name in the root) and
// its last component.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
// `name` in `folder`; `name` alone where `folder` is "" or ".".
std::string joined(const std::string& folder, const std::string& name);

// The names a change reserves beside the store file `file`. Each fits in a
// name of the folder's file system: where the store's name is too long for
// it, the reserved name keeps the name's start and a digest of all of it.
std::string lockNameOf(const std::string& file);      // "<store>.lock"
std::string newStoreNameOf(const std::string& file);  // ".<store>.~dd-new": a rewrite's new store, named once ready
std::string newLockNameOf(const std::string& file);   // ".<store>.~dd-lock": a fresh lock, named once ready
// A name of its own for what an exchange took out of the place of `file` and
// could not put back, which no change removes: "<store>.displaced-" and six
// letters or digits; "" where none is free.
std::string displacedNameOf(const std::string& file);

// A file a change makes beside the store: made without a name (O_TMPFILE) and
// named only once it is written and has its access, so that a change killed
// at any instant leaves either nothing or a file its successors may open. On
// a file system that cannot make a file without a name, it is made at once
// under the name it is made for (`reserved`), which must then be free.
class NewFile {
public:
    NewFile(const std::string& folder, const std::string& reserved);
    // Removes the reserved name where it names this file.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // 0 when it was made, else the errno.
    int failure() const noexcept { return error_; }
    int fd() const noexcept { return file_.get(); }
    // Gives it the name `path` where nothing has that name: 0, or the errno
    // (EEXIST where something has it). From the reserved name, on a file
    // system that refused the flag that keeps a rename from replacing, a
    // second name is given and the first removed.
    int placeAt(const std::string& path);
    // Gives it its reserved name: 0, or the errno.
    int nameReserved();
    // Its reserved name no longer names it (an exchange took it from there).
    void leftReserved() noexcept { named_ = false; }
    // Gives up the file: it stays what it is, and its descriptor is the caller's.
    int release() noexcept {
        named_ = false;
        return file_.release();
    }

private:
    std::string reserved_;
    FileDescriptor file_;
    int error_ = 0;
    bool named_ = false;  // the reserved name names it
};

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
// name is not to be taken).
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

}  // namespace platform::store

#endif
