// The registry store's lock on Linux, as changes find it that do not hold
// it: a lock a live change holds is never replaced or removed by another,
// whatever was done to the store meanwhile; no file's group makes its owner
// a writer of the store, so an outsider's file in a folder that passes on
// the store's group keeps no change waiting past its bound, nor is it held
// as the lock; an empty file of an account not certainly a writer is never
// the lock a change holds; a writer whose access keeps it out of the lock
// waits one bound, and a writer let in by a named group leaves a lock that
// the others take; and ddhost's words for what kept a change waiting.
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

// The accounts beside nobody, as a test run as root changes to them: a
// member of kSharedGroup, a writer the store's ACL names, and a store's
// owner outside every group.
const Account kMember{"member", kNobody - 1, {kSharedGroup}};
const Account kNamedWriter{"named writer", kNobody - 2, {}};
constexpr uid_t kOwner = kNobody - 3;
const Account kOwnerAccount{"owner", kOwner, {}};
// An account the system's account database does not know.
constexpr uid_t kUnknown = 54321;

const std::string kText = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";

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

// Changes this process to the user `uid` with the group `gid` and the
// further groups `groups`, as newgrp or sg leaves a process of an account's.
void becomeWithGroup(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        throw std::runtime_error(std::string("cannot change to uid ") + std::to_string(uid) + ": " + std::strerror(errno));
}

// Gives the file or folder at `path` to `owner` and `group`, with `mode`.
void owned(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    if (::chown(path.c_str(), owner, group) != 0 || ::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error(path + ": " + std::strerror(errno));
}

// A change of `who` (root where none) with the bound `bound`: its answer,
// and whether it came after the bound had passed.
std::string changeOf(const std::optional<Account>& who, std::chrono::milliseconds bound, const std::string& key) {
    return inChild([&] {
        if (who) become(*who);
        registryLockWait = bound;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose(key);
        return std::to_string(result) + (std::chrono::steady_clock::now() - start >= bound ? ", after the wait" : "");
    }, kGuard).outcome();
}

// Shortens, for its life, how long a change of this process waits for the
// lock.
class ShortWait {
public:
    ShortWait() : saved_(registryLockWait) { registryLockWait = 1s; }
    ~ShortWait() { registryLockWait = saved_; }
    ShortWait(const ShortWait&) = delete;
    ShortWait& operator=(const ShortWait&) = delete;

private:
    std::chrono::milliseconds saved_;
};

// Whether a process holds the flock of the file at `path`: one that cannot
// be opened counts as not held.
bool heldByAProcess(const std::string& path) {
    FileDescriptorForTest file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return false;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) return false;
    return errno == EWOULDBLOCK;
}

// Records, from its making, every time a file takes or leaves the name
// `name` in the folder `dir`: made or linked there, removed, or renamed or
// exchanged to or from it.
class NameWatch {
public:
    NameWatch(const std::string& dir, std::string name)
        : name_(std::move(name)), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0)
            throw std::runtime_error(std::strerror(errno));
    }
    ~NameWatch() { ::close(fd_); }
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;

    // What happened at the name so far, in turn.
    std::string seen() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && name_ == event->name)
                    seen_ += event->mask & IN_CREATE       ? "made "
                             : event->mask & IN_DELETE     ? "removed "
                             : event->mask & IN_MOVED_FROM ? "moved away "
                                                           : "moved in ";
                at += sizeof(inotify_event) + event->len;
            }
        return seen_;
    }

private:
    std::string name_, seen_;
    int fd_;
};

// A live process that holds the store's lock: a change stopped at a moment,
// or the test through a file it holds.
struct Holder {
    std::unique_ptr<ChangeStoppedAt> change;
    std::unique_ptr<HeldLock> file;
};

// A change of `who` (root where none) that stops, holding the lock, at
// `moment`.
Holder changeStoppedAt(StoreMoment moment, const std::optional<Account>& who, const std::string& key) {
    Holder holder;
    holder.change = std::make_unique<ChangeStoppedAt>(moment, [who, key] {
        if (who) become(*who);
        return std::to_string(createAndClose(key));
    });
    if (!holder.change->reached()) throw std::runtime_error("the holding change never came to its moment");
    return holder;
}

