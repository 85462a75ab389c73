// What a change of the Linux registry store leaves of what others do while
// it runs, and what it makes beside the store: a change of the store's
// access made meanwhile stays; changes land where the file system refuses
// the waiter's claim, and a lock call that fails ends a change at once with
// nothing left; a change its folder will refuse makes nothing; files at
// names like an earlier version's temporaries are neither opened nor
// removed; what a change makes appears at its name only with its final
// access, and what a killed change left there the next writer removes; a
// store's name may be as long as the file system allows; and a new store
// takes the store's ACL alone, never its folder's default, nor the access
// of a group it could not be given.
#include <fcntl.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_seams.h"
#include "platform/store_lock.h"
#include "tests/registry_test_support.h"
#include "tests/store_test_support.h"
#include "tests/support/child_process.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

// Accounts beside the store's owner (nobody): a member of the store's group,
// and an account that may not write the store.
const Account kMember{"member", kNobody - 1, {kSharedGroup}};
const Account kOutsider{"outsider", kNobody - 2, {}};

// What `account` gets opening the file at `path` for writing.
std::string openForWritingAs(const Account& account, const std::string& path) {
    return inChild([&] {
        become(account);
        FileDescriptorForTest opened(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        return opened.fd >= 0 ? std::string("opened") : std::string("refused: ") + std::strerror(errno);
    }, kGuard).outcome();
}

// An event of a folder watched with inotify: the name it concerns, and what
// happened to it.
struct FolderEvent {
    std::string name;
    std::uint32_t mask;
};

// The events the inotify instance `fd` holds, in turn.
std::vector<FolderEvent> eventsOf(int fd) {
    std::vector<FolderEvent> events;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            events.push_back({event->len > 0 ? std::string(event->name) : std::string(), event->mask});
            at += sizeof(inotify_event) + event->len;
        }
    return events;
}

// A folder watched with inotify for the events `mask`, from its making.
class WatchedFolder {
public:
    WatchedFolder(const std::string& dir, std::uint32_t mask) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (watch_.fd < 0 || ::inotify_add_watch(watch_.fd, dir.c_str(), mask) < 0)
            throw std::runtime_error(std::string("cannot watch ") + dir + ": " + std::strerror(errno));
    }
    // The events since the last call.
    std::vector<FolderEvent> events() { return eventsOf(watch_.fd); }

private:
    FileDescriptorForTest watch_;
};

// Stands in, for its life, for a system on which one of the store's lock
// calls fails with `error`: the claim of the waiter that is next (a lock on
// a range, F_OFD_SETLK), or the flock of the lock.
class FailingLockCall {
public:
    enum class Call { claim, flock };
    FailingLockCall(Call call, int error) : flock_(registryFlock), range_(registryRangeLock) {
        failure() = error;
        if (call == Call::flock)
            registryFlock = [](int, int) {
                errno = failure();
                return -1;
            };
        else
            registryRangeLock = [](int, struct flock*) {
                errno = failure();
                return -1;
            };
    }
    ~FailingLockCall() {
        registryFlock = flock_;
        registryRangeLock = range_;
    }
    FailingLockCall(const FailingLockCall&) = delete;
    FailingLockCall& operator=(const FailingLockCall&) = delete;

private:
    static int& failure() {
        static int error = 0;
        return error;
    }
    int (*flock_)(int, int);
    int (*range_)(int, struct flock*);
};

// The line that opens the key SOFTWARE\<key> in a store.
std::string keyLine(const std::string& key) { return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\" + key + "]"; }


// A change of the store's access that root makes while a change runs stays
// made: it is made on the store read, once the new store is written and
// before it is put in place, or just after the exchange, when it is the old
// store it reaches, and the change carries it over. After the change the
// store has the access so changed, the account it shut out stays shut out,
// and the store holds the change's key.
struct AccessChangeCase {
    std::string name;
    StoreMoment moment;
    std::vector<AclEntry> aclBefore;  // of the store, beside its mode 0664; none: no ACL
    std::function<void(int store)> change;
    uid_t owner;  // what the store has after the change
    gid_t group;
    mode_t mode;
    std::vector<AclEntry> aclAfter;
    Account shutOut;  // an account the change of access took writing from
};

