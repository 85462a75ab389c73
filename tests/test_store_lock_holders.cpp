// The registry store's lock on Linux, as changes find it that do not hold
// it, and who may change the store at all: only the store's owner and root,
// whatever the store's mode or ACL grants others, and those others' changes
// make nothing and never touch a lock; a lock a live change holds is never
// replaced or removed by another, whatever was done to the store meanwhile;
// what an admin does to the store's access while the owner's change runs is
// what the store has afterwards, and the owner's change that cannot carry
// it is refused; what another account may remove at any moment from a
// sticky folder, and a file of more than one name, are waited for and never
// touched; an empty file of another account's is never the lock a change
// holds; how long a change waits; and ddhost's words for what kept a change
// waiting.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include <vector>

#include "host/ddhost_commands.h"
#include "platform/registry.h"
#include "platform/registry_seams.h"
#include "platform/store_lock.h"
#include "tests/registry_test_support.h"
#include "tests/store_test_support.h"
#include "tests/support/child_process.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Groups beside the store's (kSharedGroup): another of its owner's, and one
// of no account's here.
constexpr gid_t kOwnersOtherGroup = kSharedGroup + 1;
constexpr gid_t kForeignGroup = kSharedGroup + 2;

// The accounts a test run as root changes to, beside nobody: the store's
// owner, a member of the store's group and of another; a member of the
// store's group; an account a store's ACL may name; and a uid the system's
// account database does not know.
constexpr uid_t kOwner = kNobody - 3;
const Account kOwnerAccount{"owner", kOwner, {kSharedGroup, kOwnersOtherGroup}};
const Account kMember{"member", kNobody - 1, {kSharedGroup}};
const Account kNamedWriter{"named writer", kNobody - 2, {}};
constexpr uid_t kUnknown = 54321;

// Who makes a change: an account, or root where none is given.
using Who = std::optional<Account>;
const Who kRoot{};
const Who kOwnersChange{kOwnerAccount};

std::string nameOf(const Who& who) { return who ? who->name : "root"; }

const std::string kText = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n\"Name\"=\"kept\"\n";

// Whether the store holds the key `key` (below HKEY_LOCAL_MACHINE).
bool holdsKey(const TempStore& store, const std::string& key) {
    return store.text().find("[HKEY_LOCAL_MACHINE\\" + key + "]") != std::string::npos;
}

// Whether the account database knows nobody, in no group but its own: the
// outsider whose files some tests leave beside the store.
bool nobodyIsAKnownOutsider() {
    const passwd* account = ::getpwuid(kNobody);
    if (account == nullptr) return false;
    gid_t groups[64];
    int count = 64;
    return ::getgrouplist(account->pw_name, account->pw_gid, groups, &count) >= 0 &&
           std::find(groups, groups + count, kSharedGroup) == groups + count;
}