// The ACL of a group store that also lets `writer` write it, with the mask
// `mask`: a mask of 4 leaves the store writable by its owner alone.
std::string storeAclNaming(const Account& writer, std::uint16_t mask) {
    return aclValue({{kAclUserObj, 6, kAclNoId},
                     {kAclUser, 6, writer.uid},
                     {kAclGroupObj, 6, kAclNoId},
                     {kAclMask, mask, kAclNoId},
                     {kAclOther, 4, kAclNoId}});
}

// A store of nobody's that kSharedGroup's members may change too (with an
// ACL that also lets kNamedWriter write it, where `acl`), whose lock a
// member's change holds as it places its store.
Holder heldByAMember(const TempStore& store, bool acl) {
    store.write(kText);
    giveToNobody(store);
    if (acl) setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter, 6));
    return changeStoppedAt(StoreMoment::placing, kMember, "SOFTWARE\\Member's");
}

// A lock a live process holds is never replaced or removed by a change that
// does not hold it, whatever it looks like by then: root's lock of a store
// none but root may write (given to the store's owner, open to no one), a
// member's lock once the store's mode, group, owner or ACL has changed, the
// store's owner's lock once its own rewrite gave the store another group,
// and a file of an account the system does not know. Root's change, and
// that of another writer where there is one, waits, answers 33 once the
// bound has passed, and leaves the store as it was; the file at the lock's
// name stays the held one all the while. Once the holder lets go, root's
// change lands.
struct HeldCase {
    const char* name;
    std::function<Holder(const TempStore& store)> hold;  // makes the store and has its lock held
    std::vector<Account> writers;  // who beside root may change the store while it is held
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class StoreLockHeldByAnother : public ::testing::TestWithParam<HeldCase> {};

TEST_P(StoreLockHeldByAnother, IsNeitherReplacedNorRemovedByAWaiter) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const HeldCase& c = GetParam();
    TempStore store;
    const std::string lock = store.path + ".lock";
    Holder holder = c.hold(store);
    struct stat held {}, storeHeld {};
    ASSERT_EQ(::lstat(lock.c_str(), &held), 0);
    ASSERT_TRUE(heldByAProcess(lock));
    ASSERT_EQ(::stat(store.path.c_str(), &storeHeld), 0);
    const std::string text = store.text();

    NameWatch watch(store.dir, "store.reg.lock");
    std::vector<std::optional<Account>> changers{std::nullopt};
    for (const Account& writer : c.writers) changers.emplace_back(writer);
    for (const auto& who : changers)
        EXPECT_EQ(changeOf(who, 300ms, "SOFTWARE\\Waiter"), "33, after the wait") << (who ? who->name : "root");
    EXPECT_EQ(watch.seen(), "") << "the held lock left its name";
    struct stat after {}, storeAfter {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, held.st_ino);
    ASSERT_EQ(::stat(store.path.c_str(), &storeAfter), 0);
    EXPECT_EQ(storeAfter.st_ino, storeHeld.st_ino);
    EXPECT_EQ(store.text(), text) << "the store was changed while another held its lock";