void PrintTo(const AccessChangeCase& c, std::ostream* out) { *out << c.name; }

class StoreAccessChangedMeanwhile : public ::testing::TestWithParam<AccessChangeCase> {};

TEST_P(StoreAccessChangedMeanwhile, StaysChanged) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing another account's store needs root";
    const AccessChangeCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    if (!c.aclBefore.empty()) setAttribute(store.path, kAccessAcl, aclValue(c.aclBefore));
    FileDescriptorForTest read(::open(store.path.c_str(), O_RDONLY | O_CLOEXEC));  // the store the change reads
    ASSERT_GE(read.fd, 0) << std::strerror(errno);

    int changes = 0;
    {
        StoreHook hook([&](StoreMoment moment) {
            if (moment == c.moment && changes++ == 0) c.change(read.fd);
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\Changed"), kErrorSuccess);
    }
    EXPECT_EQ(changes, 1);
    struct stat now {};
    ASSERT_EQ(::lstat(store.path.c_str(), &now), 0);
    EXPECT_EQ(now.st_uid, c.owner);
    EXPECT_EQ(now.st_gid, c.group);
    EXPECT_EQ(now.st_mode & 07777, c.mode);
    EXPECT_EQ(attributeOf(store.path, kAccessAcl),
              c.aclAfter.empty() ? std::string("error: ") + std::strerror(ENODATA) : aclValue(c.aclAfter));
    EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
    EXPECT_NE(store.text().find(keyLine("Kept")), std::string::npos) << store.text();
    EXPECT_EQ(openForWritingAs(c.shutOut, store.path), "refused: Permission denied") << c.shutOut.name;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<AccessChangeCase> accessChanges() {
    constexpr gid_t otherGroup = kSharedGroup + 1;
    const std::vector<AclEntry> twoNamed{{kAclUserObj, 6, kAclNoId}, {kAclUser, 6, kNobody - 3},
                                         {kAclUser, 6, kNobody - 2}, {kAclGroupObj, 6, kAclNoId},
                                         {kAclMask, 6, kAclNoId},    {kAclOther, 4, kAclNoId}};
    const std::vector<AclEntry> oneNamed{{kAclUserObj, 6, kAclNoId}, {kAclUser, 6, kNobody - 3},
                                         {kAclGroupObj, 6, kAclNoId}, {kAclMask, 6, kAclNoId},
                                         {kAclOther, 4, kAclNoId}};
    const auto fail = [](const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); };
    const std::vector<AccessChangeCase> changes{
        {"Chmod644", {}, {},
         [fail](int fd) {
             if (::fchmod(fd, 0644) != 0) fail("chmod");
         },
         kNobody, kSharedGroup, 0644, {}, kMember},
        {"ANamedEntryRemoved", {}, twoNamed,
         [fail, oneNamed](int fd) {
             const std::string acl = aclValue(oneNamed);
             if (::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) != 0) fail("setting the ACL");
         },
         kNobody, kSharedGroup, 0664, oneNamed, kOutsider},
        {"ChownToAnotherAccount", {}, {},
         [fail](int fd) {
             if (::fchown(fd, kNobody - 1, static_cast<gid_t>(-1)) != 0) fail("chown");
         },
         kNobody - 1, kSharedGroup, 0664, {}, kNobodyAccount},
        {"ChgrpToAnotherGroup", {}, {},
         [fail](int fd) {
             if (::fchown(fd, static_cast<uid_t>(-1), otherGroup) != 0) fail("chgrp");
         },
         kNobody, otherGroup, 0664, {}, kMember},
    };
    std::vector<AccessChangeCase> cases;
    for (const auto& [moment, when] : {std::pair{StoreMoment::replacing, "BeforeTheExchange"},
                                       std::pair{StoreMoment::placed, "JustAfterTheExchange"}})
        for (AccessChangeCase c : changes) {
            c.moment = moment;
            c.name += when;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, StoreAccessChangedMeanwhile, ::testing::ValuesIn(accessChanges()),
                         [](const auto& info) { return std::string(info.param.name); });


// Where the file system refuses the claim of the waiter that is next
// (F_OFD_SETLK answers EINVAL), changes go without turns and every one
// lands: one after another in one process, and in a process that waits
// for the lock another change holds meanwhile. None answers 1016, and no
// lock is left.
TEST(StoreLockCalls, WhereClaimsAreRefusedEveryChangeLands) {
    TempStore store;
    store.write("REGEDIT4\n");
    const auto changes = [](const std::string& prefix) {
        const FailingLockCall refused(FailingLockCall::Call::claim, EINVAL);
        registryLockWait = 5s;
        std::string said;
        for (int change = 0; change < 4; ++change)
            said += std::to_string(createAndClose("SOFTWARE\\" + prefix + std::to_string(change))) + " ";
        return said;
    };
    EXPECT_EQ(inChild([&] { return changes("InTurn"); }, kGuard).outcome(), "0 0 0 0 ");
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});

    ChangeStoppedAt holder(StoreMoment::placing, [] {
        const FailingLockCall refused(FailingLockCall::Call::claim, EINVAL);
        return std::to_string(createAndClose("SOFTWARE\\Holder"));
    });
    ASSERT_TRUE(holder.reached()) << "the holder's change never came to place its store";
    const auto waiter = beside([&] { return changes("Waiter"); });
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(store.text().find(keyLine("Waiter0")), std::string::npos) << "changed while another held the lock";
    EXPECT_EQ(holder.collect().outcome(), "0");
    EXPECT_EQ(waiter->collect().outcome(), "0 0 0 0 ");
    for (const char* key : {"InTurn0", "InTurn3", "Holder", "Waiter0", "Waiter3"})
        EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << key;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

