// Who makes, takes and removes the files beside the Linux registry store,
// and when. Where the file system cannot make a file without a name, a change
// makes its lock and its new store at once under their names, and another
// change may find such a file before its maker has taken it: the changes
// still land, one at a time, and what a killed one left keeps no change out;
// any other failure to make a file is an answer. Where the file system cannot
// exchange names, a file at the lock's name that another account may remove
// at any moment (in a sticky folder) is waited for, never removed, while one
// a change may rely on is made the lock in place or removed by its holder.
// A holder leaves the lock to the waiter that is next, the very file. And
// what clears a name the store reserves removes only a file no process
// holds. Each of these keeps two changes from holding the lock at once.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_seams.h"
#include "platform/store_lock.h"
#include "tests/registry_test_support.h"
#include "tests/store_test_support.h"
#include "tests/support/child_process.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

const Account kOutsider{"outsider", kNobody - 2, {}};
const std::string kText = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";

// Stands in, for its life, for a file system on which a file cannot be made
// without a name: registryOpenUnnamed fails with `error`.
class WithoutUnnamedFiles {
public:
    explicit WithoutUnnamedFiles(int error) : saved_(registryOpenUnnamed) {
        failure() = error;
        registryOpenUnnamed = [](const char*, int, mode_t) {
            errno = failure();
            return -1;
        };
    }
    ~WithoutUnnamedFiles() { registryOpenUnnamed = saved_; }
    WithoutUnnamedFiles(const WithoutUnnamedFiles&) = delete;
    WithoutUnnamedFiles& operator=(const WithoutUnnamedFiles&) = delete;

private:
    static int& failure() {
        static int error = 0;
        return error;
    }
    int (*saved_)(const char*, int, mode_t);
};

// The status of what stands at `path`, not following a link; none where
// nothing does.
std::optional<struct stat> statusAt(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

// Whose a file of the owner `uid` is, in words, among the accounts of these
// tests.
std::string whose(uid_t uid) {
    if (uid == 0) return "root's";
    if (uid == kNobody) return "the store's owner's";
    return uid == kOutsider.uid ? "the outsider's" : std::to_string(uid) + "'s";
}

// A mode's permission bits, in octal.
std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Sets the value "v" of SOFTWARE\<key> to `text`.
long setValue(const std::string& key, const std::string& text) {
    return onRoot([&](RegistryApi& registry, RegKey root) {
        RegKey opened = nullptr;
        long error = registry.openKey(root, "SOFTWARE\\" + key, kKeyWrite, &opened);
        if (error != kErrorSuccess) return error;
        error = registry.setText(opened, "v", text);
        registry.closeKey(opened);
        return error;
    });
}

long deleteKey(const std::string& key) {
    return onRoot([&](RegistryApi& registry, RegKey root) { return registry.deleteKey(root, "SOFTWARE\\" + key); });
}


// Where the file system cannot make a file without a name (registryOpenUnnamed
// fails with EOPNOTSUPP, EISDIR or EINVAL, as file systems do), a change makes
// its lock and its new store at once under their names: creating a key in a
// new store, setting a value and deleting the key all land, each writing the
// store's bytes, and leave the store alone in its folder. Any other failure
// (no access to the folder, no room) is the change's answer at once: nothing
// is made, and the store keeps its bytes and its file.
struct UnnamedCase {
    const char* name;
    int error;
    long answer;  // of a change whose files cannot be made without a name
};

void PrintTo(const UnnamedCase& c, std::ostream* out) { *out << c.name; }

class StoreWithoutUnnamedFiles : public ::testing::TestWithParam<UnnamedCase> {};

// A change in a child that cannot make files without a name: its answer,
// whether it came at once, and the names it made files under at once.
std::string changeWithout(int error, const std::string& dir, const std::function<long()>& change) {
    return inChild([&] {
        const WithoutUnnamedFiles refused(error);
        registryLockWait = 2s;
        std::set<std::string> madeNamed;
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::madeNamed) return;
            for (const std::string& name : namesIn(dir))
                if (name != "store.reg") madeNamed.insert(name);
        });
        const auto start = std::chrono::steady_clock::now();
        const long result = change();
        std::string said = std::to_string(result) + (std::chrono::steady_clock::now() - start < 1s ? ", at once" : "");
        for (const std::string& name : madeNamed) said += "; made " + name;
        return said;
    }, kGuard).outcome();
}