// Gives the file or folder at `path` to `owner` and `group`, with `mode`.
void owned(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    if (::lchown(path.c_str(), owner, group) != 0 || ::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error(path + ": " + std::strerror(errno));
}

// Makes the store hold kText, the owner's and kSharedGroup's, 0664, in a
// folder of the same owner and group, 0775.
void ownersStore(const TempStore& store) {
    store.write(kText);
    owned(store.path, kOwner, kSharedGroup, 0664);
    owned(store.dir, kOwner, kSharedGroup, 0775);
}

// Leaves at `path` a symbolic link of `owner`'s (to a name where nothing is).
void leaveLink(const std::string& path, uid_t owner) {
    if (::symlink("nowhere", path.c_str()) != 0 || ::lchown(path.c_str(), owner, owner) != 0)
        throw std::runtime_error(path + ": " + std::strerror(errno));
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error(path + ": " + std::strerror(errno));
    return status;
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Whether the file is the same and unchanged: its inode, and its
// modification and status change times (which a mark, a new owner, mode or
// name, or a write changes).
bool untouched(const struct stat& now, const struct stat& then) {
    return now.st_ino == then.st_ino && now.st_mtim.tv_sec == then.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == then.st_mtim.tv_nsec && now.st_ctim.tv_sec == then.st_ctim.tv_sec &&
           now.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}

// A change of `who`'s with the bound `bound`, made in a child: its answer,
// and whether it came after the bound had passed.
std::string changeOf(const Who& who, std::chrono::milliseconds bound, const std::string& key) {
    return inChild([&] {
        if (who) become(*who);
        registryLockWait = bound;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose(key);
        return std::to_string(result) + (std::chrono::steady_clock::now() - start >= bound ? ", after the wait" : "");
    }, kGuard).outcome();
}

const char* sightWord(LockSight sight) {
    switch (sight) {
    case LockSight::nothing: return "nothing";
    case LockSight::held: return "held";
    case LockSight::unopened: return "unopened";
    case LockSight::keptByAnother: return "keptByAnother";
    case LockSight::unremovable: return "unremovable";
    case LockSight::unreplaced: return "unreplaced";
    case LockSight::neverTouched: return "neverTouched";
    case LockSight::leftOver: return "leftOver";
    }
    return "?";
}

const char* holdsWord(StoreNameHolds holds) {
    switch (holds) {
    case StoreNameHolds::nothing: return "nothing";
    case StoreNameHolds::lock: return "lock";
    case StoreNameHolds::emptyFile: return "emptyFile";
    case StoreNameHolds::data: return "data";
    case StoreNameHolds::linked: return "linked";
    case StoreNameHolds::folder: return "folder";
    case StoreNameHolds::link: return "link";
    case StoreNameHolds::otherKind: return "otherKind";
    }
    return "?";
}

// What `who` finds keeps a change of the store at `path` out
// (registryLockSight): why, what stands there, whose, and where.
std::string sightOf(const Who& who, const std::string& path) {
    return inChild([&] {
        if (who) become(*who);
        const LockSighting seen = registryLockSight(path);
        return std::string(sightWord(seen.sight)) + " " + holdsWord(seen.holds) + " of " +
               std::to_string(seen.owner) + " at " + seen.path;
    }, kGuard).outcome();
}

// Whether a process holds the flock of the file at `path`: one that cannot
// be opened counts as not held.
bool heldByAProcess(const std::string& path) {
    FileDescriptorForTest file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return false;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) return false;
    return errno == EWOULDBLOCK;
}

// What inotify reports of a file: opened, marked (its times) or given
// another owner or mode, written, removed or moved; and of a folder: a
// name made, removed, or moved away or in.
constexpr std::uint32_t kFileEvents = IN_OPEN | IN_ATTRIB | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Records, from its making, the inotify events `mask` of the file or folder
// at `path` (a link itself, not what it leads to).
class Watch {
public:
    Watch(const std::string& path, std::uint32_t mask) : watch_(path, mask) {}

    // What happened since the last call, in turn.
    std::string seen() {
        std::string seen;
        for (const WatchEvent& event : watch_.events()) {
            seen += event.mask & IN_OPEN          ? "opened"
                    : event.mask & IN_ATTRIB      ? "marked or given access"
                    : event.mask & IN_MODIFY      ? "written"
                    : event.mask & IN_CREATE      ? "made"
                    : event.mask & IN_DELETE      ? "removed"
                    : event.mask & IN_MOVED_FROM  ? "moved away"
                    : event.mask & IN_MOVED_TO    ? "moved in"
                    : event.mask & IN_DELETE_SELF ? "removed"
                    : event.mask & IN_MOVE_SELF   ? "moved"
                                                  : "another event";
            if (!event.name.empty()) seen += " " + event.name;
            seen += "; ";
        }
        return seen;
    }

private:
    Watched watch_;
};

// A live process that holds the store's lock: a change stopped at a moment,
// or the test through a file it holds.
struct Holder {
    std::unique_ptr<ChangeStoppedAt> change;
    std::unique_ptr<HeldLock> file;
};

// A change of `who`'s that stops, holding the lock, at `moment`.
Holder changeStoppedAt(StoreMoment moment, const Who& who, const std::string& key) {
    Holder holder;
    holder.change = std::make_unique<ChangeStoppedAt>(moment, [who, key] {
        if (who) become(*who);
        return std::to_string(createAndClose(key));
    });
    if (!holder.change->reached()) throw std::runtime_error("the holding change never came to its moment");
    return holder;
}

// The ACL of the store that also lets `writer` write it, with the mask
// `mask`.
std::string storeAclNaming(uid_t writer, std::uint16_t mask) {
    return aclValue({{kAclUserObj, 6, kAclNoId},
                     {kAclUser, 6, writer},
                     {kAclGroupObj, 6, kAclNoId},
                     {kAclMask, mask, kAclNoId},
                     {kAclOther, 4, kAclNoId}});
}

void changeOrThrow(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A lock a live process holds is never replaced or removed by a change that
// waits for it, whatever was done to the store meanwhile and whatever the
// lock looks like to the waiter by then: root's lock of a store none but
// root may write (given to the store's owner, 0600); the owner's lock once
// the store was made 0644, given another group (of the owner's, or one the
// owner is not in), given to another account (in a plain folder, and in a
// sticky one, where the lock is then another account's), or once its ACL's
// mask was made read-only or the ACL removed; root's lock once the store
// was given to another account; an earlier version's 0644 lock of the
// owner's; and a file of an account the system does not know. Root's
// change, and that of the store's owner where it may change the store,
// waits, answers 33 once the bound has passed, and leaves the store and the
// lock as they were: nothing at the lock's name came or went, and the lock
// was never marked. The holder then ends as it may (the owner's change
// whose store went to another account or group is refused), and root's
// change lands once it has let go.
struct HeldCase {
    const char* name;
    // Has the lock of the owner's store (ownersStore) held, and changes the
    // store meanwhile.
    std::function<Holder(const TempStore& store)> hold;
    std::vector<Account> waiters;  // beside root, whose changes wait
    const char* holderAnswer;      // of the change that holds it; "" where the test holds a file
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class StoreLockHeldByAnother : public ::testing::TestWithParam<HeldCase> {};

TEST_P(StoreLockHeldByAnother, IsNeitherReplacedNorRemovedByAWaiter) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const HeldCase& c = GetParam();
    TempStore store;
    ownersStore(store);
    const std::string lock = store.path + ".lock";
    Holder holder = c.hold(store);
    const struct stat held = statusOf(lock), storeHeld = statusOf(store.path);
    ASSERT_TRUE(heldByAProcess(lock));
    const std::string text = store.text();

    Watch folder(store.dir, kNameEvents);
    std::vector<Who> waiters{kRoot};
    for (const Account& waiter : c.waiters) waiters.emplace_back(waiter);
    for (const Who& who : waiters)
        EXPECT_EQ(changeOf(who, 300ms, "SOFTWARE\\Waiter"), "33, after the wait") << nameOf(who);
    EXPECT_EQ(folder.seen(), "") << "what stands beside the store changed while another held its lock";
    EXPECT_TRUE(untouched(statusOf(lock), held)) << "the held lock was replaced or marked";
    EXPECT_EQ(statusOf(store.path).st_ino, storeHeld.st_ino);
    EXPECT_EQ(store.text(), text) << "the store was changed while another held its lock";

    if (holder.change) {
        const std::string answer = holder.change->collect().outcome();
        EXPECT_EQ(answer, c.holderAnswer) << "the holder's change";
        EXPECT_EQ(holdsKey(store, "SOFTWARE\\Holder's"), answer == "0");
    }
    holder = Holder{};
    EXPECT_EQ(changeOf(kRoot, 1s, "SOFTWARE\\After"), "0");
    EXPECT_TRUE(holdsKey(store, "SOFTWARE\\After")) << store.text();
}

// The owner's change, holding the lock as it places its store, and then
// `change` made to the store.
std::function<Holder(const TempStore&)> ownersLockOnce(std::function<void(const std::string& store)> change) {
    return [change](const TempStore& store) {
        Holder holder = changeStoppedAt(StoreMoment::placing, kOwnersChange, "SOFTWARE\\Holder's");
        change(store.path);
        return holder;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Held, StoreLockHeldByAnother,
    ::testing::Values(
        HeldCase{"RootsLockOfAStoreNoneButRootMayWrite",
                 [](const TempStore& store) {
                     owned(store.path, kNobody, kNobody, 0444);
                     Holder holder = changeStoppedAt(StoreMoment::placing, kRoot, "SOFTWARE\\Holder's");
                     const struct stat made = statusOf(store.path + ".lock");
                     EXPECT_EQ(made.st_uid, kNobody);
                     EXPECT_EQ(made.st_mode & 07777, 0600u);
                     return holder;
                 },
                 {},
                 "0"},
        HeldCase{"TheOwnersLockOnceTheStoreIsMade0644",
                 ownersLockOnce([](const std::string& path) { changeOrThrow(::chmod(path.c_str(), 0644), "chmod"); }),
                 {kOwnerAccount},
                 "0"},
        HeldCase{"TheOwnersLockOnceTheStoreIsGivenAnotherOfTheOwnersGroups",
                 ownersLockOnce([](const std::string& path) {
                     changeOrThrow(::chown(path.c_str(), static_cast<uid_t>(-1), kOwnersOtherGroup), "chgrp");
                 }),
                 {kOwnerAccount},
                 "0"},
        HeldCase{"TheOwnersLockOnceTheStoreIsGivenAGroupTheOwnerIsNotIn",
                 ownersLockOnce([](const std::string& path) {
                     changeOrThrow(::chown(path.c_str(), static_cast<uid_t>(-1), kForeignGroup), "chgrp");
                 }),
                 {},
                 "5"},
        HeldCase{"TheOwnersLockOnceTheStoreIsGivenToAnotherAccount",
                 ownersLockOnce([](const std::string& path) {
                     changeOrThrow(::chown(path.c_str(), kNobody, static_cast<gid_t>(-1)), "chown");
                 }),
                 {{"the new owner", kNobody, {kSharedGroup}}},
                 "5"},
        HeldCase{"TheOwnersLockInAStickyFolderOnceTheStoreIsGivenToAnotherAccount",
                 [](const TempStore& store) {
                     owned(store.dir, 0, 0, 01777);
                     Holder holder = changeStoppedAt(StoreMoment::placing, kOwnersChange, "SOFTWARE\\Holder's");
                     changeOrThrow(::chown(store.path.c_str(), kNobody, static_cast<gid_t>(-1)), "chown");
                     return holder;
                 },
                 {{"the new owner", kNobody, {kSharedGroup}}},
                 "5"},
        HeldCase{"TheOwnersLockOnceTheStoresAclMaskIsReadOnly",
                 [](const TempStore& store) {
                     setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter.uid, 6));
                     Holder holder = changeStoppedAt(StoreMoment::placing, kOwnersChange, "SOFTWARE\\Holder's");
                     setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter.uid, 4));
                     return holder;
                 },
                 {kOwnerAccount},
                 "0"},
        HeldCase{"TheOwnersLockOnceTheStoresAclIsRemoved",
                 [](const TempStore& store) {
                     setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter.uid, 6));
                     Holder holder = changeStoppedAt(StoreMoment::placing, kOwnersChange, "SOFTWARE\\Holder's");
                     changeOrThrow(::removexattr(store.path.c_str(), kAccessAcl), "removing the ACL");
                     return holder;
                 },
                 {kOwnerAccount},
                 "0"},
        HeldCase{"RootsLockOnceTheStoreIsGivenToAnotherAccount",
                 [](const TempStore& store) {
                     Holder holder = changeStoppedAt(StoreMoment::placing, kRoot, "SOFTWARE\\Holder's");
                     changeOrThrow(::chown(store.path.c_str(), kNobody, static_cast<gid_t>(-1)), "chown");
                     return holder;
                 },
                 {{"the new owner", kNobody, {kSharedGroup}}},
                 "0"},
        HeldCase{"AnEarlierVersionsLockOfTheOwnersHeldByAnotherProcess",
                 [](const TempStore& store) {
                     leaveFile(store.path + ".lock", kOwner, kSharedGroup, 0644);
                     Holder holder;
                     holder.file = std::make_unique<HeldLock>(store.path + ".lock");
                     return holder;
                 },
                 {kOwnerAccount},
                 ""},
        HeldCase{"AFileOfAnAccountTheSystemDoesNotKnow",
                 [](const TempStore& store) {
                     if (::getpwuid(kUnknown) != nullptr) throw std::runtime_error("the account database knows uid 54321");
                     leaveFile(store.path + ".lock", kUnknown, kUnknown, 0600);
                     Holder holder;
                     holder.file = std::make_unique<HeldLock>(store.path + ".lock");
                     return holder;
                 },
                 {kOwnerAccount},
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Accounts other than the store's owner and root never change the store,
// whatever its mode, its ACL or its folder grant them: a member of the
// store's group (0664), an account the store's ACL names with read and
// write, an account a group entry of the ACL lets write, any account where
// others may write (0666), and a member of the store's group in a sticky
// folder all may write, or in a sticky folder the member owns. The kernel
// would let each write the store and its folder; yet making a key, setting
// a value and deleting a key each answer 5 at once, and nothing is made
// beside the store (no lock, no temporary: no name made, removed or moved
// in the folder), and the store keeps its bytes, its inode and its status.
// What the mode lets them read they still read. While the owner's or root's
// change holds the lock, such an account's changes answer 5 just the same,
// and neither open nor mark the lock.
struct RefusedCase {
    const char* name;
    Account account;
    // Gives the owner's store (ownersStore) and its folder the case's access.
    std::function<void(const TempStore& store)> setUp;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class StoreChangeRefused : public ::testing::TestWithParam<RefusedCase> {};

// Every kind of change the registry makes, and two reads, each answer in
// turn.
std::string changesAndReads() {
    std::string said;
    said += "createKey " + std::to_string(createAndClose("SOFTWARE\\New"));
    const auto onKept = [](const std::function<long(RegistryApi&, RegKey)>& operation) {
        return onRoot([&](RegistryApi& registry, RegKey root) {
            RegKey key = nullptr;
            if (const long error = registry.openKey(root, "SOFTWARE\\Kept", kKeyRead, &key)) return error;
            const long result = operation(registry, key);
            registry.closeKey(key);
            return result;
        });
    };
    said += ", setText " +
            std::to_string(onKept([](RegistryApi& registry, RegKey key) { return registry.setText(key, "Name", "changed"); }));
    said += ", setNumber " +
            std::to_string(onKept([](RegistryApi& registry, RegKey key) { return registry.setNumber(key, "Count", 1); }));
    said += ", deleteKey " + std::to_string(onRoot([](RegistryApi& registry, RegKey root) {
                return registry.deleteKey(root, "SOFTWARE\\Kept");
            }));
    said += "; openKey " + std::to_string(openAndClose("SOFTWARE\\Kept"));
    std::vector<RegistryValue> values;
    said += ", readValues " +
            std::to_string(onKept([&](RegistryApi& registry, RegKey key) { return registry.readValues(key, &values); }));
    for (const RegistryValue& value : values) said += " " + value.name + "=" + value.text;
    return said;
}

const std::string kRefused =
    "createKey 5, setText 5, setNumber 5, deleteKey 5; openKey 0, readValues 0 Name=kept";

TEST_P(StoreChangeRefused, MakesNothingAndNeverTouchesTheLock) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const RefusedCase& c = GetParam();
    TempStore store;
    ownersStore(store);
    c.setUp(store);
    const auto refused = [&] {
        return inChild([&] {
            become(c.account);
            registryLockWait = 300ms;
            return changesAndReads();
        }, kGuard).outcome();
    };
    EXPECT_EQ(inChild([&] {
                  become(c.account);
                  FileDescriptorForTest file(::open(store.path.c_str(), O_WRONLY | O_CLOEXEC));
                  return std::string(file.fd >= 0 ? "may write the store" : "may not write the store") +
                         (::faccessat(AT_FDCWD, store.dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0
                              ? " and its folder"
                              : ", nor its folder");
              }, kGuard).outcome(),
              "may write the store and its folder");

    const std::vector<std::string> names = namesIn(store.dir);
    const struct stat before = statusOf(store.path);
    {
        Watch folder(store.dir, kNameEvents);
        EXPECT_EQ(refused(), kRefused);
        EXPECT_EQ(folder.seen(), "") << "a refused change made something beside the store";
    }
    EXPECT_EQ(namesIn(store.dir), names);
    EXPECT_TRUE(untouched(statusOf(store.path), before)) << "the store was replaced or its status changed";
    EXPECT_EQ(store.text(), kText);

    for (const Who& holding : {kOwnersChange, kRoot}) {
        SCOPED_TRACE("while " + nameOf(holding) + "'s change holds the lock");
        const std::string key = "SOFTWARE\\" + nameOf(holding) + "'s";
        Holder holder = changeStoppedAt(StoreMoment::placing, holding, key);
        const std::string lock = store.path + ".lock";
        const struct stat held = statusOf(lock);
        {
            Watch watch(lock, kFileEvents);
            EXPECT_EQ(refused(), kRefused);
            EXPECT_EQ(watch.seen(), "") << "a refused change opened or marked the lock";
        }
        EXPECT_TRUE(untouched(statusOf(lock), held));
        EXPECT_EQ(holder.change->collect().outcome(), "0");
        EXPECT_TRUE(holdsKey(store, key)) << store.text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, StoreChangeRefused,
    ::testing::Values(
        RefusedCase{"AMemberOfTheStoresGroup", kMember, [](const TempStore&) {}},
        RefusedCase{"AnAccountTheStoresAclNames", kNamedWriter,
                    [](const TempStore& store) {
                        setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter.uid, 6));
                        setAttribute(store.dir, kAccessAcl,
                                     aclValue({{kAclUserObj, 7, kAclNoId},
                                               {kAclUser, 7, kNamedWriter.uid},
                                               {kAclGroupObj, 7, kAclNoId},
                                               {kAclMask, 7, kAclNoId},
                                               {kAclOther, 5, kAclNoId}}));
                    }},
        RefusedCase{"AnAccountAGroupEntryOfTheAclLetsIn", kNobodyAccount,
                    [](const TempStore& store) {
                        setAttribute(store.path, kAccessAcl,
                                     aclValue({{kAclUserObj, 6, kAclNoId},
                                               {kAclGroupObj, 6, kAclNoId},
                                               {kAclGroup, 6, kNobody},
                                               {kAclMask, 6, kAclNoId},
                                               {kAclOther, 4, kAclNoId}}));
                        setAttribute(store.dir, kAccessAcl,
                                     aclValue({{kAclUserObj, 7, kAclNoId},
                                               {kAclGroupObj, 7, kAclNoId},
                                               {kAclGroup, 7, kNobody},
                                               {kAclMask, 7, kAclNoId},
                                               {kAclOther, 5, kAclNoId}}));
                    }},
        RefusedCase{"AnyAccountWhereOthersMayWrite", kNobodyAccount,
                    [](const TempStore& store) {
                        owned(store.path, kOwner, kSharedGroup, 0666);
                        owned(store.dir, 0, 0, 0777);
                    }},
        RefusedCase{"AMemberInAStickyFolder", kMember,
                    [](const TempStore& store) { owned(store.dir, 0, 0, 01777); }},
        RefusedCase{"AMemberInAStickyFolderTheMemberOwns", kMember,
                    [](const TempStore& store) { owned(store.dir, kMember.uid, kSharedGroup, 01775); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What an admin does to the store's access while the owner's change (or
// root's) runs is what the store has afterwards: chmod g-w, an ACL mask of
// r--, an ACL entry removed (as setfacl -x leaves the ACL), a chown to
// another account, a chgrp to another of the owner's groups or to one the
// owner is not in. The admin makes it once the new store is written and
// about to replace the store, on the store read; or just after the
// exchange, either on the store read (a chmod that found the store's file
// just before the exchange) or on the new store at the store's name. The
// store then has exactly the access the admin left on the file it changed,
// and its owner is never another account than the one the admin set. The
// owner's change cannot give a store to another account, nor to a group it
// is not in: where the admin did that to the store it read, it answers 5,
// and the store is the one read, with its bytes and the admin's access, and
// holds nothing of that change. Root's change carries everything and lands.
struct AdminCase {
    std::string name;
    bool acl;  // the store has an ACL naming kNamedWriter beside its mode 0664
    std::function<void(int fd)> change;
    bool ownerCannotCarry;  // a change of the owner's cannot give the new store what it sets
    StoreMoment moment;
    bool onTheStoreRead;  // else on the new store, at the store's name
    Who who;
};

void PrintTo(const AdminCase& c, std::ostream* out) { *out << c.name; }

class StoreAccessChangedByAnAdmin : public ::testing::TestWithParam<AdminCase> {};

// The access ACL of the open file `fd`, or "none".
std::string aclOfFile(int fd) {
    char value[1024];
    const ssize_t size = ::fgetxattr(fd, kAccessAcl, value, sizeof value);
    return size < 0 ? std::string("none") : std::string(value, static_cast<std::size_t>(size));
}

std::string aclAt(const std::string& path) {
    FileDescriptorForTest file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return aclOfFile(file.fd);
}

// A file's access in words: owner, group, mode, and whether it has an ACL
// (compared whole beside).
std::string accessOf(const struct stat& status) {
    std::ostringstream out;
    out << "owner " << status.st_uid << ", group " << status.st_gid << ", mode " << std::oct
        << (status.st_mode & 07777);
    return out.str();
}

TEST_P(StoreAccessChangedByAnAdmin, IsWhatTheStoreHasAfterwards) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const AdminCase& c = GetParam();
    TempStore store;
    ownersStore(store);
    if (c.acl) setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter.uid, 6));
    const struct stat original = statusOf(store.path);
    FileDescriptorForTest read(::open(store.path.c_str(), O_RDONLY | O_CLOEXEC));  // the store the change reads
    ASSERT_GE(read.fd, 0) << std::strerror(errno);

    const Who who = c.who;
    ChangeStoppedAt change(c.moment, [who] {
        if (who) become(*who);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Changed"));
    });
    ASSERT_TRUE(change.reached()) << "the change never came to its moment";
    FileDescriptorForTest now(c.onTheStoreRead ? -1 : ::open(store.path.c_str(), O_RDONLY | O_CLOEXEC));
    const int changed = c.onTheStoreRead ? read.fd : now.fd;
    ASSERT_GE(changed, 0);
    c.change(changed);
    struct stat set {};
    ASSERT_EQ(::fstat(changed, &set), 0);
    const std::string aclSet = aclOfFile(changed);

    const bool refused = who && c.ownerCannotCarry && c.onTheStoreRead;
    EXPECT_EQ(change.collect().outcome(), refused ? "5" : "0");
    const struct stat after = statusOf(store.path);
    EXPECT_EQ(accessOf(after), accessOf(set)) << "the store has another access than the admin left";
    EXPECT_EQ(aclAt(store.path), aclSet);
    EXPECT_EQ(holdsKey(store, "SOFTWARE\\Changed"), !refused) << store.text();
    if (refused) {
        EXPECT_EQ(after.st_ino, original.st_ino) << "the store read is not back in place";
        EXPECT_EQ(store.text(), kText);
    }
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<AdminCase> adminCases() {
    const auto setAcl = [](int fd, const std::string& acl) {
        changeOrThrow(::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0), "setting the ACL");
    };
    struct AccessChange {
        const char* name;
        bool acl;
        std::function<void(int fd)> change;
        bool ownerCannotCarry;
    };
    const std::vector<AccessChange> changes{
        {"ChmodGroupWriteOff", false,
         [](int fd) {
             struct stat status {};
             changeOrThrow(::fstat(fd, &status), "stat");
             changeOrThrow(::fchmod(fd, status.st_mode & 07757), "chmod");
         },
         false},
        {"AclMaskReadOnly", true, [setAcl](int fd) { setAcl(fd, storeAclNaming(kNamedWriter.uid, 4)); }, false},
        {"AclEntryRemoved", true,
         [setAcl](int fd) {
             setAcl(fd, aclValue({{kAclUserObj, 6, kAclNoId},
                                  {kAclGroupObj, 6, kAclNoId},
                                  {kAclMask, 6, kAclNoId},
                                  {kAclOther, 4, kAclNoId}}));
         },
         false},
        {"ChownToAnotherAccount", false,
         [](int fd) { changeOrThrow(::fchown(fd, kNobody, static_cast<gid_t>(-1)), "chown"); }, true},
        {"ChgrpToAnotherOfTheOwnersGroups", false,
         [](int fd) { changeOrThrow(::fchown(fd, static_cast<uid_t>(-1), kOwnersOtherGroup), "chgrp"); }, false},
        {"ChgrpToAGroupTheOwnerIsNotIn", false,
         [](int fd) { changeOrThrow(::fchown(fd, static_cast<uid_t>(-1), kForeignGroup), "chgrp"); }, true},
    };
    struct When {
        const char* name;
        StoreMoment moment;
        bool onTheStoreRead;
    };
    const When whens[] = {{"AsTheNewStoreIsAboutToReplaceIt", StoreMoment::replacing, true},
                          {"OnTheStoreReadJustAfterTheExchange", StoreMoment::placed, true},
                          {"OnTheNewStoreJustAfterTheExchange", StoreMoment::placed, false}};
    std::vector<AdminCase> cases;
    for (const Who& who : {kOwnersChange, kRoot})
        for (const When& when : whens)
            for (const AccessChange& change : changes)
                cases.push_back({std::string(change.name) + when.name + (who ? "OfTheOwnersChange" : "OfRootsChange"),
                                 change.acl, change.change, change.ownerCannotCarry, when.moment, when.onTheStoreRead,
                                 who});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, StoreAccessChangedByAnAdmin, ::testing::ValuesIn(adminCases()),
                         [](const auto& info) { return info.param.name; });

// In a sticky folder, what stands at the lock's name or at a name a change
// reserves beside the store and belongs to an account that may not change
// the store is never touched: that account may remove it at any moment, so
// that nothing a change put in its place, or removed, could be relied on.
// An empty file of nobody's (0666, or 0644), a link of nobody's, and a file
// of nobody's in a sticky folder nobody owns, at the lock's name, at the
// fresh lock's name ".store.reg.~dd-lock" (where a link of the owner's at the
// lock's name would be exchanged for a fresh lock through it), or at the new
// store's name ".store.reg.~dd-new": the owner's change and root's each wait
// for it, answer 33 once the bound has passed, and leave it unopened and
// unchanged, and the store and the folder as they were. registryLockSight
// names it, as kept by another, whose it is and where.
enum class Obstacle { emptyFile0666, emptyFile0644, link, fileInItsOwnersFolder };
enum class Reserved { lock, newLock, newStore };

std::string reservedPath(const TempStore& store, Reserved where) {
    switch (where) {
    case Reserved::lock: return store.path + ".lock";
    case Reserved::newLock: return store.dir + "/.store.reg.~dd-lock";
    case Reserved::newStore: return store.dir + "/.store.reg.~dd-new";
    }
    return {};
}

// Puts `what` of `owner`'s at `path`.
void put(Obstacle what, const std::string& path, uid_t owner) {
    if (what == Obstacle::link)
        leaveLink(path, owner);
    else
        leaveFile(path, owner, owner, what == Obstacle::emptyFile0666 ? 0666 : 0644);
}

struct KeptCase {
    std::string name;
    Obstacle what;
    Reserved where;
    Who who;
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class StoreLockKeptByAnother : public ::testing::TestWithParam<KeptCase> {};

TEST_P(StoreLockKeptByAnother, IsWaitedForAndNeverTouched) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const KeptCase& c = GetParam();
    TempStore store;
    ownersStore(store);
    owned(store.dir, c.what == Obstacle::fileInItsOwnersFolder ? kNobody : 0, 0, 01777);
    const std::string lock = store.path + ".lock", path = reservedPath(store, c.where);
    if (c.where == Reserved::newLock) leaveLink(lock, kOwner);
    put(c.what, path, kNobody);
    const struct stat left = statusOf(path);
    const std::optional<struct stat> link = c.where == Reserved::newLock ? std::optional(statusOf(lock)) : std::nullopt;
    const std::vector<std::string> names = namesIn(store.dir);
    const struct stat storeBefore = statusOf(store.path);

    {
        Watch watch(path, kFileEvents);
        EXPECT_EQ(changeOf(c.who, 250ms, "SOFTWARE\\Waiter"), "33, after the wait");
        EXPECT_EQ(watch.seen(), "") << "what another account may remove was opened or changed";
    }
    EXPECT_TRUE(untouched(statusOf(path), left));
    if (link) {
        EXPECT_TRUE(untouched(statusOf(lock), *link)) << "the link at the lock's name";
    }
    EXPECT_EQ(namesIn(store.dir), names);
    EXPECT_TRUE(untouched(statusOf(store.path), storeBefore));
    EXPECT_EQ(store.text(), kText);
    EXPECT_EQ(sightOf(c.who, store.path), std::string("keptByAnother ") +
                                              (c.what == Obstacle::link ? "link" : "emptyFile") + " of " +
                                              std::to_string(kNobody) + " at " + path);
}

std::vector<KeptCase> keptCases() {
    const std::pair<Obstacle, const char*> whats[] = {{Obstacle::emptyFile0666, "AnEmptyFile0666"},
                                                      {Obstacle::emptyFile0644, "AnEmptyFile0644"},
                                                      {Obstacle::link, "ALink"},
                                                      {Obstacle::fileInItsOwnersFolder, "AFileInAFolderItsOwnerOwns"}};
    const std::pair<Reserved, const char*> wheres[] = {{Reserved::lock, "AtTheLocksName"},
                                                       {Reserved::newLock, "AtTheFreshLocksName"},
                                                       {Reserved::newStore, "AtTheNewStoresName"}};
    std::vector<KeptCase> cases;
    for (const auto& [what, whatName] : whats)
        for (const auto& [where, whereName] : wheres)
            for (const Who& who : {kOwnersChange, kRoot})
                cases.push_back({std::string(whatName) + whereName + (who ? "ForTheOwner" : "ForRoot"), what, where, who});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(InAStickyFolder, StoreLockKeptByAnother, ::testing::ValuesIn(keptCases()),
                         [](const auto& info) { return info.param.name; });

// Nothing else in a sticky folder keeps the owner or root out: what the
// owner's change or root's left at the lock's name, at the fresh lock's
// name (with a link of the owner's at the lock's name), or at the new
// store's name (an empty file 0666 or 0644, or a link; at the fresh lock's
// name, where a change that does not hold the lock removes nothing else,
// an empty file) is taken or cleared by a change of the same account, and
// root's change clears what the owner's left: the change lands, and the
// folder holds the store alone afterwards.
struct LeftCase {
    std::string name;
    Obstacle what;
    Reserved where;
    uid_t leftBy;
    Who who;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

class StoreLockLeftInAStickyFolder : public ::testing::TestWithParam<LeftCase> {};

TEST_P(StoreLockLeftInAStickyFolder, IsClearedByTheOwnerOrRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const LeftCase& c = GetParam();
    TempStore store;
    ownersStore(store);
    owned(store.dir, 0, 0, 01777);
    const std::string lock = store.path + ".lock", path = reservedPath(store, c.where);
    if (c.where == Reserved::newLock) leaveLink(lock, kOwner);
    put(c.what, path, c.leftBy);
    EXPECT_EQ(changeOf(c.who, 1s, "SOFTWARE\\Landed"), "0");
    EXPECT_TRUE(holdsKey(store, "SOFTWARE\\Landed")) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<LeftCase> leftCases() {
    struct Placed {
        Obstacle what;
        Reserved where;
        const char* name;
    };
    const Placed placings[] = {{Obstacle::emptyFile0666, Reserved::lock, "AnEmptyFile0666AtTheLocksName"},
                               {Obstacle::emptyFile0644, Reserved::lock, "AnEmptyFile0644AtTheLocksName"},
                               {Obstacle::link, Reserved::lock, "ALinkAtTheLocksName"},
                               {Obstacle::emptyFile0666, Reserved::newLock, "AnEmptyFile0666AtTheFreshLocksName"},
                               {Obstacle::emptyFile0644, Reserved::newLock, "AnEmptyFile0644AtTheFreshLocksName"},
                               {Obstacle::emptyFile0666, Reserved::newStore, "AnEmptyFile0666AtTheNewStoresName"},
                               {Obstacle::emptyFile0644, Reserved::newStore, "AnEmptyFile0644AtTheNewStoresName"},
                               {Obstacle::link, Reserved::newStore, "ALinkAtTheNewStoresName"}};
    struct Whose {
        uid_t leftBy;
        Who who;
        const char* name;
    };
    const Whose whose[] = {{kOwner, kOwnersChange, "OfTheOwnersForTheOwner"},
                           {0, kRoot, "OfRootsForRoot"},
                           {kOwner, kRoot, "OfTheOwnersForRoot"}};
    std::vector<LeftCase> cases;
    for (const Placed& placed : placings)
        for (const Whose& w : whose)
            cases.push_back({std::string(placed.name) + w.name, placed.what, placed.where, w.leftBy, w.who});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Leftovers, StoreLockLeftInAStickyFolder, ::testing::ValuesIn(leftCases()),
                         [](const auto& info) { return info.param.name; });

// A file of more than one name at the lock's name (here an empty 0600 file
// of the owner's, as a lock looks but for its second name) is no lock: a
// change that held it would hold it for every other name as well. The
// owner's change and root's never open it, nor mark it (its other name's
// times stay), nor remove it: each answers 33 once the bound has passed,
// and registryLockSight names it as a file of more than one name that no
// change touches.
TEST(StoreLockHardLink, IsNeverOpenedNorMarked) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    for (const Who& who : {kOwnersChange, kRoot}) {
        SCOPED_TRACE(nameOf(who) + "'s change");
        TempStore store;
        ownersStore(store);
        const std::string lock = store.path + ".lock", other = store.dir + "/another name";
        leaveFile(other, kOwner, kSharedGroup, 0600);
        ASSERT_EQ(::link(other.c_str(), lock.c_str()), 0) << std::strerror(errno);
        const struct stat left = statusOf(other);
        {
            Watch watch(other, kFileEvents);
            EXPECT_EQ(changeOf(who, 250ms, "SOFTWARE\\Waiter"), "33, after the wait");
            EXPECT_EQ(watch.seen(), "") << "the file of two names was opened or marked";
        }
        const struct stat after = statusOf(other);
        EXPECT_TRUE(untouched(after, left));
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(statusOf(lock).st_ino, left.st_ino);
        EXPECT_EQ(store.text(), kText);
        EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{"another name", "store.reg", "store.reg.lock"}));
        EXPECT_EQ(sightOf(who, store.path), "neverTouched linked of " + std::to_string(kOwner) + " at " + lock);
    }
}

// In a sticky folder all may write that passes on the store's group (03777
// of kSharedGroup's, owned by a member), the store's owner, here in no group
// but its own, still changes its store: a new store made there takes the
// store's group. An outsider (nobody, whom the account database puts in no
// group of the store's) makes an empty file at the lock's name, which
// carries the store's group too. That group proves nothing: the outsider
// may remove the file at any moment, so no change holds or replaces it.
const Account kOwnerInNoOtherGroup{"owner", kOwner, {}};

class StoreLockInAStickyGroupFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
        if (!nobodyIsAKnownOutsider()) GTEST_SKIP() << "the account database does not know nobody as an outsider";
        store.write(kText);
        owned(store.path, kOwner, kSharedGroup, 0664);
        owned(store.dir, kMember.uid, kSharedGroup, 03777);
    }

    // The outsider's empty file of mode `mode` at the lock's name, as the
    // folder made it: its status.
    struct stat outsidersFile(mode_t mode) {
        const Child made = inChild([&] {
            become(kNobodyAccount);
            FileDescriptorForTest file(::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (file.fd < 0 || ::fchmod(file.fd, mode) != 0) return std::string("cannot: ") + std::strerror(errno);
            return std::string("made");
        }, kGuard);
        EXPECT_EQ(made.outcome(), "made");
        const struct stat status = statusOf(lock);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kSharedGroup) << "the folder did not pass on its group";
        return status;
    }

    TempStore store;
    const std::string lock = store.path + ".lock";
};

// While the outsider holds its file and touches it every 50 ms, the changes
// of root and of the store's owner each answer 33 once one bound has passed:
// only a lock that passes from one change to the next, which the waiter has
// open, starts the bound again. A member's change is refused at once. The
// file stays, and so does the store.
TEST_F(StoreLockInAStickyGroupFolder, AnOutsidersHeldFileKeepsNoChangeWaitingPastItsBound) {
    const auto outsider = beside([&] {
        become(kNobodyAccount);
        FileDescriptorForTest file(::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660));
        if (file.fd < 0 || ::fchmod(file.fd, 0660) != 0 || ::flock(file.fd, LOCK_EX) != 0)
            return std::string("cannot: ") + std::strerror(errno);
        int touches = 0;
        for (const auto end = std::chrono::steady_clock::now() + 2500ms; std::chrono::steady_clock::now() < end;
             ++touches) {
            (void)::futimens(file.fd, nullptr);
            std::this_thread::sleep_for(50ms);
        }
        return touches >= 25 ? std::string("touched it every 50 ms") : std::to_string(touches) + " touches";
    });
    bool held = false;
    for (int tries = 0; tries < 500 && !held; ++tries, std::this_thread::sleep_for(10ms)) held = heldByAProcess(lock);
    ASSERT_TRUE(held) << "the outsider never held its file";
    const struct stat put = statusOf(lock);
    EXPECT_EQ(put.st_gid, kSharedGroup);

    constexpr auto bound = 500ms;
    std::vector<std::pair<std::string, std::unique_ptr<RunningChild>>> changes;
    for (const Who& who : {kRoot, Who{kOwnerInNoOtherGroup}, Who{kMember}})
        changes.emplace_back(nameOf(who), beside([who, bound] {
                                 if (who) become(*who);
                                 registryLockWait = bound;
                                 const auto start = std::chrono::steady_clock::now();
                                 const long result = createAndClose("SOFTWARE\\Waiter");
                                 const auto took = std::chrono::steady_clock::now() - start;
                                 return std::to_string(result) + (took < bound       ? ", within the bound"
                                                                  : took < 3 * bound ? ", within three bounds"
                                                                                     : ", later");
                             }));
    const std::string expected[] = {"33, within three bounds", "33, within three bounds", "5, within the bound"};
    for (std::size_t at = 0; at < changes.size(); ++at)
        EXPECT_EQ(changes[at].second->collect().outcome(), expected[at]) << changes[at].first;
    EXPECT_EQ(outsider->collect().outcome(), "touched it every 50 ms");
    EXPECT_EQ(statusOf(lock).st_ino, put.st_ino);
    EXPECT_EQ(store.text(), kText);
}