// A lock call that fails for another reason than another's hold (here
// ENOLCK: the system has no locks left) ends the change at once with 1016,
// long before the bound, whether it is the flock of a fresh lock, of a lock
// a writer left at the name, or the claim on that lock. Nothing is made: the
// folder holds what it held, and a lock left there stays as it was.
struct FailingCallCase {
    const char* name;
    FailingLockCall::Call call;
    bool storeThere, lockThere;
};

void PrintTo(const FailingCallCase& c, std::ostream* out) { *out << c.name; }

class StoreLockCallFails : public ::testing::TestWithParam<FailingCallCase> {};

TEST_P(StoreLockCallFails, EndsTheChangeAtOnceAndLeavesNothing) {
    const FailingCallCase& c = GetParam();
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n", lock = store.path + ".lock";
    if (c.storeThere) store.write(text);
    if (c.lockThere) leaveFile(lock, ::geteuid(), ::getegid(), 0600);
    struct stat left {};
    if (c.lockThere) {
        ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
    }
    const std::vector<std::string> before = namesIn(store.dir);

    const Child child = inChild([&] {
        const FailingLockCall failing(c.call, ENOLCK);
        registryLockWait = 2s;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\New");
        const bool atOnce = std::chrono::steady_clock::now() - start < 1s;
        return std::to_string(result) + (atOnce ? ", at once" : ", after waiting");
    }, kGuard);
    EXPECT_EQ(child.outcome(), "1016, at once");
    EXPECT_EQ(namesIn(store.dir), before);
    if (c.storeThere) {
        EXPECT_EQ(store.text(), text);
    }
    if (c.lockThere) {
        struct stat after {};
        ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, left.st_ino);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StoreLockCallFails,
    ::testing::Values(FailingCallCase{"TheFlockOfAFreshLock", FailingLockCall::Call::flock, true, false},
                      FailingCallCase{"TheFlockOfAFreshLockForANewStore", FailingLockCall::Call::flock, false, false},
                      FailingCallCase{"TheFlockOfALockLeftThere", FailingLockCall::Call::flock, true, true},
                      FailingCallCase{"TheClaimOnALockLeftThere", FailingLockCall::Call::claim, true, true}),
    [](const auto& info) { return std::string(info.param.name); });