TEST_P(StoreWithoutUnnamedFiles, ChangesLandOrAnswerAtOnce) {
    const UnnamedCase& c = GetParam();
    TempStore store;
    const std::string made = "; made .store.reg.~dd-new; made store.reg.lock";
    const std::string software = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n";
    if (c.answer == kErrorSuccess) {
        EXPECT_EQ(changeWithout(c.error, store.dir, [] { return createAndClose("SOFTWARE\\Made"); }),
                  "0, at once" + made);
        EXPECT_EQ(store.text(), software + "\n" + keyLine("Made") + "\n");
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
        EXPECT_EQ(changeWithout(c.error, store.dir, [] { return setValue("Made", "x"); }), "0, at once" + made);
        EXPECT_EQ(store.text(), software + "\n" + keyLine("Made") + "\n\"v\"=\"x\"\n");
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
        EXPECT_EQ(changeWithout(c.error, store.dir, [] { return deleteKey("Made"); }), "0, at once" + made);
        EXPECT_EQ(store.text(), software);
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
        return;
    }
    const std::string answer = std::to_string(c.answer) + ", at once";
    EXPECT_EQ(changeWithout(c.error, store.dir, [] { return createAndClose("SOFTWARE\\Made"); }), answer)
        << "a new store";
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{});
    store.write(kText);
    const auto before = statusAt(store.path);
    EXPECT_EQ(changeWithout(c.error, store.dir, [] { return createAndClose("SOFTWARE\\Made"); }), answer)
        << "a rewrite";
    EXPECT_EQ(changeWithout(c.error, store.dir, [] { return deleteKey("Kept"); }), answer) << "a deletion";
    EXPECT_EQ(store.text(), kText);
    EXPECT_EQ(statusAt(store.path)->st_ino, before->st_ino);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Errors, StoreWithoutUnnamedFiles,
    ::testing::Values(UnnamedCase{"NotSupported", EOPNOTSUPP, kErrorSuccess},
                      UnnamedCase{"IsAFolder", EISDIR, kErrorSuccess},
                      UnnamedCase{"InvalidFlags", EINVAL, kErrorSuccess},
                      UnnamedCase{"NoAccess", EACCES, kErrorAccessDenied},
                      UnnamedCase{"NoRoom", ENOSPC, kErrorDiskFull}),
    [](const auto& info) { return std::string(info.param.name); });


// A change of `key` that cannot make files without a name, with the bound
// `bound`, as `who` (root where none): its answer.
std::function<std::string()> changeMadeNamed(const std::string& key, std::chrono::milliseconds bound,
                                             const std::optional<Account>& who = std::nullopt) {
    return [key, bound, who] {
        if (who) become(*who);
        const WithoutUnnamedFiles refused(EOPNOTSUPP);
        registryLockWait = bound;
        return std::to_string(createAndClose("SOFTWARE\\" + key));
    };
}