// The outsider's file that no process holds is left alone, unopened, by
// root's change and by the owner's: each answers 33 once the bound has
// passed. Once the outsider has removed it, as it may at any moment, the
// change lands, holding (while it is inside) a fresh lock of the store's
// owner's, 0600, which the outsider may not remove; the store keeps its
// owner and group.
TEST_F(StoreLockInAStickyGroupFolder, AnOutsidersFileIsLeftAloneUntilTheOutsiderRemovesIt) {
    for (const Who& who : {kRoot, Who{kOwnerInNoOtherGroup}}) {
        SCOPED_TRACE(nameOf(who) + "'s change");
        const struct stat left = outsidersFile(0666);
        {
            Watch watch(lock, kFileEvents);
            EXPECT_EQ(changeOf(who, 300ms, "SOFTWARE\\Waiter"), "33, after the wait");
            EXPECT_EQ(watch.seen(), "") << "the outsider's file was opened or changed";
        }
        EXPECT_TRUE(untouched(statusOf(lock), left));
        EXPECT_EQ(store.text(), kText);
        EXPECT_EQ(sightOf(who, store.path), "keptByAnother emptyFile of " + std::to_string(kNobody) + " at " + lock);

        const auto removedByTheOutsider = [&] {
            return inChild([&] {
                become(kNobodyAccount);
                return ::unlink(lock.c_str()) == 0 ? std::string("removed")
                                                   : std::string("refused: ") + std::strerror(errno);
            }, kGuard).outcome();
        };
        EXPECT_EQ(removedByTheOutsider(), "removed");
        Holder holder = changeStoppedAt(StoreMoment::placing, who, "SOFTWARE\\Landed");
        const struct stat inside = statusOf(lock);
        EXPECT_EQ(inside.st_uid, kOwner);
        EXPECT_EQ(inside.st_mode & 07777, 0600u);
        EXPECT_EQ(removedByTheOutsider(), "refused: Operation not permitted") << "the lock a change holds";
        EXPECT_EQ(holder.change->collect().outcome(), "0");
        EXPECT_TRUE(holdsKey(store, "SOFTWARE\\Landed")) << store.text();
        const struct stat now = statusOf(store.path);
        EXPECT_EQ(now.st_uid, kOwner);
        EXPECT_EQ(now.st_gid, kSharedGroup);
        EXPECT_FALSE(exists(lock));
        store.write(kText);
        owned(store.path, kOwner, kSharedGroup, 0664);
    }
}