// In a sticky folder all may write, only root, the store's owner and the
// folder's owner may put a new store in the store's place: any other writer
// (here a member of the store's group, which may write the store) is
// answered 5 at once, and nothing is made, not even for a moment: no lock,
// no new store. The store stays as it was. The others' changes land and
// leave the store alone in the folder.
struct StickyCase {
    const char* name;
    std::optional<Account> writer;  // none: root
    long expected;
};

void PrintTo(const StickyCase& c, std::ostream* out) { *out << c.name; }

class StoreInAStickyFolder : public ::testing::TestWithParam<StickyCase> {};

TEST_P(StoreInAStickyFolder, OnlyThoseTheFolderLetsReplaceTheStoreChangeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const StickyCase& c = GetParam();
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    ASSERT_EQ(::chown(store.path.c_str(), kNobody, kSharedGroup), 0);
    ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
    ASSERT_EQ(::chown(store.dir.c_str(), kNobody - 4, kNobody - 4), 0);  // the folder's owner, a member too
    ASSERT_EQ(::chmod(store.dir.c_str(), 01777), 0);
    struct stat before {};
    ASSERT_EQ(::lstat(store.path.c_str(), &before), 0);

    WatchedFolder folder(store.dir, IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
    const Child child = inChild([&] {
        if (c.writer) become(*c.writer);
        registryLockWait = 2s;
        return std::to_string(createAndClose("SOFTWARE\\Written"));
    }, kGuard);
    const std::vector<FolderEvent> events = folder.events();
    EXPECT_EQ(child.outcome(), std::to_string(c.expected));
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    if (c.expected == kErrorSuccess) {
        EXPECT_NE(store.text().find(keyLine("Written")), std::string::npos) << store.text();
    } else {
        std::string made;
        for (const FolderEvent& event : events) made += event.name + " ";
        EXPECT_EQ(made, "") << "made or moved in the folder";
        struct stat after {};
        ASSERT_EQ(::lstat(store.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(store.text(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, StoreInAStickyFolder,
    ::testing::Values(StickyCase{"AMemberOfTheStoresGroup", kMember, kErrorAccessDenied},
                      StickyCase{"TheStoresOwner", kNobodyAccount, kErrorSuccess},
                      StickyCase{"TheFoldersOwner", Account{"folder owner", kNobody - 4, {kSharedGroup}}, kErrorSuccess},
                      StickyCase{"Root", std::nullopt, kErrorSuccess}),
    [](const auto& info) { return std::string(info.param.name); });


// Files an account that may not change the store put in its folder (a
// sticky one all may write) at names like those an earlier version gave its
// temporaries, ".store.reg.~dd-new-XXXXXX" and ".store.reg.~dd-lock-XXXXXX",
// thousands of them: a change opens none of them and removes none.
TEST(StoreReservedNames, ALookAlikeFloodIsNeitherOpenedNorRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write("REGEDIT4\n");
    ASSERT_EQ(::chmod(store.dir.c_str(), 01777), 0);
    std::set<std::string> flood;
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t random = 88172645463325252ull;
    while (flood.size() < 5000) {
        std::string unique;
        for (int letter = 0; letter < 6; ++letter) {
            random ^= random << 13, random ^= random >> 7, random ^= random << 17;
            unique += kLetters[random % (sizeof kLetters - 1)];
        }
        flood.insert((flood.size() % 2 == 0 ? ".store.reg.~dd-new-" : ".store.reg.~dd-lock-") + unique);
    }
    const Child put = inChild([&] {
        become(kOutsider);
        for (const std::string& name : flood) {
            const int fd = ::open((store.dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) return name + ": " + std::strerror(errno);
            ::close(fd);
        }
        return std::string("put");
    }, kGuard);
    ASSERT_EQ(put.outcome(), "put");

    WatchedFolder folder(store.dir, IN_OPEN);
    EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    EXPECT_EQ(createAndClose("SOFTWARE\\Root's\\Again"), kErrorSuccess);
    std::set<std::string> opened;
    bool overflowed = false;
    for (const FolderEvent& event : folder.events()) {
        overflowed = overflowed || (event.mask & IN_Q_OVERFLOW) != 0;
        if (flood.count(event.name) != 0) opened.insert(event.name);
    }
    EXPECT_FALSE(overflowed) << "the watch lost events";
    EXPECT_EQ(opened.size(), 0u) << "opened, among others: " << *opened.begin();
    std::set<std::string> expected = flood;
    expected.insert("store.reg");
    const std::vector<std::string> names = namesIn(store.dir);
    EXPECT_EQ(names.size(), expected.size());
    EXPECT_TRUE(std::set<std::string>(names.begin(), names.end()) == expected) << "a look-alike was removed";
}

// What a change makes beside the store, a new store or a fresh lock, appears
// at its name only once it has its final access, so that a change killed at
// any instant leaves nothing another writer of the store could not open:
// while root changes another account's group store under umask 077, no
// temporary it names is changed after it appears, whether the change makes
// only its new store, or also a fresh lock for one an earlier version left
// (readable by all, which no lock of this version is).
TEST(StoreKilledChange, WhatAChangeMakesAppearsWithItsFinalAccess) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another account needs root";
    for (const bool lockLeft : {false, true}) {
        SCOPED_TRACE(lockLeft ? "an earlier version's lock is there" : "no lock is there");
        const SharedStore shared;
        if (lockLeft) leaveFile(shared.lock, 0, 0, 0644);
        WatchedFolder folder(shared.store.dir, IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
        const mode_t umask = ::umask(077);
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
        ::umask(umask);

        std::map<std::string, std::string> seen;  // what happened at each temporary's name, in turn
        for (const FolderEvent& event : folder.events())
            if (event.name.rfind(".store.reg.~dd-", 0) == 0)
                seen[event.name] += event.mask & IN_ATTRIB ? "changed " : "appeared ";
        bool newStore = false, newLock = false;
        for (const auto& [name, happened] : seen) {
            EXPECT_EQ(happened.find("changed"), std::string::npos) << name << ": " << happened;
            newStore = newStore || name.find("~dd-new") != std::string::npos;
            newLock = newLock || name.find("~dd-lock") != std::string::npos;
        }
        EXPECT_TRUE(newStore) << "no new store appeared";
        if (lockLeft) {
            EXPECT_TRUE(newLock) << "no fresh lock appeared";
        }
        EXPECT_EQ(namesIn(shared.store.dir), std::vector<std::string>{"store.reg"});
    }
}

// A change killed once it has named what it makes beside the store leaves
// it under its reserved name with the access it was made to have: its new
// store (named ".store.reg.~dd-new" just before it takes the store's place)
// with the store's owner, group and mode; its fresh lock (named
// ".store.reg.~dd-lock" just before it takes the place of a link at the
// lock's name) as a lock of the store's is. The next change, by a member of
// the store's group, removes it and lands, and leaves the store alone in
// the folder.
struct KilledCase {
    const char* name;
    StoreMoment moment;
    std::function<void(const std::string& lock)> before;
    const char* left;
    mode_t mode;
};

void PrintTo(const KilledCase& c, std::ostream* out) { *out << c.name; }

class StoreKilledChangeLeft : public ::testing::TestWithParam<KilledCase> {};

TEST_P(StoreKilledChangeLeft, IsRemovedByTheNextWriter) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const KilledCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    c.before(shared.lock);
    std::optional<ChangeStoppedAt> killed;
    killed.emplace(c.moment, [] {
        ::umask(077);
        return std::to_string(createAndClose("SOFTWARE\\Killed"));
    });
    ASSERT_TRUE(killed->reached()) << "the change never came to the moment";
    killed.reset();  // killed there

    const std::string left = store.dir + "/" + c.left;
    struct stat status {};
    ASSERT_EQ(::lstat(left.c_str(), &status), 0) << "nothing left at " << c.left;
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kSharedGroup);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(attributeOf(left, kAccessAcl), std::string("error: ") + std::strerror(ENODATA));

    const Child members = inChild([] {
        become(kMember);
        registryLockWait = 2s;
        return std::to_string(createAndClose("SOFTWARE\\Member's"));
    }, kGuard);
    EXPECT_EQ(members.outcome(), "0");
    EXPECT_NE(store.text().find(keyLine("Member's")), std::string::npos) << store.text();
    EXPECT_EQ(store.text().find(keyLine("Killed")), std::string::npos) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Killed, StoreKilledChangeLeft,
    ::testing::Values(KilledCase{"ItsNewStore", StoreMoment::placing, [](const std::string&) {}, ".store.reg.~dd-new",
                                 0664},
                      KilledCase{"ItsFreshLock", StoreMoment::placingLock,
                                 [](const std::string& lock) { std::filesystem::create_symlink("elsewhere", lock); },
                                 ".store.reg.~dd-lock", 0660}),
    [](const auto& info) { return std::string(info.param.name); });


// Only a change holding the lock uses the name ".store.reg.~dd-new", so
// what stands there is no live change's: the next change removes it
// unopened, whoever's it is (here that of an account the system does not
// know, as a killed writer's may be), and lands. A folder there is never
// removed, nor is a file the folder does not let the change remove (another
// account's in a sticky folder all may write): the change is then answered
// 5 at once and changes nothing.
struct LeftAtNewStoreCase {
    const char* name;
    bool sticky;  // the folder is root's and 01777; the store stays nobody's
    std::function<void(const std::string& path)> put;
    const char* answer;
};

void PrintTo(const LeftAtNewStoreCase& c, std::ostream* out) { *out << c.name; }

class StoreLeftAtNewStoreName : public ::testing::TestWithParam<LeftAtNewStoreCase> {};

TEST_P(StoreLeftAtNewStoreName, IsRemovedUnlessTheFolderKeepsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const LeftAtNewStoreCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    if (c.sticky) {
        ASSERT_EQ(::chown(store.dir.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(store.dir.c_str(), 01777), 0);
    }
    const std::string left = store.dir + "/.store.reg.~dd-new";
    c.put(left);

    const Child owners = inChild([] {
        become(kNobodyAccount);
        registryLockWait = 2s;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\Owner's");
        return std::to_string(result) + (std::chrono::steady_clock::now() - start < 1s ? "" : ", after a wait");
    }, kGuard);
    EXPECT_EQ(owners.outcome(), c.answer);
    const bool landed = std::string(c.answer) == "0";
    EXPECT_EQ(store.text().find(keyLine("Owner's")) != std::string::npos, landed) << store.text();
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(left)), !landed);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(shared.lock))) << "a lock left";
}

INSTANTIATE_TEST_SUITE_P(
    Left, StoreLeftAtNewStoreName,
    ::testing::Values(
        LeftAtNewStoreCase{"AFileOfAnAccountTheSystemDoesNotKnow", false,
                           [](const std::string& path) {
                               ASSERT_EQ(::getpwuid(54321), nullptr);
                               std::ofstream(path) << "REGEDIT4\n";
                               ASSERT_EQ(::chown(path.c_str(), 54321, kSharedGroup), 0);
                           },
                           "0"},
        LeftAtNewStoreCase{"ALink", false,
                           [](const std::string& path) { std::filesystem::create_symlink("store.reg", path); }, "0"},
        LeftAtNewStoreCase{"AFolder", false, [](const std::string& path) { std::filesystem::create_directory(path); },
                           "5"},
        LeftAtNewStoreCase{"AnotherAccountsFileInAStickyFolder", true,
                           [](const std::string& path) {
                               std::ofstream(path).close();
                               ASSERT_EQ(::chown(path.c_str(), kOutsider.uid, kOutsider.uid), 0);
                           },
                           "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store's name may be as long as its folder's file system allows (255
// bytes here): creating a key, setting a value and deleting the key all
// land. The names a change reserves beside the store fit the file system
// too, each recognisably the store's: while a change puts its new store in
// place, its lock ("<store>.lock", or the name's start and a digest) and,
// when it rewrites the store, its new store (".<store>..." alike) stand
// beside the store, each named with at least the store name's first 200
// bytes; once it is done, the store is alone in the folder.
std::string longName(std::size_t length) {
    std::string name;
    for (std::size_t at = 0; name.size() + 4 < length; ++at) name += static_cast<char>('a' + at % 26);
    return name + ".reg";
}

class StoreLongName : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoreLongName, EveryChangeLands) {
    const std::size_t length = GetParam();
    TempStore store;
    const std::string name = longName(length), path = store.dir + "/" + name, start = name.substr(0, 200);
    ASSERT_EQ(name.size(), length);
    ::setenv(kRegistryFileVariable, path.c_str(), 1);  // TempStore restores it

    const auto isLock = [&](const std::string& seen) {
        return seen.rfind(start, 0) == 0 && seen.size() > 5 && seen.compare(seen.size() - 5, 5, ".lock") == 0;
    };
    const auto isTemporary = [&](const std::string& seen) { return seen.rfind("." + start, 0) == 0; };
    const std::vector<NamedOperation> changes{
        {"creating a key", [] { return createAndClose("SOFTWARE\\Long"); }},
        {"setting a value", [] {
             return onRoot([](RegistryApi& registry, RegKey root) {
                 RegKey key = nullptr;
                 long error = registry.openKey(root, "SOFTWARE\\Long", kKeyWrite, &key);
                 if (error != kErrorSuccess) return error;
                 error = registry.setText(key, "v", "x");
                 registry.closeKey(key);
                 return error;
             });
         }},
        {"deleting the key", [] {
             return onRoot([](RegistryApi& registry, RegKey root) { return registry.deleteKey(root, "SOFTWARE\\Long"); });
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const bool rewrite = std::filesystem::exists(path);
        std::vector<std::string> beside;  // what stands beside the store as the change puts it in place
        long result = 0;
        {
            StoreHook hook([&](StoreMoment moment) {
                if (moment != StoreMoment::placing) return;
                for (const std::string& seen : namesIn(store.dir))
                    if (seen != name) beside.push_back(seen);
            });
            result = change();
        }
        EXPECT_EQ(result, kErrorSuccess);
        for (const std::string& seen : beside) {
            EXPECT_LE(seen.size(), 255u) << seen;
            EXPECT_TRUE(isLock(seen) || isTemporary(seen)) << "not the store's: " << seen;
        }
        EXPECT_EQ(std::count_if(beside.begin(), beside.end(), isLock), 1) << ::testing::PrintToString(beside);
        if (rewrite) {
            EXPECT_GE(std::count_if(beside.begin(), beside.end(), isTemporary), 1) << ::testing::PrintToString(beside);
        }
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{name});
    }
    EXPECT_EQ(openAndClose("SOFTWARE\\Long"), kErrorFileNotFound);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StoreLongName, ::testing::Values(200, 239, 242, 246, 250, 255),
                         [](const auto& info) { return "Of" + std::to_string(info.param) + "Bytes"; });

// Two stores in one folder whose names, as long as the file system allows,
// differ only past the start that the names reserved for them keep have
// locks of their own: while a change of one holds its lock, a change of the
// other takes its own at once, and both land.
TEST(StoreLongNameLocks, TwoStoresDifferingPastTheKeptStartHaveLocksOfTheirOwn) {
    TempStore store;
    const std::string common = longName(255).substr(0, 250);
    const std::string one = store.dir + "/" + common + "1.reg", other = store.dir + "/" + common + "2.reg";
    ChangeStoppedAt first(StoreMoment::placing, [&] {
        ::setenv(kRegistryFileVariable, one.c_str(), 1);
        return std::to_string(createAndClose("SOFTWARE\\One"));
    });
    ASSERT_TRUE(first.reached()) << "the first change never came to place its store";
    const Child second = inChild([&] {
        ::setenv(kRegistryFileVariable, other.c_str(), 1);
        registryLockWait = 1s;
        std::size_t locks = 0;
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            for (const std::string& name : namesIn(store.dir))
                if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) ++locks;
        });
        const long result = createAndClose("SOFTWARE\\Other");
        return std::to_string(result) + ", " + std::to_string(locks) + " locks held";
    }, kGuard);
    EXPECT_EQ(second.outcome(), "0, 2 locks held");
    EXPECT_EQ(first.collect().outcome(), "0");
    EXPECT_NE(textOf(one).find(keyLine("One")), std::string::npos);
    EXPECT_NE(textOf(other).find(keyLine("Other")), std::string::npos);
    EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{common + "1.reg", common + "2.reg"}));
}


