// What a change of the Linux registry store leaves of what others do while
// it runs, and what it makes beside the store: a change of the store's
// access made meanwhile stays, on either side of the exchange and where the
// file system cannot exchange, and a store given away meanwhile is put back
// and the owner's change refused; changes land where the file system
// refuses the waiter's claim, and a lock call that fails ends a change at
// once with nothing left; only the store's owner and root change a store in
// a sticky folder; files at names like an earlier version's temporaries are
// neither opened nor removed; what a change makes appears at its name only
// with its final access, and what a killed change left there the next
// change of the owner or root removes; what stands at the new store's name
// is removed or waited for; a store's name may be as long as the file
// system allows, and a store whose name is another's shortened base shares
// its lock; a new store takes no ACL from its folder's default, and the
// owner of a store whose group it cannot give is refused before anything is
// made.
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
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

// Groups of the store's owner beside the store's own, and a group it is no
// member of.
constexpr gid_t kOwnersGroup = kSharedGroup + 1, kOwnersOtherGroup = kSharedGroup + 2,
                kForeignGroup = kSharedGroup + 3;

// Accounts beside root and kNobodyAccount (nobody in no group but its
// own): the owner of a SharedStore, nobody as a member of the store's group
// and of the groups above, so that it may give the store those groups; a
// member of the store's group that owns nothing; and an account that may
// not write the store.
const Account kOwner{"the store's owner", kNobody, {kSharedGroup, kOwnersGroup, kOwnersOtherGroup}};
const Account kMember{"member", kNobody - 1, {kSharedGroup}};
const Account kOutsider{"outsider", kNobody - 2, {}};

// The ACL of a store of mode 0664 whose `named` accounts may write it too,
// its mask and others' entry as given.
std::vector<AclEntry> storeAcl(std::vector<uid_t> named, std::uint16_t mask = 6, std::uint16_t others = 4) {
    std::sort(named.begin(), named.end());
    std::vector<AclEntry> entries{{kAclUserObj, 6, kAclNoId}};
    for (const uid_t uid : named) entries.push_back({kAclUser, 6, uid});
    entries.push_back({kAclGroupObj, 6, kAclNoId});
    entries.push_back({kAclMask, mask, kAclNoId});
    entries.push_back({kAclOther, others, kAclNoId});
    return entries;
}

// What the access ACL of the file at `path` reads as where it has none.
const std::string kNoAcl = std::string("error: ") + std::strerror(ENODATA);

// What `account` gets opening the file at `path` for writing.
std::string openForWritingAs(const Account& account, const std::string& path) {
    return inChild([&] {
        become(account);
        FileDescriptorForTest opened(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        return opened.fd >= 0 ? std::string("opened") : std::string("refused: ") + std::strerror(errno);
    }, kGuard).outcome();
}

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



// A change of the store's access that root makes while root's change runs
// stays made: it is made on the store read, once the new store is written
// and before it is put in place, or just after the exchange, when it is the
// old store it reaches, and the change carries it over. After the change
// the store has the access so changed, the account it shut out stays shut
// out, and the store holds the change's key.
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
    EXPECT_EQ(attributeOf(store.path, kAccessAcl), c.aclAfter.empty() ? kNoAcl : aclValue(c.aclAfter));
    EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
    EXPECT_NE(store.text().find(keyLine("Kept")), std::string::npos) << store.text();
    EXPECT_EQ(openForWritingAs(c.shutOut, store.path), "refused: Permission denied") << c.shutOut.name;
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<AccessChangeCase> accessChanges() {
    const std::vector<AclEntry> twoNamed = storeAcl({kNobody - 3, kNobody - 2}), oneNamed = storeAcl({kNobody - 3});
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
             if (::fchown(fd, static_cast<uid_t>(-1), kOwnersGroup) != 0) fail("chgrp");
         },
         kNobody, kOwnersGroup, 0664, {}, kMember},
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


// Runs `work` in a child process whose change stops at the first of each of
// the store's `moments` that it comes to, until the test has done `act`
// there: what the work returned, or how the child ended.
std::string changeStoppedAtEach(const std::vector<StoreMoment>& moments, const std::function<std::string()>& work,
                                const std::function<void(StoreMoment)>& act) {
    ChangeStoppedAt change(moments, work);
    std::string failed;
    while (const std::optional<StoreMoment> stop = change.next()) {
        try {
            act(*stop);
        } catch (const std::exception& e) {
            failed += e.what();
        }
        change.goOn();
    }
    const std::string outcome = change.collect().outcome();
    return failed.empty() ? outcome : "the test could not act: " + failed;
}

// A change of one field of the access of the file at `path`, as root makes it.
using AccessEdit = std::function<void(const std::string& path)>;

AccessEdit chmodTo(mode_t mode) {
    return [mode](const std::string& path) {
        if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error(std::string("chmod: ") + std::strerror(errno));
    };
}
AccessEdit chownTo(uid_t owner) {
    return [owner](const std::string& path) {
        if (::chown(path.c_str(), owner, static_cast<gid_t>(-1)) != 0)
            throw std::runtime_error(std::string("chown: ") + std::strerror(errno));
    };
}
AccessEdit chgrpTo(gid_t group) {
    return [group](const std::string& path) {
        if (::chown(path.c_str(), static_cast<uid_t>(-1), group) != 0)
            throw std::runtime_error(std::string("chgrp: ") + std::strerror(errno));
    };
}
AccessEdit aclTo(const std::vector<AclEntry>& entries) {
    return [entries](const std::string& path) { setAttribute(path, kAccessAcl, aclValue(entries)); };
}

// A change of the store by root, or by the store's owner.
struct Changer {
    const char* name;
    std::optional<Account> account;  // none: root
};
const Changer kRootsChange{"RootsChange", std::nullopt}, kOwnersChange{"OwnersChange", kOwner};

// What the store's access is after a change.
struct AccessSeen {
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::vector<AclEntry> acl;  // none: no ACL
};

