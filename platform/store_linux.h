// What the units of the registry store on Linux share: descriptors closed
// when they go, the Win32 answer for an errno, the status a store was found
// with, paths taken apart without <filesystem> (which costs each unit more
// to compile than the rest of it), the names a change reserves beside the
// store, and the outcome of one try at a step.
//
// The units, from the bottom: store_path (where a store path leads, under the
// link rule), store_file (the store's read, its write and its exchange),
// store_lock (the lock, its judgement and the cleanup of leftovers),
// store_lock_sight (what stands at the lock's name, for the words of a change
// kept waiting), store_change (a change under the lock), and registry_linux
// (the registry interface over them).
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

inline void atMoment(StoreMoment moment) {
    if (registryStoreTestHook != nullptr) registryStoreTestHook(moment);
}

// The folder of `path` ("." for a name alone, "/" for a name in the root) and
// its last component.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
// `name` in `folder`; `name` alone where `folder` is "" or ".".
std::string joined(const std::string& folder, const std::string& name);

// The names a change gives, for a moment, to what it makes beside the store
// file `file`, each followed by the six letters or digits mkstemp puts in
// place of kUnique: its new store, and its lock in the making. Names no
// person would choose: a change holding the lock removes what killed changes
// left under them, and nothing else.
inline constexpr char kUnique[] = "XXXXXX";
std::string newStorePrefix(const std::string& file);  // ".<store>.~dd-new-"
std::string newLockPrefix(const std::string& file);   // ".<store>.~dd-lock-"
// The name under which what an exchange took out of the place of `file` and
// could not put back is kept, which no change removes: "<file>.displaced-"
// and the six letters or digits of the temporary `made` it came out to.
std::string displacedName(const std::string& file, const std::string& made);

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
// name may not be taken or replaced).
class Step {
public:
    enum class Kind { answer, moved, notYet };
    static Step answer(long error) { return Step(Kind::answer, error); }
    static Step moved() { return Step(Kind::moved, 0); }
    static Step notYet() { return Step(Kind::notYet, 0); }
    bool is(Kind kind) const { return kind_ == kind; }
    // The answer; only for Kind::answer.
    long error() const { return error_; }
    // Whether this is the answer "success".
    bool done() const { return kind_ == Kind::answer && error_ == 0; }

private:
    Step(Kind kind, long error) : kind_(kind), error_(error) {}
    Kind kind_;
    long error_;
};

}  // namespace platform::store

#endif