// An empty file that no process holds, of an account that may not change
// the store or that the account database does not know, is never the lock a
// change holds, though its group, mode and ACL let the store's owner open
// it: the change that takes it holds, while it is inside, a fresh lock of
// the store's owner's at the lock's name, root's as the owner's.
struct NonWriterCase {
    const char* name;
    uid_t owner;
    bool known;  // to the account database
};

void PrintTo(const NonWriterCase& c, std::ostream* out) { *out << c.name; }

class StoreLockOfANonWriter : public ::testing::TestWithParam<NonWriterCase> {};

TEST_P(StoreLockOfANonWriter, IsNeverTheLockAChangeHolds) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const NonWriterCase& c = GetParam();
    if (c.known ? !nobodyIsAKnownOutsider() : ::getpwuid(c.owner) != nullptr)
        GTEST_SKIP() << "the account database does not say what the case needs of uid " << c.owner;
    TempStore store;
    ownersStore(store);
    const std::string lock = store.path + ".lock";
    for (const Who& who : {kRoot, kOwnersChange}) {
        SCOPED_TRACE(nameOf(who) + "'s change");
        leaveFile(lock, c.owner, kSharedGroup, 0660);
        setAttribute(lock, kAccessAcl,
                     aclValue({{kAclUserObj, 6, kAclNoId},
                               {kAclUser, 6, kOwner},
                               {kAclGroupObj, 6, kAclNoId},
                               {kAclMask, 6, kAclNoId},
                               {kAclOther, 0, kAclNoId}}));
        const struct stat left = statusOf(lock);
        const Child child = inChild([&] {
            if (who) become(*who);
            registryLockWait = 1s;
            struct stat inside {};
            bool came = false;
            StoreHook hook([&](StoreMoment moment) {
                if (moment != StoreMoment::placing || came) return;
                came = ::lstat(lock.c_str(), &inside) == 0;
            });
            const long result = createAndClose("SOFTWARE\\" + nameOf(who) + "'s");
            if (!came) return std::to_string(result) + ", never inside";
            if (inside.st_ino == left.st_ino) return std::to_string(result) + ", holding that file";
            return std::to_string(result) + ", holding a fresh lock of " + std::to_string(inside.st_uid);
        }, kGuard);
        EXPECT_EQ(child.outcome(), "0, holding a fresh lock of " + std::to_string(kOwner));
    }
}