    if (holder.change) {
        EXPECT_EQ(holder.change->collect().outcome(), "0") << "the holder's change";
    }
    holder = Holder{};
    EXPECT_EQ(changeOf(std::nullopt, 1s, "SOFTWARE\\After"), "0");
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\After]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Held, StoreLockHeldByAnother,
    ::testing::Values(
        HeldCase{"RootsLockOfAStoreNoneButRootMayWrite",
                 [](const TempStore& store) {
                     store.write(kText);
                     owned(store.path, kNobody, kNobody, 0444);
                     Holder holder = changeStoppedAt(StoreMoment::placing, std::nullopt, "SOFTWARE\\Root's");
                     struct stat made {};
                     EXPECT_EQ(::lstat((store.path + ".lock").c_str(), &made), 0);
                     EXPECT_EQ(made.st_uid, kNobody);
                     EXPECT_EQ(made.st_mode & 07777, 0u);
                     return holder;
                 },
                 {}},
        HeldCase{"AMembersLockOnceTheStoreIsMade0644",
                 [](const TempStore& store) {
                     Holder holder = heldByAMember(store, false);
                     if (::chmod(store.path.c_str(), 0644) != 0) throw std::runtime_error(std::strerror(errno));
                     return holder;
                 },
                 {kNobodyAccount}},
        HeldCase{"AMembersLockOnceTheStoreIsGivenAnotherGroup",
                 [](const TempStore& store) {
                     Holder holder = heldByAMember(store, false);
                     owned(store.path, kNobody, kSharedGroup + 1, 0664);
                     return holder;
                 },
                 {kNobodyAccount}},
        HeldCase{"AMembersLockOnceTheStoreIsGivenToAnotherAccount",
                 [](const TempStore& store) {
                     Holder holder = heldByAMember(store, false);
                     owned(store.path, kOwner, kSharedGroup, 0664);
                     return holder;
                 },
                 {{"the new owner", kOwner, {kSharedGroup}}}},
        HeldCase{"AMembersLockOnceTheStoresAclMaskIsReadOnly",
                 [](const TempStore& store) {
                     Holder holder = heldByAMember(store, true);
                     setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter, 4));
                     return holder;
                 },
                 {kNobodyAccount}},
        HeldCase{"AMembersLockOnceTheStoresAclIsRemoved",
                 [](const TempStore& store) {
                     Holder holder = heldByAMember(store, true);
                     if (::removexattr(store.path.c_str(), kAccessAcl) != 0)
                         throw std::runtime_error(std::strerror(errno));
                     return holder;
                 },
                 {kNobodyAccount}},
        HeldCase{"TheOwnersLockOnceItsRewriteGaveTheStoreAnotherGroup",
                 [](const TempStore& store) {
                     store.write(kText);
                     giveToNobody(store);
                     Holder holder = changeStoppedAt(StoreMoment::placed, kNobodyAccount, "SOFTWARE\\Owner's");
                     struct stat rewritten {};
                     EXPECT_EQ(::stat(store.path.c_str(), &rewritten), 0);
                     EXPECT_NE(rewritten.st_gid, kSharedGroup) << "the rewrite kept the store's group";
                     return holder;
                 },
                 {}},
        HeldCase{"AFileOfAnAccountTheSystemDoesNotKnow",
                 [](const TempStore& store) {
                     if (::getpwuid(kUnknown) != nullptr) throw std::runtime_error("the account database knows uid 54321");
                     store.write(kText);
                     giveToNobody(store);
                     leaveFile(store.path + ".lock", kUnknown, kUnknown, 0600);
                     Holder holder;
                     holder.file = std::make_unique<HeldLock>(store.path + ".lock");
                     return holder;
                 },
                 {kNobodyAccount}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a sticky folder all may write that passes on the store's group (03777
// of kSharedGroup's, owned by a member, so that the member may replace the
// store there), an outsider (nobody, whom the account database puts in no
// group of the store's) makes an empty file at the lock's name, which
// carries the store's group. That group proves nothing: the outsider is no
// writer of the store.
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
        struct stat status {};
        EXPECT_EQ(::lstat(lock.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kSharedGroup) << "the folder did not pass on its group";
        return status;
    }

    TempStore store;
    const std::string lock = store.path + ".lock";
};

// While the outsider holds its file and touches it every 50 ms, the changes
// of root, of the store's owner and of a member each answer 33 once one
// bound has passed: only a lock that passes to a writer's file starts the
// bound again. The file stays, and so does the store.
TEST_F(StoreLockInAStickyGroupFolder, AnOutsidersHeldFileKeepsNoChangeWaitingPastItsBound) {
    const auto outsider = beside([&] {
        become(kNobodyAccount);
        FileDescriptorForTest file(::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0660));
        if (file.fd < 0 || ::fchmod(file.fd, 0660) != 0 || ::flock(file.fd, LOCK_EX) != 0)
            return std::string("cannot: ") + std::strerror(errno);
        int touches = 0;
        for (const auto end = std::chrono::steady_clock::now() + 4s; std::chrono::steady_clock::now() < end; ++touches) {
            (void)::futimens(file.fd, nullptr);
            std::this_thread::sleep_for(50ms);
        }
        return touches >= 40 ? std::string("touched it every 50 ms") : std::to_string(touches) + " touches";
    });
    bool held = false;
    for (int tries = 0; tries < 500 && !held; ++tries, std::this_thread::sleep_for(10ms)) held = heldByAProcess(lock);
    ASSERT_TRUE(held) << "the outsider never held its file";
    struct stat put {};
    ASSERT_EQ(::lstat(lock.c_str(), &put), 0);
    EXPECT_EQ(put.st_gid, kSharedGroup);

    std::vector<std::pair<std::string, std::unique_ptr<RunningChild>>> changes;
    for (const std::optional<Account>& who : {std::optional<Account>{}, std::optional<Account>{kOwnerAccount},
                                              std::optional<Account>{kMember}})
        changes.emplace_back(who ? who->name : "root", beside([who] {
                                 if (who) become(*who);
                                 registryLockWait = 1s;
                                 const auto start = std::chrono::steady_clock::now();
                                 const long result = createAndClose("SOFTWARE\\Waiter");
                                 const auto took = std::chrono::steady_clock::now() - start;
                                 return std::to_string(result) + (took < 3s ? ", within three bounds" : ", later");
                             }));
    for (auto& [who, change] : changes) EXPECT_EQ(change->collect().outcome(), "33, within three bounds") << who;
    EXPECT_EQ(outsider->collect().outcome(), "touched it every 50 ms");
    struct stat after {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, put.st_ino);
    EXPECT_EQ(store.text(), kText);
}