// Expects the store at `path` to have the access `expected`.
void expectAccess(const std::string& path, const AccessSeen& expected) {
    struct stat now {};
    ASSERT_EQ(::lstat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_uid, expected.owner);
    EXPECT_EQ(now.st_gid, expected.group);
    EXPECT_EQ(now.st_mode & 07777, expected.mode);
    EXPECT_EQ(attributeOf(path, kAccessAcl), expected.acl.empty() ? kNoAcl : aclValue(expected.acl));
}

// The change `changer` makes creating SOFTWARE\Changed, run in a child
// process that stops where the test acts on the store's access.
std::function<std::string()> changeOf(const Changer& changer) {
    return [changer] {
        if (changer.account) become(*changer.account);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Changed"));
    };
}

// The answer of `changer`'s change, made where the file system cannot
// exchange when `withoutExchange`, while `edit` changes the store at `path`
// when the change comes to `moment`; and whether the edit came on the old
// store (of inode `old`) or on another file.
std::pair<std::string, std::string> editedAt(StoreMoment moment, const Changer& changer, bool withoutExchange,
                                             const std::string& path, ino_t old, const AccessEdit& edit) {
    const std::function<std::string()> change = changeOf(changer);
    std::string acted;
    const std::string outcome = changeStoppedAtEach(
        {moment},
        [&] {
            std::optional<WithoutExchange> renameOnly;
            if (withoutExchange) renameOnly.emplace();
            return change();
        },
        [&](StoreMoment) {
            struct stat now {};
            if (::lstat(path.c_str(), &now) != 0) throw std::runtime_error("no store");
            acted = now.st_ino == old ? "on the old store" : "on another file";
            edit(path);
        });
    return {outcome, acted};
}

// One field of the store's access changed on the old store just before the
// exchange (moment placing) and one on the store, now the new one, just
// after it (moment placed), while the store's owner or root changes it: the
// change carries over what changed on the old store, field by field, and
// leaves what changed on the new one, so that the store ends with both
// changes, and with the change's key. Where both change one field, the
// later, made on the new store, stays. A store given to another account is
// root's change's alone to carry over (the owner's change is refused where
// the old store was given away, StoreAccessChangedMeanwhileTakenFromTheOwner,
// and leaves a new store given away as it is,
// StoreAccessChangedMeanwhileGivenAwayAfterTheExchange).
struct AroundTheExchangeCase {
    std::string name;
    std::vector<AclEntry> acl;  // of the store at first, beside its mode 0664; none: no ACL
    AccessEdit before, after;
    bool rootsAlone;  // a store given to another account: StoreAccessChangedMeanwhileGivenAwayAfterTheExchange
    AccessSeen expected;
    Changer changer = kRootsChange;
};

void PrintTo(const AroundTheExchangeCase& c, std::ostream* out) { *out << c.name; }

class StoreAccessChangedMeanwhileAroundTheExchange : public ::testing::TestWithParam<AroundTheExchangeCase> {};