INSTANTIATE_TEST_SUITE_P(NonWriters, StoreLockOfANonWriter,
                         ::testing::Values(NonWriterCase{"AnAccountTheSystemDoesNotKnow", kUnknown, false},
                                           NonWriterCase{"AKnownOutsider", kNobody, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where there is no store yet, another account's empty 0600 file at the
// lock's name that no process holds is no lock of the store's: root's
// change takes it, holds a fresh lock of its own in its place while it is
// inside, and makes the store. An account that may not open the file waits
// for it and answers 33 once the bound has passed, and leaves it.
TEST(StoreLockOfANonWriterNoStoreYet, RootHoldsAFreshLockAndOthersWait) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "root changes the store" : "an account that may not open the file changes it");
        TempStore store;
        ASSERT_EQ(::chmod(store.dir.c_str(), 0777), 0);
        const std::string lock = store.path + ".lock";
        leaveFile(lock, kNobody, kNobody, 0600);
        const struct stat left = statusOf(lock);
        if (asRoot) {
            struct stat inside {};
            {
                const auto saved = registryLockWait;
                registryLockWait = 1s;
                StoreHook hook([&](StoreMoment moment) {
                    if (moment == StoreMoment::placing) {
                        EXPECT_EQ(::lstat(lock.c_str(), &inside), 0);
                    }
                });
                EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
                registryLockWait = saved;
            }
            EXPECT_NE(inside.st_ino, left.st_ino) << "root held the other account's file as the lock";
            EXPECT_EQ(inside.st_uid, 0u);
            EXPECT_TRUE(holdsKey(store, "SOFTWARE\\Root's"));
        } else {
            EXPECT_EQ(changeOf(kMember, 300ms, "SOFTWARE\\Member's"), "33, after the wait");
            EXPECT_EQ(statusOf(lock).st_ino, left.st_ino);
            EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg.lock"});
        }
    }
}