// Root's change takes the outsider's file that no process holds and holds,
// while it is inside, a fresh lock in its place, which the outsider may not
// remove from the sticky folder; it lands.
TEST_F(StoreLockInAStickyGroupFolder, RootHoldsAFreshLockInPlaceOfAnOutsidersFile) {
    const struct stat left = outsidersFile(0660);
    struct stat inside {};
    std::string removal;
    {
        const ShortWait wait;
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            EXPECT_EQ(::lstat(lock.c_str(), &inside), 0);
            removal = inChild([&] {
                become(kNobodyAccount);
                return ::unlink(lock.c_str()) == 0 ? std::string("removed") : std::string("refused: ") + std::strerror(errno);
            }, kGuard).outcome();
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    }
    EXPECT_NE(inside.st_ino, left.st_ino) << "root held the outsider's file as the lock";
    EXPECT_EQ(inside.st_uid, kOwner);
    EXPECT_EQ(removal, "refused: Operation not permitted") << "the outsider, at the lock root's change held";
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Root's]"), std::string::npos);
}

// The store's owner may not replace the outsider's file in the sticky
// folder, nor hold it as the lock, since the outsider could remove it: it
// lets it go and waits for it, answers 33 once the bound has passed, and
// leaves the file and the store as they were. Here the owner may open the
// file (0666), and takes it once to look.
TEST_F(StoreLockInAStickyGroupFolder, TheOwnerNeitherReplacesNorHoldsAnOutsidersFile) {
    const struct stat left = outsidersFile(0666);
    const auto owners = beside([] {
        become(kOwnerAccount);
        registryLockWait = 600ms;
        return std::to_string(createAndClose("SOFTWARE\\Owner's"));
    });
    std::this_thread::sleep_for(150ms);
    std::string heldMeanwhile;
    for (int look = 0; look < 8; ++look, std::this_thread::sleep_for(50ms))
        if (heldByAProcess(lock)) heldMeanwhile += "held at look " + std::to_string(look) + "; ";
    EXPECT_EQ(owners->collect().outcome(), "33");
    EXPECT_EQ(heldMeanwhile, "") << "the owner's change held the outsider's file";
    struct stat after {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, left.st_ino);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(store.text(), kText);
}