// A rewritten store that has no ACL gets none, whatever default its folder
// gives new files: an account the folder's default lets write, which the
// store does not, may not open the rewritten store for writing, whoever
// rewrote it.
TEST(NewStoreAccess, TakesNoAclFromTheFoldersDefault) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    for (const std::optional<Account>& writer : {std::optional<Account>(), std::optional<Account>(kMember)}) {
        SCOPED_TRACE(writer ? writer->name : "root");
        TempStore store;
        store.write("REGEDIT4\n");
        for (const std::string& path : {store.path, store.dir}) ASSERT_EQ(::chown(path.c_str(), 0, kSharedGroup), 0);
        ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
        ASSERT_EQ(::chmod(store.dir.c_str(), 0775), 0);
        setAttribute(store.dir, kDefaultAcl,
                     aclValue({{kAclUserObj, 7, kAclNoId},
                               {kAclUser, 7, kOutsider.uid},
                               {kAclGroupObj, 7, kAclNoId},
                               {kAclMask, 7, kAclNoId},
                               {kAclOther, 5, kAclNoId}}));
        const Child child = inChild([&] {
            if (writer) become(*writer);
            return std::to_string(createAndClose("SOFTWARE\\Written"));
        }, kGuard);
        EXPECT_EQ(child.outcome(), "0");
        EXPECT_NE(store.text().find(keyLine("Written")), std::string::npos);
        EXPECT_EQ(attributeOf(store.path, kAccessAcl), std::string("error: ") + std::strerror(ENODATA));
        struct stat status {};
        ASSERT_EQ(::lstat(store.path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0664u);
        EXPECT_EQ(openForWritingAs(kOutsider, store.path), "refused: Permission denied");
    }
}