// A change killed while it held the lock leaves the lock as changes make
// it: the store's owner's, 0600, without the ACL that the folder's default
// (naming nobody's group) gives what is made there. The next change, root's
// or the owner's, takes that very file as the lock (no fresh one), clears
// the new store the killed change left at its reserved name, lands, and
// removes the lock.
TEST(StoreLockLeftByAKilledChange, IsTakenAsItIsByRootAndTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    ownersStore(store);
    setAttribute(store.dir, kDefaultAcl,
                 aclValue({{kAclUserObj, 7, kAclNoId},
                           {kAclGroupObj, 7, kAclNoId},
                           {kAclGroup, 7, kNobody},
                           {kAclMask, 7, kAclNoId},
                           {kAclOther, 5, kAclNoId}}));
    const std::string lock = store.path + ".lock";
    for (const Who& killed : {kOwnersChange, kRoot})
        for (const Who& next : {kRoot, kOwnersChange}) {
            SCOPED_TRACE(nameOf(killed) + "'s change killed, " + nameOf(next) + "'s next");
            {
                Holder holder = changeStoppedAt(StoreMoment::placing, killed, "SOFTWARE\\Killed");
                const struct stat made = statusOf(lock);
                EXPECT_EQ(made.st_uid, kOwner);
                EXPECT_EQ(made.st_mode & 07777, 0600u);
                EXPECT_EQ(attributeOf(lock, kAccessAcl), std::string("error: ") + std::strerror(ENODATA));
            }  // killed (SIGKILL), the lock left as it made it
            ASSERT_FALSE(heldByAProcess(lock));
            const struct stat left = statusOf(lock);
            const Child child = inChild([&] {
                if (next) become(*next);
                registryLockWait = 1s;
                struct stat inside {};
                StoreHook hook([&](StoreMoment moment) {
                    if (moment == StoreMoment::placing) (void)::lstat(lock.c_str(), &inside);
                });
                const long result = createAndClose("SOFTWARE\\Next");
                return std::to_string(result) + (inside.st_ino == left.st_ino ? ", holding the lock left" : ", another");
            }, kGuard);
            EXPECT_EQ(child.outcome(), "0, holding the lock left");
            EXPECT_TRUE(holdsKey(store, "SOFTWARE\\Next"));
            EXPECT_FALSE(holdsKey(store, "SOFTWARE\\Killed"));
            EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
            ASSERT_EQ(onRoot([](RegistryApi& registry, RegKey root) { return registry.deleteKey(root, "SOFTWARE\\Next"); }),
                      kErrorSuccess);
        }
}