// An empty file that no process holds, of an account that may not write the
// store or that the account database does not know, is never the lock a
// change holds, though its group, mode and ACL are exactly those a writer
// of that name would give its lock: the change that takes it holds, while
// it is inside, a fresh lock at the lock's name, root's as the owner's.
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
    store.write(kText);
    owned(store.path, kOwner, kSharedGroup, 0664);
    owned(store.dir, kOwner, kSharedGroup, 0775);
    const std::string lock = store.path + ".lock";
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "root changes the store" : "its owner changes the store");
        leaveFile(lock, c.owner, kSharedGroup, 0660);
        setAttribute(lock, kAccessAcl,
                     aclValue({{kAclUserObj, 6, kAclNoId},
                               {kAclUser, 6, kOwner},
                               {kAclGroupObj, 6, kAclNoId},
                               {kAclMask, 6, kAclNoId},
                               {kAclOther, 0, kAclNoId}}));
        struct stat left {};
        ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
        const Child child = inChild([&] {
            if (!asRoot) become(kOwnerAccount);
            registryLockWait = 1s;
            struct stat inside {};
            bool came = false;
            StoreHook hook([&](StoreMoment moment) {
                if (moment != StoreMoment::placing || came) return;
                came = ::lstat(lock.c_str(), &inside) == 0;
            });
            const long result = createAndClose(asRoot ? "SOFTWARE\\Root's" : "SOFTWARE\\Owner's");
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
        struct stat left {};
        ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
        if (asRoot) {
            struct stat inside {};
            {
                const ShortWait wait;
                StoreHook hook([&](StoreMoment moment) {
                    if (moment == StoreMoment::placing) {
                        EXPECT_EQ(::lstat(lock.c_str(), &inside), 0);
                    }
                });
                EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
            }
            EXPECT_NE(inside.st_ino, left.st_ino) << "root held the other account's file as the lock";
            EXPECT_EQ(inside.st_uid, 0u);
            EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Root's]"), std::string::npos);
        } else {
            EXPECT_EQ(changeOf(kMember, 300ms, "SOFTWARE\\Member's"), "33, after the wait");
            struct stat after {};
            ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, left.st_ino);
            EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg.lock"});
        }
    }
}

// A writer let in by a named group entry of the store's ACL (nobody, by its
// own group nogroup, running with another group as its first), killed while
// it held the lock, leaves a lock that opens to every writer of the store
// and that a writer's change takes as it is: root's change lands, and so
// does the store's owner's, which opens it through the entry that names it.
TEST(StoreLockWriterKeptOut, NoneByTheLockOfAWriterANamedGroupLetsIn) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const passwd* nobody = ::getpwuid(kNobody);
    if (nobody == nullptr || nobody->pw_gid != kNobody) GTEST_SKIP() << "the account database does not know nobody";
    TempStore store;
    store.write(kText);
    owned(store.path, kOwner, kSharedGroup, 0664);
    owned(store.dir, kOwner, kSharedGroup, 0775);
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
    const std::string lock = store.path + ".lock";

    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "root changes the store" : "its owner changes the store");
        {
            ChangeStoppedAt writer(StoreMoment::placing, [] {
                becomeWithGroup(kNobody, kNobody - 1, {kNobody});
                return std::to_string(createAndClose("SOFTWARE\\Writer's"));
            });
            ASSERT_TRUE(writer.reached()) << "the writer's change never came to place its store";
            struct stat made {};
            ASSERT_EQ(::lstat(lock.c_str(), &made), 0);
            EXPECT_EQ(made.st_uid, kNobody);
            EXPECT_EQ(made.st_gid, kNobody - 1);
            EXPECT_EQ(attributeOf(lock, kAccessAcl), aclValue({{kAclUserObj, 6, kAclNoId},
                                                               {kAclUser, 6, kOwner},
                                                               {kAclGroupObj, 0, kAclNoId},
                                                               {kAclGroup, 6, kSharedGroup},
                                                               {kAclGroup, 6, kNobody},
                                                               {kAclMask, 6, kAclNoId},
                                                               {kAclOther, 0, kAclNoId}}));
        }  // killed (SIGKILL), the lock left as it made it
        ASSERT_FALSE(heldByAProcess(lock));
        const std::string key = asRoot ? "SOFTWARE\\Root's" : "SOFTWARE\\Owner's";
        EXPECT_EQ(changeOf(asRoot ? std::nullopt : std::optional<Account>{kOwnerAccount}, 1s, key), "0");
        EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\" + key + "]"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "a lock left";
    }
}

