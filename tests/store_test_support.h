// What the tests of the Linux registry store share: accounts a test run as
// root changes to, stores given to them, a hook at the moments of a change,
// a file system that refuses the flags of renameat2, changes made in child
// processes beside the test or stopped at a moment, ACLs as the kernel takes
// them, and what an account can do with a lock file.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/registry_seams.h"
#include "tests/registry_test_support.h"
#include "tests/support/child_process.h"

namespace {

using namespace platform;

inline std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Another account than the caller's: nobody's.
constexpr uid_t kNobody = 65534;

// The line that opens the key SOFTWARE\<key> in a store.
inline std::string keyLine(const std::string& key) { return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\" + key + "]"; }

// Connects, runs `operation` on the root key and closes: its result.
inline long onRoot(const std::function<long(RegistryApi&, RegKey)>& operation) {
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr;
    if (long error = registry.connectLocalMachine(&root)) return error;
    long result = operation(registry, root);
    registry.closeKey(root);
    return result;
}

inline long createAndClose(const std::string& path) {
    return onRoot([&](RegistryApi& registry, RegKey root) {
        RegKey key = nullptr;
        long error = registry.createKey(root, path, kKeyWrite, &key);
        if (error == kErrorSuccess) registry.closeKey(key);
        return error;
    });
}

inline long openAndClose(const std::string& path) {
    return onRoot([&](RegistryApi& registry, RegKey root) {
        RegKey key = nullptr;
        long error = registry.openKey(root, path, kKeyRead, &key);
        if (error == kErrorSuccess) registry.closeKey(key);
        return error;
    });
}

// One operation of each kind on the store, by name: a change, two reads and
// a deletion, the change and the deletion on `key` below SOFTWARE.
using NamedOperation = std::pair<const char*, std::function<long()>>;
inline std::vector<NamedOperation> everyOperation(const std::string& key) {
    const std::string path = "SOFTWARE\\" + key;
    return {
        {"creating a key", [path] { return createAndClose(path); }},
        {"opening a key", [] { return openAndClose("SOFTWARE"); }},
        {"reading the root's values", [] {
             return onRoot([](RegistryApi& registry, RegKey root) {
                 std::vector<RegistryValue> values;
                 return registry.readValues(root, &values);
             });
         }},
        {"deleting a key", [path] {
             return onRoot([&](RegistryApi& registry, RegKey root) { return registry.deleteKey(root, path); });
         }},
    };
}

// Runs a function at each moment of the store's operations, for its life.
class StoreHook {
public:
    explicit StoreHook(std::function<void(StoreMoment)> onMoment) {
        active() = std::move(onMoment);
        registryStoreTestHook = [](StoreMoment moment) { active()(moment); };
    }
    ~StoreHook() {
        registryStoreTestHook = nullptr;
        active() = nullptr;
    }
    StoreHook(const StoreHook&) = delete;
    StoreHook& operator=(const StoreHook&) = delete;

private:
    static std::function<void(StoreMoment)>& active() {
        static std::function<void(StoreMoment)> onMoment;
        return onMoment;
    }
};

// Stands in, for its life, for a file system that refuses the flags of
// renameat2 (neither exchanging nor refusing to replace), as some network
// and older file systems do.
class WithoutExchange {
public:
    WithoutExchange() : saved_(registryRename) {
        registryRename = [](const char* from, const char* to, unsigned how) {
            if (how != 0) {
                errno = EINVAL;
                return -1;
            }
            return ::rename(from, to);
        };
    }
    ~WithoutExchange() { registryRename = saved_; }
    WithoutExchange(const WithoutExchange&) = delete;
    WithoutExchange& operator=(const WithoutExchange&) = delete;

private:
    int (*saved_)(const char*, const char*, unsigned);
};

// The lock files in the folders `dirs`, by path.
inline std::vector<std::string> locksIn(const std::vector<std::string>& dirs) {
    std::vector<std::string> locks;
    for (const std::string& dir : dirs)
        for (const std::string& name : namesIn(dir))
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) locks.push_back(dir + "/" + name);
    return locks;
}