// Holds the lock at `lock` as a chain of changes that hand it on would:
// each holder (an open file of its own, as each change's is) takes it, marks
// it, holds it for `each` and lets it go to the next, which was waiting for
// it; the place of the next (the claim on the file's first byte) stays the
// chain's all the while, so that no other change becomes next. It puts its
// lock (the store's owner's, 0600) at the lock's name first, in place of
// what stands there, and, after `length`, lets it go and leaves it there.
class HandingOn {
public:
    HandingOn(const std::string& lock, std::chrono::milliseconds each, std::chrono::milliseconds length)
        : child_(beside([lock, each, length] { return run(lock, each, length); })) {
        for (int tries = 0; tries < 2000 && !aWaiterIsNext(lock); ++tries) std::this_thread::sleep_for(1ms);
        if (!heldByAProcess(lock) || !aWaiterIsNext(lock)) throw std::runtime_error("the chain never held the lock");
    }
    // Whether it handed the lock on, or how it failed.
    std::string collect() { return child_->collect().outcome(); }

private:
    static std::string run(const std::string& lock, std::chrono::milliseconds each, std::chrono::milliseconds length) {
        const std::string made = lock + ".chain";
        leaveFile(made, kOwner, kOwner, 0600);
        const int place = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
        struct flock first {};
        first.l_type = F_WRLCK;
        first.l_whence = SEEK_SET;
        first.l_len = 1;
        int holding = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
        if (place < 0 || holding < 0 || ::fcntl(place, F_OFD_SETLK, &first) != 0 || ::flock(holding, LOCK_EX) != 0 ||
            ::rename(made.c_str(), lock.c_str()) != 0)
            return std::string("cannot: ") + std::strerror(errno);
        int handedOn = 0;
        for (const auto end = std::chrono::steady_clock::now() + length; std::chrono::steady_clock::now() < end;
             ++handedOn) {
            std::this_thread::sleep_for(each);
            const int next = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
            ::close(holding);
            if (next < 0 || ::flock(next, LOCK_EX) != 0 || ::futimens(next, nullptr) != 0)
                return std::string("cannot hand on: ") + std::strerror(errno);
            holding = next;
        }
        ::close(holding);
        ::close(place);
        return handedOn >= 2 ? std::string("handed it on") : "handed it on " + std::to_string(handedOn) + " times";
    }

    std::unique_ptr<RunningChild> child_;
};

// The wait. A change that once saw at the lock's name a file it may not open
// (nobody's, 0600) gives it no weight once the name names another file: the
// owner's change (bound 500 ms), started before the chain puts its lock in
// place of that file, waits while the lock passes from holder to holder
// every 150 ms for 1.5 s (three bounds), its bound starting again each time,
// and lands once the lock is let go.
TEST(StoreLockWait, AFileItMayNotOpenSeenOnceShortensNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    ownersStore(store);
    const std::string lock = store.path + ".lock";
    leaveFile(lock, kNobody, kNobody, 0600);
    const auto waiter = beside([] {
        become(kOwnerAccount);
        registryLockWait = 500ms;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\Waiter");
        return std::to_string(result) +
               (std::chrono::steady_clock::now() - start >= 1500ms ? ", after three bounds" : ", sooner");
    });
    std::this_thread::sleep_for(100ms);
    HandingOn chain(lock, 150ms, 1500ms);
    EXPECT_EQ(chain.collect(), "handed it on");
    EXPECT_EQ(waiter->collect().outcome(), "0, after three bounds") << "the waiter";
    EXPECT_TRUE(holdsKey(store, "SOFTWARE\\Waiter"));
}

// However often the lock passes from one change to the next, a change waits
// no more than kLockWaitsInAll times its bound in all: with a bound of
// 300 ms, while the lock is handed on every 100 ms for 4 s (so the bound
// starts again forty times over), the owner's change answers 33 once
// 1.8 s have passed, and well before the chain lets the lock go.
TEST(StoreLockWait, NoChainOfHoldersKeepsAChangeWaitingPastSixBounds) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    static_assert(kLockWaitsInAll == 6);
    TempStore store;
    ownersStore(store);
    const std::string lock = store.path + ".lock";
    HandingOn chain(lock, 100ms, 4000ms);
    const Child waiter = inChild([] {
        become(kOwnerAccount);
        registryLockWait = 300ms;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\Waiter");
        const auto took = std::chrono::steady_clock::now() - start;
        return std::to_string(result) + (took < 1800ms   ? ", before six bounds"
                                         : took < 3600ms ? ", after six bounds"
                                                         : ", after twelve bounds");
    }, kGuard);
    EXPECT_EQ(waiter.outcome(), "33, after six bounds");
    EXPECT_EQ(store.text(), kText);
}

// ddhost's words for a change that waited for the lock in vain
// (systemErrorText(33)), by what keeps a change out as the account that
// reads them finds it, for every setup that keeps the owner's change or
// root's out (the change is made first, with a short bound, and answers
// 33): what stands where, why no change took or cleared it, and what
// clears it; whose it is, and no "root or root" where it is root's. Where a
// link stands at the lock's name, what keeps it out at the fresh lock's name
// ".~dd-lock" is named, not the link. The path is quoted for a shell: here
// it holds a quote and a "$", and the command shown removes exactly that
// file.
struct Names {
    std::string lock, newLock, newStore;
};

struct WordsCase {
    const char* name;
    bool sticky;  // the store's folder is root's 01777, else the owner's 0755
    // Puts what keeps a change out; what it returns lives as long as the
    // case. Nothing there where none.
    std::function<std::shared_ptr<void>(const Names& names)> put;
    Who reader;
    Reserved named;  // the name the words name
    bool withoutExchange = false;
    // The words: $P for the path named, $Q for it quoted for a shell.
    std::string words;
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }

class StoreLockWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(StoreLockWords, SayWhatKeepsTheChangeOutAndWhatClearsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const passwd* nobody = ::getpwuid(kNobody);
    if (nobody == nullptr || std::string(nobody->pw_name) != "nobody") GTEST_SKIP() << "no account nobody";
    if (::getpwuid(kOwner) != nullptr) GTEST_SKIP() << "the account database names uid " << kOwner;
    const WordsCase& c = GetParam();
    TempStore store;
    if (c.sticky)
        owned(store.dir, 0, 0, 01777);
    else
        owned(store.dir, kOwner, kOwner, 0755);
    const std::string path = store.dir + "/it's a $HOME store.reg";
    const Names names{path + ".lock", store.dir + "/.it's a $HOME store.reg.~dd-lock",
                      store.dir + "/.it's a $HOME store.reg.~dd-new"};
    ::setenv(kRegistryFileVariable, path.c_str(), 1);
    std::ofstream(path) << kText;
    owned(path, kOwner, kOwner, 0644);
    for (const char* decoy : {"it", "s a $HOME store.reg.lock", "it's", ".it's a $HOME store.reg.~dd-lock.lock"})
        std::ofstream(store.dir + "/" + decoy).close();
    const std::shared_ptr<void> kept = c.put ? c.put(names) : nullptr;

    const Child child = inChild([&] {
        if (c.reader) become(*c.reader);
        std::string said;
        if (c.put) {
            std::optional<WithoutExchange> withoutExchange;
            if (c.withoutExchange) withoutExchange.emplace();
            registryLockWait = 200ms;
            said = std::to_string(createAndClose("SOFTWARE\\Kept out")) + "; ";
        }
        registryLockWait = 2s;
        return said + systemErrorText(kErrorLockViolation);
    }, kGuard);
    const std::string named = c.named == Reserved::lock      ? names.lock
                              : c.named == Reserved::newLock ? names.newLock
                                                             : names.newStore;
    std::string quoted = "'";
    for (const char ch : named) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    quoted += "'";
    std::string words = (c.put ? "33; " : "") + c.words;
    for (const auto& [name, value] : {std::pair{std::string("$P"), named}, std::pair{std::string("$Q"), quoted}})
        for (std::size_t at = words.find(name); at != std::string::npos; at = words.find(name, at + value.size()))
            words.replace(at, name.size(), value);
    EXPECT_EQ(child.outcome(), words);
    EXPECT_EQ(child.output.find("root or root"), std::string::npos);

    const std::size_t command = child.output.find("(rm ");
    if (command == std::string::npos || !c.put) return;
    const std::size_t end = child.output.find(')', command);
    ASSERT_NE(end, std::string::npos);
    std::vector<std::string> expected = namesIn(store.dir);
    expected.erase(std::find(expected.begin(), expected.end(), named.substr(store.dir.size() + 1)));
    const std::string rm = child.output.substr(command + 1, end - command - 1);
    const Child shell = inChild([&] {
        ::execl("/bin/sh", "sh", "-c", rm.c_str(), static_cast<char*>(nullptr));
        return std::string("cannot run /bin/sh: ") + std::strerror(errno);
    }, kGuard);
    EXPECT_TRUE(shell.exitedCleanly()) << rm << ": " << shell.ending();
    EXPECT_EQ(namesIn(store.dir), expected) << rm;
}