// A writer that cannot open the lock waits one bound in all, however often
// the lock changes hands among others meanwhile: a member's 0660 lock of the
// store's group, handed on every 100 ms, for 2.5 times a 1 s bound, to a
// new file of the store's owner's or the member's in turn. The writer the
// store's ACL names, outside the group, answers 33 before the hand-overs
// stop. The member, who may open each lock and so takes its turn, waits on
// and lands once the lock is let go.
TEST(StoreLockWriterKeptOut, OneBoundInAllHoweverTheLockChangesHands) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write(kText);
    giveToNobody(store);
    setAttribute(store.path, kAccessAcl, storeAclNaming(kNamedWriter, 6));
    setAttribute(store.dir, kAccessAcl,
                 aclValue({{kAclUserObj, 7, kAclNoId},
                           {kAclUser, 7, kNamedWriter.uid},
                           {kAclGroupObj, 7, kAclNoId},
                           {kAclMask, 7, kAclNoId},
                           {kAclOther, 5, kAclNoId}}));
    const std::string lock = store.path + ".lock", next = store.dir + "/next-lock";
    auto held = std::make_unique<HeldLock>(lock);
    owned(lock, kMember.uid, kSharedGroup, 0660);

    const auto waiter = [](const Account& account, const char* key) {
        return beside([&account, key] {
            become(account);
            registryLockWait = 1s;
            const long result = createAndClose(key);
            return std::to_string(result) + " " +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        });
    };
    const auto named = waiter(kNamedWriter, "SOFTWARE\\Named writer's");
    const auto member = waiter(kMember, "SOFTWARE\\Member's");
    for (int holder = 0; holder < 25; ++holder) {
        std::this_thread::sleep_for(100ms);
        auto handedOn = std::make_unique<HeldLock>(next);
        owned(next, holder % 2 == 0 ? kNobody : kMember.uid, kSharedGroup, 0660);
        ASSERT_EQ(::rename(next.c_str(), lock.c_str()), 0);
        held = std::move(handedOn);
    }
    const auto stopped = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(::unlink(lock.c_str()), 0);  // let go as a holder lets it go
    held.reset();

    const auto answer = [](const Child& child) {
        std::istringstream said(child.output);
        std::string result;
        long long at = 0;
        said >> result >> at;
        return std::pair{child.exitedCleanly() ? result : child.ending(), at};
    };
    const auto [namedResult, namedAt] = answer(named->collect());
    EXPECT_EQ(namedResult, "33") << "the writer kept out of the lock";
    EXPECT_LT(namedAt, stopped) << "the writer kept out of the lock waited until the hand-overs stopped";
    EXPECT_EQ(answer(member->collect()).first, "0") << "the member";
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Member's]"), std::string::npos);
}

// ddhost's words for a change that waited for the lock in vain
// (systemErrorText(33)), by what stands at the lock's name as the account
// that reads them finds it: what it is, why the change did not take it, and
// what clears it; whose it is, and no "root or root" where it is root's.
// The lock's path is quoted for a shell: here it holds a quote and a "$",
// and the command shown removes exactly that file.
struct WordsCase {
    const char* name;
    bool sticky;  // the store's folder is 01777, else root's 0755
    std::function<void(const std::string& lock)> put;  // nothing there where none
    std::optional<Account> reader;  // root where none
    // The words: $L for the lock's path, $Q for it quoted for a shell.
    std::string words;
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }

class StoreLockWords : public ::testing::TestWithParam<WordsCase> {};

const std::string kAfter = "; it stayed there for 2 s: ";

TEST_P(StoreLockWords, SayWhatStandsThereAndWhatClearsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const passwd* nobody = ::getpwuid(kNobody);
    if (nobody == nullptr || std::string(nobody->pw_name) != "nobody") GTEST_SKIP() << "no account nobody";
    const WordsCase& c = GetParam();
    TempStore store;
    ASSERT_EQ(::chmod(store.dir.c_str(), c.sticky ? 01777 : 0755), 0);
    const std::string path = store.dir + "/it's a $HOME store.reg", lock = path + ".lock";
    ::setenv(kRegistryFileVariable, path.c_str(), 1);
    std::ofstream(path) << kText;
    owned(path, kOwner, kOwner, 0644);
    for (const char* decoy : {"it", "s a $HOME store.reg.lock", "it's"}) std::ofstream(store.dir + "/" + decoy).close();
    if (c.put) c.put(lock);

    const Child child = inChild([&] {
        if (c.reader) become(*c.reader);
        registryLockWait = 2s;
        return systemErrorText(kErrorLockViolation);
    }, kGuard);
    std::string words = c.words;
    const std::string quoted = "'" + store.dir + "/it'\\''s a $HOME store.reg.lock'";
    for (const auto& [name, value] : {std::pair{std::string("$L"), lock}, std::pair{std::string("$Q"), quoted}})
        for (std::size_t at = words.find(name); at != std::string::npos; at = words.find(name, at + value.size()))
            words.replace(at, name.size(), value);
    EXPECT_EQ(child.outcome(), words);
    EXPECT_EQ(child.output.find("root or root"), std::string::npos);

    const std::size_t command = child.output.find("(rm ");
    if (command == std::string::npos || !c.put) return;
    const std::size_t end = child.output.find(')', command);
    ASSERT_NE(end, std::string::npos);
    std::vector<std::string> expected = namesIn(store.dir);
    expected.erase(std::find(expected.begin(), expected.end(), "it's a $HOME store.reg.lock"));
    const std::string rm = child.output.substr(command + 1, end - command - 1);
    const Child shell = inChild([&] {
        ::execl("/bin/sh", "sh", "-c", rm.c_str(), static_cast<char*>(nullptr));
        return std::string("cannot run /bin/sh: ") + std::strerror(errno);
    }, kGuard);
    EXPECT_TRUE(shell.exitedCleanly()) << rm << ": " << shell.ending();
    EXPECT_EQ(namesIn(store.dir), expected) << rm;
}