// A descriptor a test opened, closed when it goes.
struct FileDescriptorForTest {
    explicit FileDescriptorForTest(int opened) : fd(opened) {}
    ~FileDescriptorForTest() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptorForTest(const FileDescriptorForTest&) = delete;
    FileDescriptorForTest& operator=(const FileDescriptorForTest&) = delete;
    int fd;
};

// An operation that blocks or reads without end fails the test instead of
// hanging it or taking the machine's memory: run in a child, it is ended
// after 20 s or once it maps 1 GiB more than it held at the start.
constexpr ChildBounds kGuard{20, 1ul << 30};


// An account a test run as root changes to: its user, and the groups it is
// a member of beside its own (of the same number as the user).
struct Account {
    const char* name;
    uid_t uid;
    std::vector<gid_t> groups;
};

// Changes this process to `account`; throws where it cannot.
inline void become(const Account& account) {
    if (::setgroups(account.groups.size(), account.groups.data()) != 0 || ::setgid(account.uid) != 0 ||
        ::setuid(account.uid) != 0)
        throw std::runtime_error(std::string("cannot change to account ") + account.name + ": " + std::strerror(errno));
}

inline const Account kNobodyAccount{"nobody", kNobody, {}};


// What an account can do with the lock file at `path`, as any program of
// its own might: open it, or make it where it is not, and take it.
inline std::string tryTheLock(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int refusal = errno;
    if (fd < 0 && refusal == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::string("refused: ") + std::strerror(refusal);
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return taken ? "taken" : "opened, but held";
}


constexpr gid_t kSharedGroup = 23457;


// An entry of an ACL: its tag, its permissions (read 4, write 2, execute 1)
// and the user or group it names, kAclNoId for the entries that name none.
struct AclEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
};
constexpr std::uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                        kAclOther = 0x20;
constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;
constexpr char kAccessAcl[] = "system.posix_acl_access", kDefaultAcl[] = "system.posix_acl_default";