TEST_P(StoreAccessChangedMeanwhileAroundTheExchange, BothChangesStay) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing another account's store needs root";
    const AroundTheExchangeCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    if (!c.acl.empty()) setAttribute(store.path, kAccessAcl, aclValue(c.acl));
    struct stat old {};
    ASSERT_EQ(::lstat(store.path.c_str(), &old), 0);

    std::string acted;
    const std::string outcome = changeStoppedAtEach(
        {StoreMoment::placing, StoreMoment::placed}, changeOf(c.changer), [&](StoreMoment moment) {
            struct stat now {};
            if (::lstat(store.path.c_str(), &now) != 0) throw std::runtime_error("no store");
            const bool oldStore = now.st_ino == old.st_ino;
            if (moment == StoreMoment::placing) {
                acted += oldStore ? "before, on the old store; " : "before, on another file; ";
                c.before(store.path);
            } else {
                acted += oldStore ? "after, on the old store" : "after, on the new store";
                c.after(store.path);
            }
        });
    EXPECT_EQ(outcome, "0");
    EXPECT_EQ(acted, "before, on the old store; after, on the new store");
    expectAccess(store.path, c.expected);
    EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
    EXPECT_NE(store.text().find(keyLine("Kept")), std::string::npos) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<AroundTheExchangeCase> aroundTheExchange() {
    const std::vector<AclEntry> twoNamed = storeAcl({kNobody - 3, kNobody - 2}), oneNamed = storeAcl({kNobody - 3}),
                                otherNamed = storeAcl({kNobody - 2});
    const std::vector<AroundTheExchangeCase> changes{
        {"ChownBeforeChmodAfter", {}, chownTo(kNobody - 1), chmodTo(0600), true,
         {kNobody - 1, kSharedGroup, 0600, {}}},
        {"ChmodBeforeChownAfter", {}, chmodTo(0640), chownTo(kNobody - 1), true,
         {kNobody - 1, kSharedGroup, 0640, {}}},
        // A chmod changes the ACL's mask and others' entry too: the entry
        // removed after stays, under the mask the chmod gave.
        {"ChmodBeforeAnAclEntryRemovedAfter", twoNamed, chmodTo(0640), aclTo(oneNamed), false,
         {kNobody, kSharedGroup, 0640, storeAcl({kNobody - 3}, 4, 0)}},
        // The chmod after rewrites the new store's mask and others' entry,
        // which is a change of its mode, not of the entries beyond it.
        {"AnAclEntryRemovedBeforeChmodAfter", twoNamed, aclTo(oneNamed), chmodTo(0640), false,
         {kNobody, kSharedGroup, 0640, storeAcl({kNobody - 3}, 4, 0)}},
        {"ChmodBeforeChgrpToAGroupTheOwnerIsNoMemberOfAfter", {}, chmodTo(0640), chgrpTo(kForeignGroup), false,
         {kNobody, kForeignGroup, 0640, {}}},
        {"ChgrpBeforeChmodAfter", {}, chgrpTo(kOwnersGroup), chmodTo(0600), false,
         {kNobody, kOwnersGroup, 0600, {}}},
        {"AnAclEntryRemovedBeforeChgrpAfter", twoNamed, aclTo(oneNamed), chgrpTo(kOwnersGroup), false,
         {kNobody, kOwnersGroup, 0664, oneNamed}},
        {"ChmodOnBothSides", {}, chmodTo(0644), chmodTo(0600), false, {kNobody, kSharedGroup, 0600, {}}},
        {"ChgrpOnBothSides", {}, chgrpTo(kOwnersGroup), chgrpTo(kOwnersOtherGroup), false,
         {kNobody, kOwnersOtherGroup, 0664, {}}},
        {"AclOnBothSides", twoNamed, aclTo(oneNamed), aclTo(otherNamed), false,
         {kNobody, kSharedGroup, 0664, otherNamed}},
        {"ChownOnBothSides", {}, chownTo(kNobody - 1), chownTo(kNobody - 3), true,
         {kNobody - 3, kSharedGroup, 0664, {}}},
    };
    std::vector<AroundTheExchangeCase> cases;
    for (const Changer& changer : {kRootsChange, kOwnersChange})
        for (AroundTheExchangeCase c : changes) {
            if (c.rootsAlone && changer.account) continue;
            c.changer = changer;
            c.name = std::string(changer.name) + "_" + c.name;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, StoreAccessChangedMeanwhileAroundTheExchange,
                         ::testing::ValuesIn(aroundTheExchange()),
                         [](const auto& info) { return info.param.name; });

// Where the file system cannot exchange, the change renames its new store
// over the store: a chmod or a chgrp made on the store while the change
// runs, once the new store is written (moment replacing) or just before the
// rename (moment placing), is carried over to the new store all the same,
// whether root or the store's owner changes the store; the store holds the
// change's key and no temporary stays.
struct WithoutExchangeCase {
    std::string name;
    StoreMoment moment;
    AccessEdit edit;
    AccessSeen expected;
    Changer changer;
};

void PrintTo(const WithoutExchangeCase& c, std::ostream* out) { *out << c.name; }

class StoreAccessChangedMeanwhileWithoutExchange : public ::testing::TestWithParam<WithoutExchangeCase> {};

TEST_P(StoreAccessChangedMeanwhileWithoutExchange, StaysChanged) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing another account's store needs root";
    const WithoutExchangeCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    struct stat old {};
    ASSERT_EQ(::lstat(store.path.c_str(), &old), 0);

    const auto [outcome, acted] = editedAt(c.moment, c.changer, true, store.path, old.st_ino, c.edit);
    EXPECT_EQ(outcome, "0");
    EXPECT_EQ(acted, "on the old store");
    struct stat now {};
    ASSERT_EQ(::lstat(store.path.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino) << "not rewritten";
    expectAccess(store.path, c.expected);
    EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<WithoutExchangeCase> withoutExchange() {
    std::vector<WithoutExchangeCase> cases;
    for (const Changer& changer : {kRootsChange, kOwnersChange})
        for (const auto& [moment, when] : {std::pair{StoreMoment::replacing, "AsTheNewStoreIsWritten"},
                                           std::pair{StoreMoment::placing, "JustBeforeTheRename"}}) {
            const std::string prefix = std::string(changer.name) + "_";
            cases.push_back({prefix + "Chmod" + when, moment, chmodTo(0640), {kNobody, kSharedGroup, 0640, {}}, changer});
            cases.push_back({prefix + "Chgrp" + when, moment, chgrpTo(kOwnersGroup),
                             {kNobody, kOwnersGroup, 0664, {}}, changer});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, StoreAccessChangedMeanwhileWithoutExchange, ::testing::ValuesIn(withoutExchange()),
                         [](const auto& info) { return info.param.name; });


// While the store's owner changes the store, root gives it to another
// account, or to a group the owner is no member of, once the new store is
// written or just before the exchange. The owner's change cannot give the
// new store that owner or group: it puts the old store back and is refused
// with 5. Where the file system cannot exchange, the store it renames over
// could not go back: the change looks at it just before, and is refused the
// same way. The store is the very file it was, with root's change of access
// and without the change's key, byte for byte as it was; no temporary and
// no lock stays.
struct TakenFromTheOwnerCase {
    std::string name;
    StoreMoment moment;
    AccessEdit edit;
    AccessSeen expected;
    bool withoutExchange = false;
};

void PrintTo(const TakenFromTheOwnerCase& c, std::ostream* out) { *out << c.name; }

class StoreAccessChangedMeanwhileTakenFromTheOwner : public ::testing::TestWithParam<TakenFromTheOwnerCase> {};

TEST_P(StoreAccessChangedMeanwhileTakenFromTheOwner, TheStoreGoesBackAndTheChangeIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing another account's store needs root";
    const TakenFromTheOwnerCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    struct stat old {};
    ASSERT_EQ(::lstat(store.path.c_str(), &old), 0);

    const auto [outcome, acted] =
        editedAt(c.moment, kOwnersChange, c.withoutExchange, store.path, old.st_ino, c.edit);
    EXPECT_EQ(outcome, "5");
    EXPECT_EQ(acted, "on the old store");
    struct stat now {};
    ASSERT_EQ(::lstat(store.path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino) << "the old store was not put back";
    expectAccess(store.path, c.expected);
    EXPECT_EQ(store.text(), shared.text);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<TakenFromTheOwnerCase> takenFromTheOwner() {
    std::vector<TakenFromTheOwnerCase> cases;
    for (const auto& [moment, when] : {std::pair{StoreMoment::replacing, "AsTheNewStoreIsWritten"},
                                       std::pair{StoreMoment::placing, "JustBeforeTheExchange"}}) {
        cases.push_back({std::string("GivenToAnotherAccount") + when, moment, chownTo(kNobody - 1),
                         {kNobody - 1, kSharedGroup, 0664, {}}});
        cases.push_back({std::string("GivenToAGroupTheOwnerIsNoMemberOf") + when, moment, chgrpTo(kForeignGroup),
                         {kNobody, kForeignGroup, 0664, {}}});
    }
    for (TakenFromTheOwnerCase c : std::vector<TakenFromTheOwnerCase>(cases)) {
        c.name += "WhereTheFileSystemCannotExchange";
        c.withoutExchange = true;
        cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Givings, StoreAccessChangedMeanwhileTakenFromTheOwner,
                         ::testing::ValuesIn(takenFromTheOwner()),
                         [](const auto& info) { return info.param.name; });

// Where root gives the store to another account just after the owner's
// change has put its new store in place, the store stays given away: the
// change answers 0 and leaves the new store, with its key, to that account
// as root left it, whether or not root chmod-ed the old store just before
// the exchange: a file no longer the owner's is not the owner's change to
// change, and its old store is not put back in its place. No temporary
// stays.
TEST(StoreAccessChangedMeanwhileGivenAwayAfterTheExchange, StaysGivenAwayWithTheChangesKey) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing another account's store needs root";
    for (const bool chmodBefore : {false, true}) {
        SCOPED_TRACE(chmodBefore ? "the old store chmod-ed before the exchange" : "nothing changed before it");
        const SharedStore shared;
        const TempStore& store = shared.store;
        struct stat old {};
        ASSERT_EQ(::lstat(store.path.c_str(), &old), 0);
        std::string acted;
        const std::string outcome = changeStoppedAtEach(
            {StoreMoment::placing, StoreMoment::placed}, changeOf(kOwnersChange), [&](StoreMoment moment) {
                struct stat now {};
                if (::lstat(store.path.c_str(), &now) != 0) throw std::runtime_error("no store");
                acted += now.st_ino == old.st_ino ? "on the old store; " : "on the new store";
                if (moment == StoreMoment::placing && chmodBefore) chmodTo(0640)(store.path);
                if (moment == StoreMoment::placed) chownTo(kNobody - 1)(store.path);
            });
        EXPECT_EQ(outcome, "0");
        EXPECT_EQ(acted, "on the old store; on the new store");
        struct stat now {};
        ASSERT_EQ(::lstat(store.path.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, old.st_ino) << "the old store was put back";
        expectAccess(store.path, {kNobody - 1, kSharedGroup, 0664, {}});
        EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    }
}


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


// In a sticky folder all may write, only the store's owner and root change
// the store: any other account, be it a member of the store's group (which
// may write the store) or the folder's owner (which may replace any file
// in it), is answered 5 at once, and nothing is made, not even for a
// moment: no lock, no new store. The store stays as it was. The owner's and
// root's changes land and leave the store alone in the folder.
struct StickyCase {
    const char* name;
    std::optional<Account> writer;  // none: root
    long expected;
};

void PrintTo(const StickyCase& c, std::ostream* out) { *out << c.name; }

class StoreInAStickyFolder : public ::testing::TestWithParam<StickyCase> {};

TEST_P(StoreInAStickyFolder, OnlyTheStoresOwnerAndRootChangeIt) {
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

    Watched folder(store.dir, IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
    const Child child = inChild([&] {
        if (c.writer) become(*c.writer);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Written"));
    }, kGuard);
    const std::vector<WatchEvent> events = folder.events();
    EXPECT_EQ(child.outcome(), std::to_string(c.expected));
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    if (c.expected == kErrorSuccess) {
        EXPECT_NE(store.text().find(keyLine("Written")), std::string::npos) << store.text();
        struct stat after {};
        ASSERT_EQ(::lstat(store.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, kNobody);
        EXPECT_EQ(after.st_gid, kSharedGroup);
    } else {
        std::string made;
        for (const WatchEvent& event : events) made += event.name + " ";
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
                      StickyCase{"TheFoldersOwner", Account{"folder owner", kNobody - 4, {kSharedGroup}},
                                 kErrorAccessDenied},
                      StickyCase{"TheStoresOwner", kOwner, kErrorSuccess},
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

    Watched folder(store.dir, IN_OPEN);
    EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    EXPECT_EQ(createAndClose("SOFTWARE\\Root's\\Again"), kErrorSuccess);
    std::set<std::string> opened;
    bool overflowed = false;
    for (const WatchEvent& event : folder.events()) {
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
// any instant leaves nothing that the store's owner could not open: while
// root changes another account's group store under umask 077, no temporary
// it names is changed after it appears, under its name or under the name
// the kernel gives a file made without one ("#" and its inode), which is
// where a change of such a file through its descriptor shows. An earlier
// version's lock left at the lock's name (readable by more than its owner,
// with an ACL, which no lock of this version is) is made a lock in place
// where it is root's: the same file, given to the store's owner, 0600,
// without its ACL, and no fresh lock appears; another account's is
// exchanged for a fresh lock, which appears at ".store.reg.~dd-lock" with
// its final access.
TEST(StoreKilledChange, WhatAChangeMakesAppearsWithItsFinalAccess) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another account needs root";
    struct LeftLock {
        const char* what;
        std::optional<uid_t> owner;  // none: no lock left
        bool exchanged;
    };
    for (const LeftLock& left : {LeftLock{"no lock is there", std::nullopt, false},
                                 LeftLock{"an earlier version's lock of root's", 0u, false},
                                 LeftLock{"an earlier version's lock of a member's", kMember.uid, true}}) {
        SCOPED_TRACE(left.what);
        const SharedStore shared;
        const std::string dir = shared.store.dir, newStore = ".store.reg.~dd-new", newLock = ".store.reg.~dd-lock";
        struct stat earlier {};
        if (left.owner) {
            leaveFile(shared.lock, *left.owner, kSharedGroup, 0660);
            setAttribute(shared.lock, kAccessAcl,
                         aclValue({{kAclUserObj, 6, kAclNoId},
                                   {kAclUser, 6, kOutsider.uid},
                                   {kAclGroupObj, 6, kAclNoId},
                                   {kAclMask, 6, kAclNoId},
                                   {kAclOther, 4, kAclNoId}}));
            ASSERT_EQ(::lstat(shared.lock.c_str(), &earlier), 0);
        }
        Watched folder(dir, IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
        std::map<std::string, std::string> temporaryOf;  // the temporary's name, by each name a change of it shows under
        std::optional<struct stat> held;  // the lock as the change puts its store in place
        std::string heldAcl;
        const mode_t umask = ::umask(077);
        {
            StoreHook hook([&](StoreMoment moment) {
                // Where each temporary stands named, its inode.
                const std::string* named = moment == StoreMoment::placingLock ? &newLock
                                           : moment == StoreMoment::placing   ? &newStore
                                                                              : nullptr;
                struct stat status {};
                if (named != nullptr && ::lstat((dir + "/" + *named).c_str(), &status) == 0)
                    temporaryOf["#" + std::to_string(status.st_ino)] = *named;
                if (moment != StoreMoment::placing || held || ::lstat(shared.lock.c_str(), &status) != 0) return;
                held = status;
                heldAcl = attributeOf(shared.lock, kAccessAcl);
            });
            EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
        }
        ::umask(umask);
        temporaryOf[newStore] = newStore;
        temporaryOf[newLock] = newLock;

        std::map<std::string, std::string> seen;  // what happened to each temporary while it stood at its name
        std::set<std::string> standing;
        for (const WatchEvent& event : folder.events()) {
            const auto found = temporaryOf.find(event.name);
            if (found == temporaryOf.end()) continue;
            const std::string& temporary = found->second;
            if (event.mask & IN_ATTRIB) {
                if (standing.count(temporary) != 0) seen[temporary] += "changed ";
            } else if (event.name == temporary && (event.mask & IN_CREATE)) {
                seen[temporary] += "appeared ";
                standing.insert(temporary);
            } else if (event.name == temporary) {
                standing.erase(temporary);  // exchanged: what it took the place of stands there now
            }
        }
        for (const auto& [name, happened] : seen)
            EXPECT_EQ(happened.find("changed"), std::string::npos) << name << ": " << happened;
        EXPECT_EQ(seen.count(newStore), 1u) << "no new store appeared";
        EXPECT_EQ(seen.count(newLock), left.exchanged ? 1u : 0u) << "a fresh lock appeared, or none where one was due";
        ASSERT_TRUE(held) << "no lock as the store was put in place";
        EXPECT_EQ(held->st_uid, kNobody);
        EXPECT_EQ(held->st_mode & 07777, 0600u);
        EXPECT_EQ(heldAcl, kNoAcl);
        if (left.owner) {
            EXPECT_EQ(held->st_ino == earlier.st_ino, !left.exchanged) << "made a lock in place, or replaced";
        }
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"store.reg"});
    }
}

// A change killed once it has named what it makes beside the store leaves
// it under its reserved name with the access it was made to have: its new
// store (named ".store.reg.~dd-new" just before it takes the store's place)
// with the store's owner, group and mode; its fresh lock (named
// ".store.reg.~dd-lock" just before it takes the place of a link at the
// lock's name) as a lock of the store's is, the store's owner's and 0600.
// The next change, the store's owner's or root's, whoever's change was
// killed, removes it and lands, and leaves the store alone in the folder.
struct KilledCase {
    std::string name;
    StoreMoment moment;
    std::function<void(const std::string& lock)> before;
    const char* left;
    bool newStore;  // else a fresh lock
    Changer killed, next;
};

void PrintTo(const KilledCase& c, std::ostream* out) { *out << c.name; }

class StoreKilledChangeLeft : public ::testing::TestWithParam<KilledCase> {};

TEST_P(StoreKilledChangeLeft, IsRemovedByTheNextChange) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const KilledCase& c = GetParam();
    const SharedStore shared;
    const TempStore& store = shared.store;
    c.before(shared.lock);
    std::optional<ChangeStoppedAt> killed;
    const std::optional<Account> killer = c.killed.account;
    killed.emplace(c.moment, [killer] {
        if (killer) become(*killer);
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
    // A new store has the store's group; a fresh lock its maker's.
    EXPECT_EQ(status.st_gid, c.newStore ? kSharedGroup : killer ? static_cast<gid_t>(killer->uid) : 0u);
    EXPECT_EQ(status.st_mode & 07777, c.newStore ? 0664u : 0600u);
    EXPECT_EQ(attributeOf(left, kAccessAcl), kNoAcl);

    const std::optional<Account> next = c.next.account;
    const Child nexts = inChild([next] {
        if (next) become(*next);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Next"));
    }, kGuard);
    EXPECT_EQ(nexts.outcome(), "0");
    EXPECT_NE(store.text().find(keyLine("Next")), std::string::npos) << store.text();
    EXPECT_EQ(store.text().find(keyLine("Killed")), std::string::npos) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

std::vector<KilledCase> killedCases() {
    const std::vector<KilledCase> lefts{
        {"ItsNewStore", StoreMoment::placing, [](const std::string&) {}, ".store.reg.~dd-new", true, {}, {}},
        {"ItsFreshLock", StoreMoment::placingLock,
         [](const std::string& lock) { std::filesystem::create_symlink("elsewhere", lock); }, ".store.reg.~dd-lock",
         false, {}, {}},
    };
    std::vector<KilledCase> cases;
    for (KilledCase c : lefts)
        for (const Changer& killed : {kRootsChange, kOwnersChange})
            for (const Changer& next : {kRootsChange, kOwnersChange}) {
                KilledCase made = c;
                made.killed = killed;
                made.next = next;
                made.name = c.name + "_Of" + killed.name + "_NextThe" + next.name;
                cases.push_back(made);
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Killed, StoreKilledChangeLeft, ::testing::ValuesIn(killedCases()),
                         [](const auto& info) { return info.param.name; });


// Only a change holding the lock uses the name ".store.reg.~dd-new", so
// what stands there is no live change's but where a process holds it. The
// change holding the lock removes a file no process holds, whoever's it is
// (here that of an account the system does not know, as a killed change's
// may be), unless it is another account's in a sticky folder (which that
// account may remove at any moment), and a link; and lands. A folder, a
// file the change may not open, a file a process holds, or another
// account's file in a sticky folder, it waits for, holding the lock, and
// answers 33 once its bound is over: the store is as it was, what stands at
// the name stays, and no lock stays.
struct LeftAtNewStoreCase {
    const char* name;
    bool sticky;  // the folder is root's and 01777; the store stays nobody's
    std::function<void(const std::string& path)> put;
    bool held;  // the test holds the file's flock while the change runs
    std::optional<Account> changer;  // none: root
    const char* answer;
};

void PrintTo(const LeftAtNewStoreCase& c, std::ostream* out) { *out << c.name; }

class StoreLeftAtNewStoreName : public ::testing::TestWithParam<LeftAtNewStoreCase> {};

TEST_P(StoreLeftAtNewStoreName, IsRemovedOrWaitedFor) {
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
    struct stat put {};
    ASSERT_EQ(::lstat(left.c_str(), &put), 0);
    std::optional<FileDescriptorForTest> holder;
    if (c.held) {
        holder.emplace(::open(left.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        ASSERT_GE(holder->fd, 0) << std::strerror(errno);
        ASSERT_EQ(::flock(holder->fd, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
    }

    const std::optional<Account> changer = c.changer;
    const Child changes = startChild([changer] {
        if (changer) become(*changer);
        registryLockWait = 300ms;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\Changed");
        const bool waited = std::chrono::steady_clock::now() - start >= 290ms;
        return std::to_string(result) + (result == kErrorLockViolation && waited ? ", after the wait" : "");
    }, kGuard, Descriptors::closed)->collect();
    EXPECT_EQ(changes.outcome(), c.answer);
    const bool landed = std::string(c.answer) == "0";
    struct stat after {};
    if (landed) {
        EXPECT_NE(store.text().find(keyLine("Changed")), std::string::npos) << store.text();
        EXPECT_NE(::lstat(left.c_str(), &after), 0) << "not removed";
    } else {
        EXPECT_EQ(store.text(), shared.text);
        ASSERT_EQ(::lstat(left.c_str(), &after), 0) << "removed";
        EXPECT_EQ(after.st_ino, put.st_ino);
        EXPECT_EQ(after.st_mode, put.st_mode);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(shared.lock))) << "a lock left";
}

// Puts at `path` a file of `owner`'s with data, of mode `mode`.
std::function<void(const std::string&)> fileOf(uid_t owner, mode_t mode) {
    return [owner, mode](const std::string& path) {
        std::ofstream(path) << "REGEDIT4\n";
        if (::chown(path.c_str(), owner, kSharedGroup) != 0 || ::chmod(path.c_str(), mode) != 0)
            throw std::runtime_error(std::strerror(errno));
    };
}

INSTANTIATE_TEST_SUITE_P(
    Left, StoreLeftAtNewStoreName,
    ::testing::Values(
        LeftAtNewStoreCase{"AFileOfAnAccountTheSystemDoesNotKnow_OwnersChange", false,
                           [](const std::string& path) {
                               ASSERT_EQ(::getpwuid(54321), nullptr);
                               fileOf(54321, 0644)(path);
                           },
                           false, kOwner, "0"},
        LeftAtNewStoreCase{"AFileOfAnAccountTheSystemDoesNotKnow_RootsChange", false, fileOf(54321, 0644), false,
                           std::nullopt, "0"},
        LeftAtNewStoreCase{"TheOwnersFileInAStickyFolder_OwnersChange", true, fileOf(kNobody, 0644), false, kOwner,
                           "0"},
        LeftAtNewStoreCase{"ALink_OwnersChange", false,
                           [](const std::string& path) { std::filesystem::create_symlink("store.reg", path); }, false,
                           kOwner, "0"},
        LeftAtNewStoreCase{"ALink_RootsChange", false,
                           [](const std::string& path) { std::filesystem::create_symlink("store.reg", path); }, false,
                           std::nullopt, "0"},
        LeftAtNewStoreCase{"AFolder_OwnersChange", false,
                           [](const std::string& path) { std::filesystem::create_directory(path); }, false, kOwner,
                           "33, after the wait"},
        LeftAtNewStoreCase{"AFolder_RootsChange", false,
                           [](const std::string& path) { std::filesystem::create_directory(path); }, false,
                           std::nullopt, "33, after the wait"},
        LeftAtNewStoreCase{"AFileTheChangeMayNotOpen_OwnersChange", false, fileOf(0, 0600), false, kOwner,
                           "33, after the wait"},
        LeftAtNewStoreCase{"AFileAProcessHolds_OwnersChange", false, fileOf(kNobody, 0644), true, kOwner,
                           "33, after the wait"},
        LeftAtNewStoreCase{"AFileAProcessHolds_RootsChange", false, fileOf(54321, 0644), true, std::nullopt,
                           "33, after the wait"},
        LeftAtNewStoreCase{"AnotherAccountsFileInAStickyFolder_OwnersChange", true, fileOf(kOutsider.uid, 0644),
                           false, kOwner, "33, after the wait"},
        LeftAtNewStoreCase{"AnotherAccountsFileInAStickyFolder_RootsChange", true, fileOf(kOutsider.uid, 0644),
                           false, std::nullopt, "33, after the wait"}),
    [](const auto& info) { return std::string(info.param.name); });


// 64-bit FNV-1a of `text`: its offset basis and prime, as published.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The base of every name beside a store named `name` in `folder`: the name
// itself where "<name>.displaced-XXXXXX", the longest name made from it,
// fits in the folder's file system's longest name; else the name's start,
// "~" and the 16 hex digits of its digest, as long as fits.
std::string baseOf(const std::string& folder, const std::string& name) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX) - 17;
    if (name.size() <= room) return name;
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(fnv1a(name)));
    return name.substr(0, room - 17) + "~" + digest;
}

// A store's name may be as long as its folder's file system allows (255
// bytes here), on either side of the length past which the names beside it
// are made from a shortened base: creating a key, setting a value and
// deleting the key all land. While a change puts its new store in place,
// its lock and, when it rewrites the store, its new store stand beside the
// store under exactly "<base>.lock" and ".<base>.~dd-new", the base as the
// rule gives it (computed here on its own); once it is done, the store is
// alone in the folder.
std::string longName(std::size_t length) {
    std::string name;
    for (std::size_t at = 0; name.size() + 4 < length; ++at) name += static_cast<char>('a' + at % 26);
    return name + ".reg";
}

class StoreLongName : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoreLongName, EveryChangeLands) {
    ASSERT_EQ(fnv1a(""), 0xcbf29ce484222325ull);  // the digest's published values
    ASSERT_EQ(fnv1a("a"), 0xaf63dc4c8601ec8cull);
    ASSERT_EQ(fnv1a("foobar"), 0x85944171f73967e8ull);
    const std::size_t length = GetParam();
    TempStore store;
    const std::string name = longName(length), path = store.dir + "/" + name, base = baseOf(store.dir, name);
    ASSERT_EQ(name.size(), length);
    ASSERT_EQ(::pathconf(store.dir.c_str(), _PC_NAME_MAX), 255) << "the lengths are chosen around 255";
    ASSERT_EQ(base == name, length <= 238u);
    ::setenv(kRegistryFileVariable, path.c_str(), 1);  // TempStore restores it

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
        std::vector<std::string> expected{base + ".lock"};
        if (rewrite) expected.push_back("." + base + ".~dd-new");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(beside, expected);
        EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{name});
    }
    EXPECT_EQ(openAndClose("SOFTWARE\\Long"), kErrorFileNotFound);
}

std::vector<std::size_t> longLengths() {
    std::vector<std::size_t> lengths{200};
    for (std::size_t length = 236; length <= 255; ++length) lengths.push_back(length);
    return lengths;
}

INSTANTIATE_TEST_SUITE_P(Lengths, StoreLongName, ::testing::ValuesIn(longLengths()),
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

// A store A whose whole name is exactly the shortened base of a store B's
// long name shares B's lock and temporaries, so their changes exclude each
// other. A and B in one folder, the base computed on its own.
class StoreLongNameSharedBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pathconf(store.dir.c_str(), _PC_NAME_MAX), 255) << "the lengths are chosen around 255";
        ASSERT_EQ(a.size(), 238u);
        ASSERT_EQ(baseOf(store.dir, a), a) << "A's name is its own base";
        ASSERT_NE(a, b);
        std::ofstream(aPath) << "REGEDIT4\n";
        std::ofstream(bPath) << "REGEDIT4\n";
    }
    // Creates SOFTWARE\<key> in the store at `path`, in this process.
    static long createIn(const std::string& path, const std::string& key) {
        ::setenv(kRegistryFileVariable, path.c_str(), 1);
        return createAndClose("SOFTWARE\\" + key);
    }

    TempStore store;
    const std::string b = longName(250), a = baseOf(store.dir, b);
    const std::string aPath = store.dir + "/" + a, bPath = store.dir + "/" + b;
};

// Many changes of A and of B at once, from processes of their own: every
// key whose change answered 0 is in its own store and in no other, no key
// of B's is in A or of A's in B, every change answers 0, and no lock or
// temporary stays.
TEST_F(StoreLongNameSharedBase, ChangesOfBothExcludeEachOther) {
    constexpr int kProcesses = 4, kChanges = 25;
    std::vector<std::unique_ptr<RunningChild>> running;
    for (int process = 0; process < 2 * kProcesses; ++process) {
        const bool ofA = process % 2 == 0;
        const std::string path = ofA ? aPath : bPath, prefix = std::string(ofA ? "A" : "B") + std::to_string(process);
        running.push_back(beside([path, prefix] {
            registryLockWait = 3s;
            std::string said;
            for (int change = 0; change < kChanges; ++change) {
                const std::string key = prefix + "-" + std::to_string(change);
                said += key + "=" + std::to_string(createIn(path, key)) + " ";
            }
            return said;
        }));
    }
    std::map<std::string, std::string> answers;  // by key
    for (const auto& child : running) {
        const Child ended = child->collect();
        ASSERT_TRUE(ended.exitedCleanly()) << ended.ending();
        std::istringstream said(ended.output);
        for (std::string pair; said >> pair;) answers[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    }
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(2 * kProcesses * kChanges));
    const std::string aText = textOf(aPath), bText = textOf(bPath);
    std::string failed;
    for (const auto& [key, answer] : answers) {
        const bool ofA = key[0] == 'A';
        const bool inOwn = (ofA ? aText : bText).find(keyLine(key)) != std::string::npos;
        const bool inOther = (ofA ? bText : aText).find(keyLine(key)) != std::string::npos;
        if (answer != "0") failed += key + " answered " + answer + "; ";
        if (answer == "0" && !inOwn) failed += key + " is missing from its store; ";
        if (inOther) failed += key + " is in the other store; ";
    }
    EXPECT_EQ(failed, "");
    EXPECT_EQ(aText.find("\\SOFTWARE\\B"), std::string::npos) << "a key of B's in A";
    EXPECT_EQ(bText.find("\\SOFTWARE\\A"), std::string::npos) << "a key of A's in B";
    std::vector<std::string> both{a, b};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(namesIn(store.dir), both);
}

// While a change of B holds the lock (stopped as it puts its store in
// place), it stands at "<A>.lock", and a change of A waits for it: it
// answers 33 once its bound is over and A is as it was; once B's change is
// done, A's next change lands.
TEST_F(StoreLongNameSharedBase, AHeldLockOfOnesKeepsTheOthersChangeWaiting) {
    const std::string bPathCopy = bPath;
    ChangeStoppedAt holder(StoreMoment::placing, [bPathCopy] { return std::to_string(createIn(bPathCopy, "B")); });
    ASSERT_TRUE(holder.reached()) << "B's change never came to place its store";
    EXPECT_TRUE(std::filesystem::exists(store.dir + "/" + a + ".lock")) << ::testing::PrintToString(namesIn(store.dir));
    const std::string aPathCopy = aPath;
    const Child waiting = startChild([aPathCopy] {
        registryLockWait = 300ms;
        const auto start = std::chrono::steady_clock::now();
        const long result = createIn(aPathCopy, "A");
        const bool waited = std::chrono::steady_clock::now() - start >= 250ms;
        return std::to_string(result) + (waited ? ", after the wait" : ", at once");
    }, kGuard, Descriptors::closed)->collect();
    EXPECT_EQ(waiting.outcome(), "33, after the wait");
    EXPECT_EQ(textOf(aPath), "REGEDIT4\n");
    EXPECT_EQ(holder.collect().outcome(), "0");
    EXPECT_NE(textOf(bPath).find(keyLine("B")), std::string::npos);
    EXPECT_EQ(inChild([&] { return std::to_string(createIn(aPath, "A")); }, kGuard).outcome(), "0");
    EXPECT_NE(textOf(aPath).find(keyLine("A")), std::string::npos);
    EXPECT_EQ(textOf(bPath).find(keyLine("A")), std::string::npos);
}


// A store a change writes has no ACL that the store did not have, whatever
// default its folder gives new files: neither a rewritten store (root's
// change or the owner's) nor a new one, which is its maker's and 0644
// (root's, or that of an account that may write the folder). An account
// the folder's default lets write, which the store does not, may not open
// the store for writing.
struct DefaultAclCase {
    const char* name;
    bool storeThere;  // nobody's, of kSharedGroup, 0664; else none yet
    std::optional<Account> writer;  // none: root
    AccessSeen expected;
};

void PrintTo(const DefaultAclCase& c, std::ostream* out) { *out << c.name; }

class NewStoreAccess : public ::testing::TestWithParam<DefaultAclCase> {};

TEST_P(NewStoreAccess, TakesNoAclFromTheFoldersDefault) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const DefaultAclCase& c = GetParam();
    TempStore store;
    ASSERT_EQ(::chown(store.dir.c_str(), 0, kSharedGroup), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), 0775), 0);
    if (c.storeThere) {
        store.write("REGEDIT4\n");
        ASSERT_EQ(::chown(store.path.c_str(), kNobody, kSharedGroup), 0);
        ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
    }
    setAttribute(store.dir, kDefaultAcl,
                 aclValue({{kAclUserObj, 7, kAclNoId},
                           {kAclUser, 7, kOutsider.uid},
                           {kAclGroupObj, 7, kAclNoId},
                           {kAclMask, 7, kAclNoId},
                           {kAclOther, 5, kAclNoId}}));
    const std::optional<Account> writer = c.writer;
    const Child child = inChild([writer] {
        if (writer) become(*writer);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Written"));
    }, kGuard);
    EXPECT_EQ(child.outcome(), "0");
    EXPECT_NE(store.text().find(keyLine("Written")), std::string::npos);
    expectAccess(store.path, c.expected);
    EXPECT_EQ(openForWritingAs(kOutsider, store.path), "refused: Permission denied");
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Writers, NewStoreAccess,
    ::testing::Values(
        DefaultAclCase{"RewrittenByRoot", true, std::nullopt, {kNobody, kSharedGroup, 0664, {}}},
        DefaultAclCase{"RewrittenByItsOwner", true, kOwner, {kNobody, kSharedGroup, 0664, {}}},
        DefaultAclCase{"MadeByRoot", false, std::nullopt, {0, 0, 0644, {}}},
        DefaultAclCase{"MadeByAnAccountThatMayWriteTheFolder", false, kMember,
                       {kMember.uid, static_cast<gid_t>(kMember.uid), 0644, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The store's owner may change the store only where it can give the new
// store the store's group: as its own group, as a group it is a member of,
// or as the group of a folder that gives new files its group (setgid). Else
// its change is refused with 5 before anything is made: no lock, no new
// store, the store the very file it was, byte for byte. Root's change
// keeps any group.
struct OwnersGroupCase {
    const char* name;
    gid_t storeGroup, folderGroup;
    mode_t folderMode;  // the folder is nobody's
    std::optional<Account> writer;  // none: root
    long expected;
};

void PrintTo(const OwnersGroupCase& c, std::ostream* out) { *out << c.name; }

class NewStoreAccessOwnersGroup : public ::testing::TestWithParam<OwnersGroupCase> {};

TEST_P(NewStoreAccessOwnersGroup, IsGivenOrTheChangeRefusedBeforeAnythingIsMade) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const OwnersGroupCase& c = GetParam();
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    ASSERT_EQ(::chown(store.path.c_str(), kNobody, c.storeGroup), 0);
    ASSERT_EQ(::chown(store.dir.c_str(), kNobody, c.folderGroup), 0);
    ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), c.folderMode), 0);
    struct stat before {};
    ASSERT_EQ(::lstat(store.path.c_str(), &before), 0);

    Watched folder(store.dir, IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
    const std::optional<Account> writer = c.writer;
    const Child child = inChild([writer] {
        if (writer) become(*writer);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Written"));
    }, kGuard);
    const std::vector<WatchEvent> events = folder.events();
    EXPECT_EQ(child.outcome(), std::to_string(c.expected));
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    struct stat after {};
    ASSERT_EQ(::lstat(store.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, c.storeGroup);
    if (c.expected == kErrorSuccess) {
        EXPECT_NE(store.text().find(keyLine("Written")), std::string::npos) << store.text();
        EXPECT_EQ(after.st_mode & 07777, 0664u);
    } else {
        std::string made;
        for (const WatchEvent& event : events) made += event.name + " ";
        EXPECT_EQ(made, "") << "made or moved in the folder";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(store.text(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, NewStoreAccessOwnersGroup,
    ::testing::Values(
        OwnersGroupCase{"TheOwnerIsNoMemberOfIt", kSharedGroup, kSharedGroup, 0775, kNobodyAccount,
                        kErrorAccessDenied},
        OwnersGroupCase{"TheOwnerIsNoMemberOfItAndTheFolderGivesAnother", kSharedGroup, kForeignGroup, 02775,
                        kNobodyAccount, kErrorAccessDenied},
        OwnersGroupCase{"TheOwnerIsAMember", kSharedGroup, kSharedGroup, 0775, kOwner, kErrorSuccess},
        OwnersGroupCase{"TheOwnersOwnGroup", static_cast<gid_t>(kNobody), static_cast<gid_t>(kNobody), 0755,
                        kNobodyAccount, kErrorSuccess},
        OwnersGroupCase{"TheFolderGivesItNewFiles", kSharedGroup, kSharedGroup, 02775, kNobodyAccount,
                        kErrorSuccess},
        OwnersGroupCase{"RootsChange", kForeignGroup, kForeignGroup, 0775, std::nullopt, kErrorSuccess}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