const std::string kNobodysRemoval = "root may remove it (rm $Q), and so may nobody where the folder lets it";
const std::string kHeldTooLong = "the change was not made: another process held the registry store's lock $L for longer than 2 s";

INSTANTIATE_TEST_SUITE_P(
    Sights, StoreLockWords,
    ::testing::Values(
        WordsCase{"AnotherAccountsFileThisAccountMayNotOpen", false,
                  [](const std::string& lock) { leaveFile(lock, kNobody, kNobody, 0600); }, kMember,
                  "the change was not made: $L, the registry store's lock, is an empty file of nobody's, which this "
                  "account may not open" + kAfter + "a change of nobody's holds it, or one was killed and left it; "
                  "once no change of the store is running, " + kNobodysRemoval},
        WordsCase{"RootsFileThisAccountMayNotOpen", false,
                  [](const std::string& lock) { leaveFile(lock, 0, 0, 0600); }, kMember,
                  "the change was not made: $L, the registry store's lock, is an empty file of root's, which this "
                  "account may not open" + kAfter + "a change of root's holds it, or one was killed and left it; "
                  "once no change of the store is running, root may remove it (rm $Q)"},
        WordsCase{"AnOutsidersFileInAStickyFolder", true,
                  [](const std::string& lock) { leaveFile(lock, kNobody, kNobody, 0666); }, kOwnerAccount,
                  "the change was not made: $L, the registry store's lock, is an empty file of nobody's, who may not "
                  "write the store, which this account may not replace" + kAfter + kNobodysRemoval},
        WordsCase{"AFileThatHoldsData", false,
                  [](const std::string& lock) { std::ofstream(lock) << "REGEDIT4\n"; }, std::nullopt,
                  "the change was not made: $L, the registry store's lock, is a file that holds data, which is never "
                  "removed" + kAfter + "if it is no lock, move it elsewhere"},
        WordsCase{"AFolder", false,
                  [](const std::string& lock) { std::filesystem::create_directory(lock); }, std::nullopt,
                  "the change was not made: $L, the registry store's lock, is a folder, which is never replaced" +
                      kAfter + "move it elsewhere"},
        WordsCase{"AnotherAccountsLinkInAStickyFolder", true,
                  [](const std::string& lock) {
                      std::filesystem::create_symlink("/dev/null", lock);
                      if (::lchown(lock.c_str(), kNobody, kNobody) != 0) throw std::runtime_error(std::strerror(errno));
                  },
                  kOwnerAccount,
                  "the change was not made: $L, the registry store's lock, is a symbolic link of nobody's, which this "
                  "account may not replace (or the file system cannot replace in one step)" + kAfter +
                      kNobodysRemoval},
        WordsCase{"RootsPipe", false,
                  [](const std::string& lock) {
                      if (::mkfifo(lock.c_str(), 0600) != 0) throw std::runtime_error(std::strerror(errno));
                  },
                  std::nullopt,
                  "the change was not made: $L, the registry store's lock, is a pipe, a socket or a device of root's, "
                  "which this account may not replace (or the file system cannot replace in one step)" + kAfter +
                      "root may remove it (rm $Q)"},
        WordsCase{"Nothing", false, nullptr, std::nullopt, kHeldTooLong},
        WordsCase{"AWritersLock", false, [](const std::string& lock) { leaveFile(lock, kOwner, kOwner, 0600); },
                  kOwnerAccount, kHeldTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