const std::string kIsLock = "the change was not made: $P, the registry store's lock, is ";
const std::string kIsReserved = "the change was not made: $P, a name the registry store reserves beside it, is ";
const std::string kRootMayRemove = "root may remove it (rm $Q)";
const std::string kNobodyMayRemove = kRootMayRemove + ", and so may nobody where the folder lets it";
const std::string kOwnersMayRemove = kRootMayRemove + ", and so may uid 65531 where the folder lets it";
const std::string kHeldBy =
    "which a process holds: a change of the store held it for longer than 2 s, or changes held it in turn for "
    "12 s, or a change hangs or was stopped, or another program (an earlier version's change, say) holds the "
    "file; once it lets go, changes go on";
const std::string kKeptBy = "in a folder with the sticky bit, where nobody may remove it at any moment, so no change ";
const std::string kUnremovable =
    "in a folder with the sticky bit, which keeps this account from removing it: root's next change removes it "
    "where no process holds it; once no change of the store is running, ";

// Puts `what` at the fresh lock's name, and a link of the owner's at the
// lock's name.
std::function<std::shared_ptr<void>(const Names&)> besideALink(std::function<void(const std::string&)> what) {
    return [what](const Names& names) {
        leaveLink(names.lock, kOwner);
        what(names.newLock);
        return std::shared_ptr<void>();
    };
}

std::shared_ptr<void> heldFile(const std::string& path, uid_t owner, mode_t mode) {
    leaveFile(path, owner, owner, mode);
    return std::make_shared<HeldLock>(path);
}

INSTANTIATE_TEST_SUITE_P(
    Sights, StoreLockWords,
    ::testing::Values(
        WordsCase{"ALockAProcessHolds", false,
                  [](const Names& names) { return heldFile(names.lock, kOwner, 0600); }, kRoot, Reserved::lock,
                  false, kIsLock + "an empty file of uid 65531's, as changes make the lock, " + kHeldBy},
        WordsCase{"AnEarlierVersionsLockOfTheOwnersAnotherProcessHolds", false,
                  [](const Names& names) { return heldFile(names.lock, kOwner, 0644); }, kOwnersChange,
                  Reserved::lock, false,
                  kIsLock + "an empty file of uid 65531's, not as changes make the lock (its owner or mode), " +
                      kHeldBy},
        WordsCase{"AnotherAccountsFileTheOwnerMayNotOpen", false,
                  [](const Names& names) {
                      leaveFile(names.lock, kNobody, kNobody, 0600);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::lock, false,
                  kIsLock + "an empty file of nobody's, not as changes make the lock (its owner or mode), which this "
                            "account may not open, so it cannot tell whether a process holds it (an earlier "
                            "version's lock, say): root's next change takes it where no process holds it; once no "
                            "change of the store is running, " + kNobodyMayRemove},
        WordsCase{"RootsFileTheOwnerMayNotOpen", false,
                  [](const Names& names) {
                      leaveFile(names.lock, 0, 0, 0600);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::lock, false,
                  kIsLock + "an empty file of root's, not as changes make the lock (its owner or mode), which this "
                            "account may not open, so it cannot tell whether a process holds it (an earlier "
                            "version's lock, say): root's next change takes it where no process holds it; once no "
                            "change of the store is running, " + kRootMayRemove},
        WordsCase{"AnotherAccountsFileInAStickyFolder", true,
                  [](const Names& names) {
                      leaveFile(names.lock, kNobody, kNobody, 0666);
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::lock, false,
                  kIsLock + "an empty file of nobody's, not as changes make the lock (its owner or mode), " + kKeptBy +
                      "replaces or removes it: " + kNobodyMayRemove},
        WordsCase{"AnotherAccountsLinkInAStickyFolder", true,
                  [](const Names& names) {
                      leaveLink(names.lock, kNobody);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::lock, false,
                  kIsLock + "a symbolic link of nobody's, " + kKeptBy + "replaces or removes it: " + kNobodyMayRemove},
        WordsCase{"AnotherAccountsFileAtTheFreshLocksNameInAStickyFolder", true,
                  besideALink([](const std::string& path) { leaveFile(path, kNobody, kNobody, 0644); }),
                  kOwnersChange, Reserved::newLock, false,
                  kIsReserved + "an empty file of nobody's, " + kKeptBy + "removes it: " + kNobodyMayRemove},
        WordsCase{"AnotherAccountsFolderInAStickyFolder", true,
                  [](const Names& names) {
                      std::filesystem::create_directory(names.lock);
                      owned(names.lock, kNobody, kNobody, 0755);
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::lock, false,
                  kIsLock + "a folder of nobody's, " + kKeptBy +
                      "replaces or removes it: root may move it elsewhere, and so may nobody where the folder lets "
                      "it"},
        WordsCase{"RootsFileAtTheNewStoresNameInAStickyFolder", true,
                  [](const Names& names) {
                      leaveFile(names.newStore, 0, 0, 0644);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::newStore, false,
                  kIsReserved + "an empty file of root's, " + kUnremovable + kRootMayRemove},
        WordsCase{"RootsFileAtTheFreshLocksNameBesideTheOwnersLinkInAStickyFolder", true,
                  besideALink([](const std::string& path) { leaveFile(path, 0, 0, 0644); }), kOwnersChange,
                  Reserved::newLock, false, kIsReserved + "an empty file of root's, " + kUnremovable + kRootMayRemove},
        WordsCase{"AnotherAccountsLinkAtTheNewStoresNameInAStickyFolder", true,
                  [](const Names& names) {
                      leaveLink(names.newStore, kNobody);
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::newStore, false,
                  kIsReserved + "a symbolic link of nobody's, " + kKeptBy + "removes it: " + kNobodyMayRemove},
        WordsCase{"AFileThatHoldsData", false,
                  [](const Names& names) {
                      std::ofstream(names.lock) << "REGEDIT4\n";
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::lock, false,
                  kIsLock + "a file of root's that holds data, which no change removes or replaces: if it is no "
                            "lock, move it elsewhere"},
        WordsCase{"AFolder", false,
                  [](const Names& names) {
                      std::filesystem::create_directory(names.lock);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::lock, false,
                  kIsLock + "a folder of root's, which no change removes or replaces: if it is no lock, move it "
                            "elsewhere"},
        WordsCase{"AFileOfTwoNames", false,
                  [](const Names& names) {
                      leaveFile(names.lock, kOwner, kOwner, 0600);
                      changeOrThrow(::link(names.lock.c_str(), (names.lock + " too").c_str()), "link");
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::lock, false,
                  kIsLock + "a file of uid 65531's with more than one name, which no change removes or replaces: "
                            "if it is no lock, move it elsewhere"},
        WordsCase{"ALinkWhereTheFileSystemCannotExchange", false,
                  [](const Names& names) {
                      leaveLink(names.lock, kOwner);
                      return std::shared_ptr<void>();
                  },
                  kRoot, Reserved::lock, true,
                  kIsLock + "a symbolic link of uid 65531's, which this account cannot replace in one step (the "
                            "file system cannot exchange names, or the folder keeps this account from replacing "
                            "it): " + kOwnersMayRemove},
        WordsCase{"AFolderAtTheFreshLocksNameBesideALink", false,
                  besideALink([](const std::string& path) { std::filesystem::create_directory(path); }), kRoot,
                  Reserved::newLock, false, kIsReserved + "a folder of root's, which no change removes: move it elsewhere"},
        WordsCase{"AFileThatHoldsDataAtTheFreshLocksNameBesideALink", false,
                  besideALink([](const std::string& path) { std::ofstream(path) << "data"; }), kOwnersChange,
                  Reserved::newLock, false,
                  kIsReserved + "a file of root's that holds data, which no change removes: move it elsewhere"},
        WordsCase{"ALinkAtTheFreshLocksNameBesideALink", false,
                  besideALink([](const std::string& path) { leaveLink(path, 0); }), kOwnersChange, Reserved::newLock,
                  false,
                  kIsReserved + "a symbolic link of root's, which only a change that holds the lock removes, and "
                                "none can take it while the lock's name holds what needs replacing: once no change "
                                "of the store is running, " + kRootMayRemove},
        WordsCase{"AFolderAtTheNewStoresName", false,
                  [](const Names& names) {
                      std::filesystem::create_directory(names.newStore);
                      return std::shared_ptr<void>();
                  },
                  kOwnersChange, Reserved::newStore, false,
                  kIsReserved + "a folder of root's, which no change removes: move it elsewhere"},
        WordsCase{"Nothing", false, nullptr, kRoot, Reserved::lock, false,
                  "the change was not made: processes held the registry store's lock $P for longer than 2 s each, "
                  "or 12 s in all; nothing keeps changes out now"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