// An ACL as the kernel takes it in an extended attribute: the version 2,
// then the entries (sorted by tag, then id), every number little-endian.
inline std::string aclValue(const std::vector<AclEntry>& entries) {
    std::string value;
    const auto put = [&](std::uint32_t number, int bytes) {
        for (int at = 0; at < bytes; ++at) value += static_cast<char>((number >> (8 * at)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return value;
}

// The extended attribute `name` of the file at `path`, or the error that
// reading it met.
inline std::string attributeOf(const std::string& path, const char* name) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::string("error: ") + std::strerror(errno);
    return std::string(value, static_cast<std::size_t>(size));
}

inline void setAttribute(const std::string& path, const char* name, const std::string& value) {
    if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0)
        throw std::runtime_error(path + ": " + std::strerror(errno));
}


// A change made in a child process while the test goes on, beside a change
// the test makes or a lock it holds: the child keeps none of the test's
// descriptors (a lock the test holds stays the test's) and runs without the
// store's hook.
inline std::unique_ptr<RunningChild> beside(const std::function<std::string()>& work) {
    return startChild(
        [&work] {
            registryStoreTestHook = nullptr;
            return work();
        },
        kGuard, Descriptors::closed);
}

// A change made in a child process as the test goes on, which stops at the
// first of each of `moments` of the store's operations that it comes to,
// until the test lets it go on; the test may let it go on and collect it
// later, so that other changes run meanwhile.
class ChangeStoppedAt {
public:
    ChangeStoppedAt(std::vector<StoreMoment> moments, const std::function<std::string()>& work)
        : stops_(moments.size()) {
        if (::pipe2(reached_, O_CLOEXEC) != 0 || ::pipe2(goOn_, O_CLOEXEC) != 0)
            throw std::runtime_error(std::strerror(errno));
        child_ = startChild(
            [&] {
                StoreHook hook([&](StoreMoment now) {
                    const auto at = std::find(moments.begin(), moments.end(), now);
                    if (at == moments.end()) return;
                    moments.erase(at);
                    char byte = static_cast<char>(now);
                    if (::write(reached_[1], &byte, 1) != 1 || ::read(goOn_[0], &byte, 1) != 1)
                        throw std::runtime_error("the test went away");
                });
                return work();
            },
            kGuard);
        // The child's end alone is left, so that its end is seen.
        ::close(reached_[1]);
        reached_[1] = -1;
    }
    ChangeStoppedAt(StoreMoment moment, const std::function<std::string()>& work)
        : ChangeStoppedAt(std::vector<StoreMoment>{moment}, work) {}
    ~ChangeStoppedAt() {
        child_.reset();
        for (const int fd : {reached_[0], reached_[1], goOn_[0], goOn_[1]})
            if (fd >= 0) ::close(fd);
    }
    ChangeStoppedAt(const ChangeStoppedAt&) = delete;
    ChangeStoppedAt& operator=(const ChangeStoppedAt&) = delete;

    // The moment of the change's next stop, where it comes to one within
    // `bound`; none where it ended or the bound passed first.
    std::optional<StoreMoment> next(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        pollfd ready{reached_[0], POLLIN, 0};
        char byte = 0;
        if (::poll(&ready, 1, static_cast<int>(bound.count())) != 1 || ::read(reached_[0], &byte, 1) != 1)
            return std::nullopt;
        return static_cast<StoreMoment>(byte);
    }
    // Whether the change came to its next stop within `bound`.
    bool reached(std::chrono::milliseconds bound = std::chrono::seconds(10)) { return next(bound).has_value(); }
    // Lets it go on from its stop, or past its next one.
    void goOn() {
        const char byte = 0;
        if (stops_ == 0) return;
        if (::write(goOn_[1], &byte, 1) != 1) throw std::runtime_error(std::strerror(errno));
        --stops_;
    }
    // Lets it go on past every stop left, and waits for its end.
    Child collect() {
        while (stops_ > 0) goOn();
        return child_->collect();
    }

private:
    int reached_[2] = {-1, -1}, goOn_[2] = {-1, -1};
    std::size_t stops_;  // not yet let go on past
    std::unique_ptr<RunningChild> child_;
};

// An event of a file or folder watched with inotify: the name in the folder
// it concerns ("" for the watched one itself), and what happened.
struct WatchEvent {
    std::string name;
    std::uint32_t mask;
};

// The file or folder at `path` (a link itself, not what it leads to),
// watched with inotify for the events `mask` from its making.
class Watched {
public:
    Watched(const std::string& path, std::uint32_t mask) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (watch_.fd < 0 || ::inotify_add_watch(watch_.fd, path.c_str(), mask | IN_DONT_FOLLOW) < 0)
            throw std::runtime_error("cannot watch " + path + ": " + std::strerror(errno));
    }
    // The events since the last call, in turn.
    std::vector<WatchEvent> events() {
        std::vector<WatchEvent> events;
        alignas(inotify_event) char buffer[65536];
        for (ssize_t got; (got = ::read(watch_.fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                events.push_back({event->len > 0 ? std::string(event->name) : std::string(), event->mask});
                at += sizeof(inotify_event) + event->len;
            }
        return events;
    }

private:
    FileDescriptorForTest watch_;
};

// Whether a change waiting for the lock file at `path` has taken its place
// as the next to hold it.
inline bool aWaiterIsNext(const std::string& path) {
    FileDescriptorForTest lock(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_len = 1;
    return lock.fd >= 0 && ::fcntl(lock.fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// Whether a change takes its place as the next to hold the lock file at
// `path` within 5 s.
inline bool aWaiterBecomesNext(const std::string& path) {
    for (int tries = 0; tries < 5000; ++tries, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        if (aWaiterIsNext(path)) return true;
    return false;
}


// Gives the store and its folder to nobody: where `shared`, with
// kSharedGroup, 0664 and 0775, so that the group's members may change it
// too; else with nobody's own group, 0644 and 0755.
inline void giveToNobody(const TempStore& store, bool shared = true) {
    for (const std::string& path : {store.path, store.dir})
        if (::chown(path.c_str(), kNobody, shared ? kSharedGroup : kNobody) != 0)
            throw std::runtime_error(std::strerror(errno));
    if (::chmod(store.path.c_str(), shared ? 0664 : 0644) != 0 || ::chmod(store.dir.c_str(), shared ? 0775 : 0755) != 0)
        throw std::runtime_error(std::strerror(errno));
}

// A store of nobody's that kSharedGroup's members may change too, holding
// one key, and its lock's name.
struct SharedStore {
    SharedStore() {
        store.write(text);
        giveToNobody(store);
    }
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    const std::string lock = store.path + ".lock";
};

// While a change waits for the lock at `lock` that another holds (the file
// of inode `held`), for a moment: the lock stays that file, and the store
// keeps `text`.
inline void expectWaitedFor(const std::string& lock, ino_t held, const TempStore& store, const std::string& text) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    struct stat meanwhile {};
    EXPECT_EQ(::stat(lock.c_str(), &meanwhile), 0);
    EXPECT_EQ(meanwhile.st_ino, held) << "the lock was replaced while it was held";
    EXPECT_EQ(store.text(), text) << "the store was changed while another held its lock";
}


// Leaves at `lock` an empty file of `owner`, `group` and `mode`.
inline void leaveFile(const std::string& lock, uid_t owner, gid_t group, mode_t mode) {
    std::ofstream(lock).close();
    if (::chown(lock.c_str(), owner, group) != 0 || ::chmod(lock.c_str(), mode) != 0)
        throw std::runtime_error(std::strerror(errno));
}

// Changes what stands at `path` every 50 ms, from its making until it is
// stopped, as one who may not change the store may: touches it (not
// following a link), gives a folder a new file, and writes a file's data
// again in place, unchanged. It runs in a process of its own, so that no
// thread of the test's runs while the test starts a child: a child forked
// while another thread holds the allocator's lock would wait for it for
// ever.
class KeepChanging {
public:
    explicit KeepChanging(const std::string& path)
        : child_(startChild([path] { return std::to_string(run(path)); }, kGuard, Descriptors::closed)) {}
    KeepChanging(const KeepChanging&) = delete;
    KeepChanging& operator=(const KeepChanging&) = delete;
    // Stops it: how many changes it made, -1 where it did not end cleanly.
    int stop() {
        ::kill(child_->pid(), SIGTERM);
        const Child ended = child_->collect();
        return ended.exitedCleanly() ? std::stoi(ended.output) : -1;
    }

private:
    static volatile sig_atomic_t& stopped() {
        static volatile sig_atomic_t flag = 0;
        return flag;
    }
    static int run(const std::string& path) {
        stopped() = 0;
        ::signal(SIGTERM, [](int) { stopped() = 1; });
        int changes = 0;
        for (int round = 0; !stopped(); ++round) {
            struct stat status {};
            if (::lstat(path.c_str(), &status) == 0 &&
                ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISDIR(status.st_mode)) std::ofstream(path + "/new-" + std::to_string(round)).close();
                if (S_ISREG(status.st_mode) && status.st_size > 0) {
                    const std::string data = textOf(path);
                    FileDescriptorForTest file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
                    if (file.fd >= 0 && ::pwrite(file.fd, data.data(), data.size(), 0) < 0) continue;
                }
                ++changes;
            }
            const timespec pause{0, 50'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return changes;
    }

    std::unique_ptr<RunningChild> child_;
};


}  // namespace