// A writer that cannot give the new store the store's group (the store's
// owner, outside that group) gives the group it can give, its own, no more
// than all have: the owning group's entry of the store's ACL is cut to
// others' permissions, and the other entries stay. So neither a member of
// the store's group nor a member of the writer's own may open the
// rewritten store for writing, while the account the ACL names still may.
TEST(NewStoreAccess, AGroupItCouldNotGiveLeavesNoGroupMoreThanAllHave) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write("REGEDIT4\n");
    ASSERT_EQ(::chown(store.path.c_str(), kNobody, kSharedGroup), 0);
    ASSERT_EQ(::chown(store.dir.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), 0755), 0);
    const Account named{"named", kNobody - 3, {}}, writersGroup{"in the owner's group", kNobody - 2, {kNobody}};
    setAttribute(store.path, kAccessAcl,
                 aclValue({{kAclUserObj, 6, kAclNoId},
                           {kAclUser, 6, named.uid},
                           {kAclGroupObj, 6, kAclNoId},
                           {kAclMask, 6, kAclNoId},
                           {kAclOther, 4, kAclNoId}}));
    ASSERT_EQ(openForWritingAs(kMember, store.path), "opened") << "the member may write the store at first";

    const Child owners = inChild([] {
        become(kNobodyAccount);
        return std::to_string(createAndClose("SOFTWARE\\Owner's"));
    }, kGuard);
    EXPECT_EQ(owners.outcome(), "0");
    EXPECT_NE(store.text().find(keyLine("Owner's")), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::lstat(store.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, static_cast<gid_t>(kNobody)) << "given the writer's own group";
    EXPECT_EQ(attributeOf(store.path, kAccessAcl), aclValue({{kAclUserObj, 6, kAclNoId},
                                                            {kAclUser, 6, named.uid},
                                                            {kAclGroupObj, 4, kAclNoId},
                                                            {kAclMask, 6, kAclNoId},
                                                            {kAclOther, 4, kAclNoId}}));
    EXPECT_EQ(openForWritingAs(kMember, store.path), "refused: Permission denied") << kMember.name;
    EXPECT_EQ(openForWritingAs(writersGroup, store.path), "refused: Permission denied") << writersGroup.name;
    EXPECT_EQ(openForWritingAs(named, store.path), "opened") << named.name;
}

}  // namespace