// Two changes whose files are made under their names at once. The first
// makes its fresh lock at the lock's name and is stopped before it takes it;
// meanwhile a second change takes that very file as the lock, lands, and
// removes it as it lets it go, and a third makes a fresh lock and holds it.
// The first, going on, takes a file its name no longer names: it makes its
// lock again, finds the third's, and waits for it, so that it lands only
// once the third has let go. Every change lands, one at a time, and nothing
// is left beside the store.
TEST(StoreFilesMadeNamed, ALockAnotherChangeTookFirstIsMadeAgain) {
    TempStore store;
    store.write(kText);
    const std::string lock = store.path + ".lock";
    ChangeStoppedAt first(StoreMoment::madeNamed, changeMadeNamed("First", 3s));
    ASSERT_TRUE(first.reached()) << "the first change never made a file under its name";
    const std::optional<struct stat> made = statusAt(lock);
    ASSERT_TRUE(made) << "the first change made no lock at the lock's name";

    const Child second = inChild([&] {
        ino_t held = 0;
        StoreHook hook([&](StoreMoment moment) {
            if (const std::optional<struct stat> now = statusAt(lock); moment == StoreMoment::placing && now)
                held = now->st_ino;
        });
        const std::string answer = changeMadeNamed("Second", 1s)();
        return answer + (held == made->st_ino ? ", holding the first's file" : ", holding another file");
    }, kGuard);
    EXPECT_EQ(second.outcome(), "0, holding the first's file");
    EXPECT_FALSE(statusAt(lock)) << "the second change left the lock";

    ChangeStoppedAt third(StoreMoment::placingLock, changeMadeNamed("Third", 3s));
    ASSERT_TRUE(third.reached()) << "the third change never came to place its lock";
    const std::optional<struct stat> thirds = statusAt(lock);
    ASSERT_TRUE(thirds) << "the third change made no lock at the lock's name";
    first.goOn();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(store.text().find(keyLine("First")), std::string::npos) << "landed while the third held the lock";
    EXPECT_EQ(statusAt(lock)->st_ino, thirds->st_ino) << "the third's lock was replaced while it was held";

    EXPECT_EQ(third.collect().outcome(), "0");
    EXPECT_EQ(first.collect().outcome(), "0");
    for (const char* key : {"Kept", "First", "Second", "Third"})
        EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << key;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

// Two changes whose files are made under their names at once, each to
// replace a link at the lock's name. The first makes its fresh lock at
// ".store.reg.~dd-lock", takes it, and is stopped before it exchanges it for
// the link; the second, which needs that name too, leaves the file there,
// held as it is, and waits. The first, going on, puts its lock in place and
// is stopped again as it puts its store in place: the second does not come
// to put its own store in place meanwhile; it lands once the first has let
// go. Were the held file taken from its maker, the first would hold a file
// no longer named, and the second the fresh lock it had put there, at once.
TEST(StoreFilesMadeNamed, AFreshLockHeldAtItsNameIsLeftToItsMaker) {
    TempStore store;
    store.write(kText);
    const std::string lock = store.path + ".lock", fresh = store.dir + "/.store.reg.~dd-lock";
    std::filesystem::create_symlink("elsewhere", lock);
    const std::vector<StoreMoment> stops{StoreMoment::placingLock, StoreMoment::placing};
    ChangeStoppedAt first(stops, changeMadeNamed("First", 3s));
    ASSERT_TRUE(first.reached()) << "the first change never came to put its fresh lock in place";
    const std::optional<struct stat> made = statusAt(fresh);
    ASSERT_TRUE(made) << "the first change made no fresh lock at " << fresh;

    ChangeStoppedAt second(stops, changeMadeNamed("Second", 3s));
    const bool secondPlacedALock = second.reached(300ms);
    EXPECT_FALSE(secondPlacedALock) << "the second change made a fresh lock of its own meanwhile";
    EXPECT_EQ(statusAt(fresh) ? statusAt(fresh)->st_ino : 0, made->st_ino) << "the held fresh lock was taken";
    first.goOn();
    ASSERT_TRUE(first.reached()) << "the first change never came to put its store in place";
    if (secondPlacedALock) second.goOn();
    EXPECT_FALSE(second.reached(300ms)) << "both changes held the lock at once";
    EXPECT_EQ(store.text().find(keyLine("Second")), std::string::npos) << "landed while the first held the lock";

    EXPECT_EQ(first.collect().outcome(), "0");
    EXPECT_EQ(second.collect().outcome(), "0");
    for (const char* key : {"Kept", "First", "Second"})
        EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << key;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

// A change killed just after it made a file under its name, before it took
// it, leaves that file, held by no process: its fresh lock at the lock's
// name, or, where it was to replace a link there, its fresh lock at
// ".store.reg.~dd-lock" beside the link. The store's owner's leftover keeps
// no change out: root's change and the owner's each land and leave the
// store alone in its folder, and what ddhost reads of the lock before names
// no holder. Root's leftover is root's 0600 file, not yet given to the
// store's owner: root's next change lands, while the owner, who may not
// open it, cannot tell it from a lock a process holds and waits for it in
// vain, and ddhost names it as a file of root's the owner may not open.
struct KilledMakerCase {
    const char* name;
    std::optional<Account> killed;  // whose change was killed; root where none
    bool linkAtLock;                // a link stood at the lock's name
    const char* left;               // what the killed change left, by name
    const char* owners;             // what the store's owner's change then sees and answers
};

void PrintTo(const KilledMakerCase& c, std::ostream* out) { *out << c.name; }

class StoreKilledMaker : public ::testing::TestWithParam<KilledMakerCase> {};

TEST_P(StoreKilledMaker, LeavesAFileThatKeepsNoChangeOut) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const KilledMakerCase& c = GetParam();
    TempStore store;
    store.write(kText);
    giveToNobody(store, false);
    const std::string lock = store.path + ".lock", left = store.dir + "/" + c.left;
    for (const std::optional<Account>& writer : {std::optional<Account>(), std::optional<Account>(kNobodyAccount)}) {
        SCOPED_TRACE(writer ? "the store's owner changes the store" : "root changes the store");
        if (c.linkAtLock) std::filesystem::create_symlink("elsewhere", lock);
        {
            ChangeStoppedAt killed(StoreMoment::madeNamed, changeMadeNamed("Killed", 1s, c.killed));
            ASSERT_TRUE(killed.reached()) << "the change never made a file under its name";
        }  // killed there
        ASSERT_TRUE(statusAt(left)) << "nothing left at " << c.left;
        const std::string key = writer ? "Owner's" : "Root's";
        const Child after = inChild([&] {
            if (writer) become(*writer);
            const LockSighting seen = registryLockSight(store.path);
            const std::string sight =
                seen.sight == LockSight::held       ? "a holder named at " + seen.path
                : seen.sight == LockSight::unopened ? "a file of " + whose(seen.owner) + " it may not open at " +
                                                          std::filesystem::path(seen.path).filename().string()
                                                    : "no holder named";
            return sight + "; " + changeMadeNamed(key, 1s)();
        }, kGuard);
        const std::string expected = writer ? c.owners : "no holder named; 0";
        EXPECT_EQ(after.outcome(), expected);
        if (expected.back() == '0') {
            EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << store.text();
            EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
        } else {
            EXPECT_EQ(store.text().find(keyLine(key)), std::string::npos) << store.text();
            EXPECT_TRUE(statusAt(left)) << "what root's killed change left was removed";
            std::filesystem::remove(left);
            std::filesystem::remove(lock);
        }
        EXPECT_EQ(store.text().find(keyLine("Killed")), std::string::npos) << store.text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Killed, StoreKilledMaker,
    ::testing::Values(KilledMakerCase{"TheOwnersAtTheLocksName", kNobodyAccount, false, "store.reg.lock",
                                      "no holder named; 0"},
                      KilledMakerCase{"TheOwnersAtTheFreshLocksName", kNobodyAccount, true, ".store.reg.~dd-lock",
                                      "no holder named; 0"},
                      KilledMakerCase{"RootsAtTheLocksName", std::nullopt, false, "store.reg.lock",
                                      "a file of root's it may not open at store.reg.lock; 33"},
                      KilledMakerCase{"RootsAtTheFreshLocksName", std::nullopt, true, ".store.reg.~dd-lock",
                                      "a file of root's it may not open at .store.reg.~dd-lock; 33"}),
    [](const auto& info) { return std::string(info.param.name); });


// Where the file system cannot exchange names (renameat2 refuses its flags),
// what a change does with an empty file, free, left at the lock's name in a
// folder with the sticky bit. Another account's (one that may not change
// the store) may be removed by that account at any moment, so no change
// removes it, root's included: each waits for it and answers 33, the file
// and the store stay as they were, and what ddhost reads of the lock names
// it as kept by that account. A file of the change's own account, the
// store's owner's or root's, is made the lock in place (the very file, the
// store's owner's, 0600) and the change lands; root removes, as its holder,
// a file of the store's owner's and makes a fresh lock, while the store's
// owner may neither replace nor remove one of root's, and waits. In a folder
// without the sticky bit, the store's owner's, another account's file is
// removed by the change that holds it, and a fresh lock takes its place.
// The test holds the file left open, so that its inode passes to no fresh
// lock.
struct NoExchangeCase {
    const char* name;
    bool sticky;      // the folder is root's and 01777, else the store's owner's and 0755
    uid_t fileOwner;  // of the empty file, 0644, left at the lock's name
    // What root's change and the store's owner's answer and hold as they
    // put their new store in place, or what keeps them out: $L for the
    // lock's path.
    const char* roots;
    const char* owners;
};

void PrintTo(const NoExchangeCase& c, std::ostream* out) { *out << c.name; }

class StoreLockWithoutExchange : public ::testing::TestWithParam<NoExchangeCase> {};

TEST_P(StoreLockWithoutExchange, RemovesNoFileAnotherAccountMayRemove) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const NoExchangeCase& c = GetParam();
    TempStore store;
    store.write(kText);
    giveToNobody(store, false);
    if (c.sticky) {
        ASSERT_EQ(::chown(store.dir.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(store.dir.c_str(), 01777), 0);
    }
    const std::string lock = store.path + ".lock";
    for (const std::optional<Account>& writer : {std::optional<Account>(), std::optional<Account>(kNobodyAccount)}) {
        SCOPED_TRACE(writer ? "the store's owner changes the store" : "root changes the store");
        std::string outcome = writer ? c.owners : c.roots;
        if (const std::size_t at = outcome.find("$L"); at != std::string::npos) outcome.replace(at, 2, lock);
        if (!statusAt(lock)) leaveFile(lock, c.fileOwner, c.fileOwner, 0644);
        const FileDescriptorForTest pinned(::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat left {};
        ASSERT_EQ(::fstat(pinned.fd, &left), 0);
        const std::string key = writer ? "Owner's" : "Root's", before = store.text();
        const Child child = inChild([&] {
            if (writer) become(*writer);
            const WithoutExchange refusing;
            registryLockWait = 300ms;
            std::optional<struct stat> held;
            StoreHook hook([&](StoreMoment moment) {
                if (moment == StoreMoment::placing) held = statusAt(lock);
            });
            const auto start = std::chrono::steady_clock::now();
            const long result = createAndClose("SOFTWARE\\" + key);
            std::string said = std::to_string(result);
            if (std::chrono::steady_clock::now() - start >= 300ms) said += ", after the wait";
            if (held)
                said += std::string("; held ") + (held->st_ino == left.st_ino ? "the file left" : "a fresh file") +
                        ", " + whose(held->st_uid) + ", " + octal(held->st_mode);
            const LockSighting seen = registryLockSight(store.path);
            if (seen.sight == LockSight::keptByAnother)
                said += "; kept by another: " + whose(seen.owner) + " at " + seen.path;
            else if (seen.sight == LockSight::unremovable)
                said += "; not to be replaced by this account: " + whose(seen.owner) + " at " + seen.path;
            return said;
        }, kGuard);
        EXPECT_EQ(child.outcome(), outcome);
        if (outcome.rfind("33", 0) == 0) {
            const std::optional<struct stat> now = statusAt(lock);
            ASSERT_TRUE(now) << "the file left was removed";
            EXPECT_EQ(now->st_ino, left.st_ino);
            EXPECT_EQ(now->st_uid, c.fileOwner);
            EXPECT_EQ(now->st_mode & 07777, 0644u);
            EXPECT_EQ(store.text(), before);
        } else {
            EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << store.text();
            EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreLockWithoutExchange,
    ::testing::Values(
        NoExchangeCase{"AnotherAccountsInAStickyFolder", true, kOutsider.uid,
                       "33, after the wait; kept by another: the outsider's at $L",
                       "33, after the wait; kept by another: the outsider's at $L"},
        NoExchangeCase{"TheStoresOwnersInAStickyFolder", true, kNobody,
                       "0; held a fresh file, the store's owner's, 0600",
                       "0; held the file left, the store's owner's, 0600"},
        NoExchangeCase{"RootsInAStickyFolder", true, 0, "0; held the file left, the store's owner's, 0600",
                       "33, after the wait; not to be replaced by this account: root's at $L"},
        NoExchangeCase{"AnotherAccountsInAFolderWithoutTheStickyBit", false, kOutsider.uid,
                       "0; held a fresh file, the store's owner's, 0600",
                       "0; held a fresh file, the store's owner's, 0600"}),
    [](const auto& info) { return std::string(info.param.name); });


// A holder letting the lock go while a waiter is next leaves it in place for
// that waiter: the waiter then holds the very file the holder held, not a
// fresh one made after the holder removed it. The test holds that file open
// from before the holder lets go, so that its inode cannot pass to another
// file; the waiter, putting its store in place, holds the file that inode
// names, still at the lock's name. Both changes land, and the lock goes with
// the last.
TEST(StoreLockTurn, IsHandedOnToTheWaiterThatIsNext) {
    TempStore store;
    store.write(kText);
    const std::string lock = store.path + ".lock";
    const auto change = [](const std::string& key) {
        return [key] {
            registryLockWait = 2s;
            return std::to_string(createAndClose("SOFTWARE\\" + key));
        };
    };
    ChangeStoppedAt holder(StoreMoment::letGo, change("Holder"));
    ASSERT_TRUE(holder.reached()) << "the holder never came to let the lock go";
    ChangeStoppedAt waiter(StoreMoment::placing, change("Waiter"));
    ASSERT_TRUE(aWaiterBecomesNext(lock)) << "the waiting change never took its place as the next";
    const FileDescriptorForTest pinned(::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    ASSERT_GE(pinned.fd, 0) << std::strerror(errno);
    struct stat handed {};
    ASSERT_EQ(::fstat(pinned.fd, &handed), 0);

    EXPECT_EQ(holder.collect().outcome(), "0");
    ASSERT_TRUE(waiter.reached()) << "the waiter never came to put its store in place";
    const std::optional<struct stat> held = statusAt(lock);
    ASSERT_TRUE(held) << "no lock while the waiter puts its store in place";
    EXPECT_EQ(held->st_dev, handed.st_dev);
    EXPECT_EQ(held->st_ino, handed.st_ino) << "the waiter holds another file than the one handed on";
    EXPECT_EQ(::flock(pinned.fd, LOCK_EX | LOCK_NB), -1) << "the lock handed on is held by no one";
    EXPECT_EQ(waiter.collect().outcome(), "0");
    for (const char* key : {"Kept", "Holder", "Waiter"})
        EXPECT_NE(store.text().find(keyLine(key)), std::string::npos) << key;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}


// What clears a name the store reserves beside it removes only a file that
// no process holds: a file another process holds (its flock) at the new
// store's name, or at the fresh lock's name where a change must replace what
// stands at the lock's name (a link, or another account's empty file), is
// left in place, and the change waits for it and answers 33 once its bound
// has passed, changing nothing. A change waiting for it meanwhile removes it
// once the process lets it go, and lands, and nothing is left beside the
// store.
struct HeldReservedCase {
    const char* name;
    const char* reserved;
    std::function<void(const std::string& lock)> atLock;  // what stands at the lock's name; none where null
};

void PrintTo(const HeldReservedCase& c, std::ostream* out) { *out << c.name; }

class StoreReservedNameHeld : public ::testing::TestWithParam<HeldReservedCase> {};

TEST_P(StoreReservedNameHeld, IsWaitedForUntilLetGo) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another account needs root";
    const HeldReservedCase& c = GetParam();
    TempStore store;
    store.write(kText);
    const std::string lock = store.path + ".lock", reserved = store.dir + "/" + c.reserved;
    if (c.atLock) c.atLock(lock);
    std::optional<HeldLock> held;
    held.emplace(reserved);
    const std::optional<struct stat> heldFile = statusAt(reserved), atLock = statusAt(lock);
    const std::vector<std::string> before = namesIn(store.dir);
    const auto change = [](const std::string& key, std::chrono::milliseconds bound) {
        return beside([key, bound] {
            registryLockWait = bound;
            const auto start = std::chrono::steady_clock::now();
            const long result = createAndClose("SOFTWARE\\" + key);
            const bool waited = std::chrono::steady_clock::now() - start >= bound;
            return std::to_string(result) + (waited ? ", after the wait" : "");
        });
    };

    EXPECT_EQ(change("Refused", 300ms)->collect().outcome(), "33, after the wait");
    EXPECT_EQ(namesIn(store.dir), before);
    EXPECT_EQ(statusAt(reserved)->st_ino, heldFile->st_ino) << "the held file was replaced";
    if (atLock) {
        EXPECT_EQ(statusAt(lock)->st_ino, atLock->st_ino) << "what stood at the lock's name was replaced";
    }
    EXPECT_EQ(store.text(), kText);

    const auto waiting = change("Waited", 3s);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(statusAt(reserved)->st_ino, heldFile->st_ino) << "the held file was replaced";
    held.reset();
    EXPECT_EQ(waiting->collect().outcome(), "0");
    EXPECT_EQ(store.text(), kText + "\n" + keyLine("Waited") + "\n");
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoreReservedNameHeld,
    ::testing::Values(
        HeldReservedCase{"TheNewStoresName", ".store.reg.~dd-new", nullptr},
        HeldReservedCase{"TheFreshLocksNameForALink", ".store.reg.~dd-lock",
                         [](const std::string& lock) { std::filesystem::create_symlink("elsewhere", lock); }},
        HeldReservedCase{"TheFreshLocksNameForAnotherAccountsFile", ".store.reg.~dd-lock",
                         [](const std::string& lock) { leaveFile(lock, kOutsider.uid, kOutsider.uid, 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
