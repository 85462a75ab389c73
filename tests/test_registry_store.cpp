// The registry store file on Linux: its text format, the round trip of any
// value, keys whose names hold "/" and ".", deletion rules, a corrupt store,
// where the store is, and store paths that are no plain file: a pipe, a
// device, a folder, a file too large to be a store, symbolic links, and a
// store that belongs to another account. Then the store's guards: no change
// writes a store larger than the reader accepts, the file a change reads is
// the file it replaces however the path is swapped meanwhile, no open goes
// through a link swapped in, a link planted in a shared folder is not
// followed, a store its caller may not write is left alone, only the store's
// owner and root change the store and take its lock (whatever its mode or
// ACL lets others write, and the owner only where it can keep the store's
// group), a rewritten store keeps its owner, group, mode and ACL, the lock is
// the store's owner's alone (whatever ACL its folder gives new files), no
// change waits for a lock without end (whatever is done at its name
// meanwhile), a waiting change gets its turn and a stopped one costs the
// others one wait, a waiter judges the lock by the store's owner now,
// nothing left at the lock's name keeps the owner or root out, a file its
// caller may not open is waited for and never replaced, nor is anything
// where the file system cannot exchange, a fresh lock takes no other's
// place, a change looks only at files named as its leftovers, and nothing
// that holds data is removed.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "platform/registry_seams.h"
#include "platform/store_lock.h"
#include "tests/ddhost_runner.h"
#include "tests/registry_test_support.h"
#include "tests/store_test_support.h"
#include "tests/support/child_process.h"

using namespace platform;

namespace {

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess); }
    void TearDown() override { EXPECT_EQ(registry.closeKey(root), kErrorSuccess); }

    RegKey create(const std::string& path) {
        RegKey key = nullptr;
        EXPECT_EQ(registry.createKey(root, path, kKeyWrite, &key), kErrorSuccess) << path;
        return key;
    }
    long open(const std::string& path) {
        RegKey key = nullptr;
        long error = registry.openKey(root, path, kKeyRead, &key);
        if (error == kErrorSuccess) registry.closeKey(key);
        return error;
    }

    TempStore store;
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr;
};

TEST_F(RegistryStore, WritesTheExportFormat) {
    RegKey key = create("SOFTWARE\\Maker");
    ASSERT_EQ(registry.setText(key, "Path", "C:\\dir\\\"x\""), kErrorSuccess);
    ASSERT_EQ(registry.setNumber(key, "Flag", 1), kErrorSuccess);
    ASSERT_EQ(registry.setNumber(key, "Big", 0xDEADBEEF), kErrorSuccess);
    registry.closeKey(key);
    EXPECT_EQ(store.text(),
              "REGEDIT4\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n"
              "\"Path\"=\"C:\\\\dir\\\\\\\"x\\\"\"\n"
              "\"Flag\"=dword:00000001\n"
              "\"Big\"=dword:deadbeef\n");
}

TEST_F(RegistryStore, AnyTextRoundTrips) {
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\"",
        "ends with backslash\\",
        "\\\\server\\share",
        "two\nlines\r\n",
        "tab\there",
        std::string("nul\0inside", 10),
        "Latin-1 \xB5S/cm \xB0" "C \xFC\xDF",
        "looks like =hex(1):00,",
        "\"=dword:00000001",
    };
    RegKey key = create("SOFTWARE\\RoundTrip");
    for (std::size_t i = 0; i < std::size(texts); ++i)
        ASSERT_EQ(registry.setText(key, "v" + std::to_string(i), texts[i]), kErrorSuccess);
    ASSERT_EQ(registry.setText(key, "name \"with\" \\ quotes", "x"), kErrorSuccess);
    ASSERT_EQ(registry.setText(key, "", "default value"), kErrorSuccess);

    std::vector<RegistryValue> values;
    ASSERT_EQ(registry.readValues(key, &values), kErrorSuccess);
    registry.closeKey(key);
    ASSERT_EQ(values.size(), std::size(texts) + 2);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(values[i].type, RegistryValueType::text);
        EXPECT_EQ(values[i].text, texts[i]) << "value " << i;
    }
    EXPECT_EQ(values[std::size(texts)].name, "name \"with\" \\ quotes");
    EXPECT_EQ(values.back().name, "");
    EXPECT_EQ(values.back().text, "default value");
}

TEST_F(RegistryStore, SettingAValueAgainReplacesIt) {
    RegKey key = create("SOFTWARE\\Again");
    registry.setText(key, "A", "one");
    registry.setNumber(key, "B", 1);
    registry.setNumber(key, "A", 2);
    std::vector<RegistryValue> values;
    registry.readValues(key, &values);
    registry.closeKey(key);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, "A");
    EXPECT_EQ(values[0].type, RegistryValueType::number);
    EXPECT_EQ(values[0].number, 2u);
}

TEST_F(RegistryStore, SlashesAndDotsStayInOneKeyName) {
    const std::string name = "Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";
    registry.closeKey(create("SOFTWARE\\Family\\" + name));
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Family\\" + name + "]\n"), std::string::npos);
    EXPECT_EQ(open("SOFTWARE\\Family\\" + name), kErrorSuccess);
    EXPECT_EQ(open("SOFTWARE\\Family\\Marvol M "), kErrorFileNotFound);

    RegKey family = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\Family", kKeyWrite, &family), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(family, name), kErrorSuccess);
    registry.closeKey(family);
    EXPECT_EQ(open("SOFTWARE\\Family\\" + name), kErrorFileNotFound);
    EXPECT_EQ(open("SOFTWARE\\Family"), kErrorSuccess);
}

TEST_F(RegistryStore, DeletesOnlyKeysWithoutSubkeys) {
    registry.closeKey(create("SOFTWARE\\A\\B"));
    RegKey software = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE", kKeyWrite, &software), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(software, "A"), kErrorAccessDenied);
    EXPECT_EQ(registry.deleteKey(software, "Absent"), kErrorFileNotFound);
    EXPECT_EQ(registry.deleteKey(software, "A\\B"), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(software, "A"), kErrorSuccess);
    registry.closeKey(software);
    EXPECT_EQ(open("SOFTWARE\\A"), kErrorFileNotFound);
}

// A valid export need not list a key's parents: a key exists when it or any
// key below it is in the store.
TEST_F(RegistryStore, AKeyExistsThroughTheKeysBelowIt) {
    store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C]\n\"v\"=\"x\"\n"
                "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\AB\\D]\n");
    for (const char* path : {"SOFTWARE", "SOFTWARE\\A", "SOFTWARE\\A\\B", "SOFTWARE\\A\\B\\C", "SOFTWARE\\AB"})
        EXPECT_EQ(open(path), kErrorSuccess) << path;
    for (const char* path : {"SOFTWARE\\A\\X", "SOFTWARE\\A\\B\\C\\D", "SOFTWARE\\A\\D", "SOFTWAR"})
        EXPECT_EQ(open(path), kErrorFileNotFound) << path;

    RegKey a = nullptr, b = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\A", kKeyWrite, &a), kErrorSuccess);
    ASSERT_EQ(registry.openKey(a, "B", kKeyWrite, &b), kErrorSuccess);
    std::vector<RegistryValue> values{RegistryValue{}};
    EXPECT_EQ(registry.readValues(b, &values), kErrorSuccess);
    EXPECT_TRUE(values.empty());

    // Deleting follows the same rule: a key with keys below it stays.
    const std::string before = store.text();
    EXPECT_EQ(registry.deleteKey(a, "B"), kErrorAccessDenied);
    EXPECT_EQ(store.text(), before);

    // A value put on such a key gives it a line of its own.
    ASSERT_EQ(registry.setNumber(b, "n", 7), kErrorSuccess);
    ASSERT_EQ(registry.readValues(b, &values), kErrorSuccess);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].number, 7u);
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B]\n\"n\"=dword:00000007\n"), std::string::npos);

    EXPECT_EQ(registry.deleteKey(a, "B\\C"), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(a, "B"), kErrorSuccess);
    registry.closeKey(b);
    registry.closeKey(a);
    // Nothing below A is left, so A is gone too; SOFTWARE stays through AB.
    EXPECT_EQ(open("SOFTWARE\\A"), kErrorFileNotFound);
    EXPECT_EQ(open("SOFTWARE"), kErrorSuccess);
}

TEST_F(RegistryStore, AHandleOfADeletedKeyCannotWrite) {
    RegKey key = create("SOFTWARE\\Gone");
    RegKey software = nullptr;
    registry.openKey(root, "SOFTWARE", kKeyWrite, &software);
    ASSERT_EQ(registry.deleteKey(software, "Gone"), kErrorSuccess);
    registry.closeKey(software);
    EXPECT_EQ(registry.setText(key, "A", "x"), kErrorKeyDeleted);
    EXPECT_EQ(open("SOFTWARE\\Gone"), kErrorFileNotFound);
    registry.closeKey(key);
}

TEST_F(RegistryStore, RejectsWhatTheFormatCannotHold) {
    RegKey key = nullptr;
    for (const char* path : {"", "A\\\\B", "\\A", "A\\", "line\nbreak"})
        EXPECT_EQ(registry.createKey(root, path, kKeyWrite, &key), kErrorInvalidParameter) << path;
    key = create("SOFTWARE\\Names");
    EXPECT_EQ(registry.setText(key, "line\nbreak", "x"), kErrorInvalidParameter);
    EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
    EXPECT_EQ(registry.closeKey(key), kErrorInvalidHandle);
}

TEST_F(RegistryStore, ACorruptStoreIsReportedAndLeftAlone) {
    const std::string corrupt = "not a registry\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n";
    store.write(corrupt);
    RegKey key = nullptr;
    EXPECT_EQ(registry.createKey(root, "SOFTWARE\\X", kKeyWrite, &key), kErrorBadDatabase);
    EXPECT_EQ(registry.openKey(root, "SOFTWARE", kKeyRead, &key), kErrorBadDatabase);
    EXPECT_EQ(store.text(), corrupt);
}

TEST_F(RegistryStore, LeavesNoTemporaryFiles) {
    RegKey key = create("SOFTWARE\\Tidy");
    for (int i = 0; i < 5; ++i) registry.setNumber(key, "n", static_cast<std::uint32_t>(i));
    registry.closeKey(key);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"}) << "nor a lock";
}

TEST(RegistryStoreLocation, MissingFoldersAreCreatedAndAFileInTheWayFails) {
    TempStore store;
    std::string nested = store.dir + "/a/b/store.reg";
    ::setenv(kRegistryFileVariable, nested.c_str(), 1);
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr, key = nullptr;
    ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess);
    ASSERT_EQ(registry.createKey(root, "SOFTWARE", kKeyWrite, &key), kErrorSuccess);
    registry.closeKey(key);
    registry.closeKey(root);
    EXPECT_TRUE(std::filesystem::exists(nested));

    std::string blocked = nested + "/store.reg";  // a folder where a file is
    ::setenv(kRegistryFileVariable, blocked.c_str(), 1);
    ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess);
    EXPECT_NE(registry.createKey(root, "SOFTWARE", kKeyWrite, &key), kErrorSuccess);
    registry.closeKey(root);
}

TEST(RegistryStoreLocation, OverrideAndDefault) {
    TempStore store;
    EXPECT_EQ(registryFilePath(), store.path);
    ::setenv(kRegistryFileVariable, "", 1);
    EXPECT_EQ(registryFilePath(), kDefaultRegistryFile);
    ::unsetenv(kRegistryFileVariable);
    EXPECT_EQ(registryFilePath(), kDefaultRegistryFile);
}

// A store path that names a pipe, a device or a folder is answered at once
// with an error, by readers and writers alike, and nothing is made beside it:
// a pipe with no writer would block a reader for ever, a zero device would be
// read until memory runs out, and a rename over a device would replace it.
enum class PathKind { fifo, nullDevice, zeroDevice, folder };

struct KindCase {
    const char* name;
    PathKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class StorePathKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(StorePathKind, IsAnsweredAtOnceAndLeftAlone) {
    TempStore store;
    const KindCase& c = GetParam();
    mode_t type = S_IFIFO;
    int made = 0;
    switch (c.kind) {
    case PathKind::fifo:
        made = ::mkfifo(store.path.c_str(), 0644);
        break;
    case PathKind::nullDevice:  // made here, so that nothing can replace the system's own
    case PathKind::zeroDevice:
        type = S_IFCHR;
        made = ::mknod(store.path.c_str(), S_IFCHR | 0644, c.kind == PathKind::nullDevice ? makedev(1, 3) : makedev(1, 5));
        if (made != 0 && errno == EPERM) GTEST_SKIP() << "making a device node needs root";
        break;
    case PathKind::folder:
        type = S_IFDIR;
        made = ::mkdir(store.path.c_str(), 0755);
        break;
    }
    ASSERT_EQ(made, 0) << std::strerror(errno);
    const std::vector<std::string> before = namesIn(store.dir);

    for (const auto& [what, operation] : everyOperation("Kind")) {
        const Child child = inChild([&] { return std::to_string(operation()); }, kGuard);
        EXPECT_TRUE(child.exitedCleanly()) << what << ": " << child.ending();
        if (child.exitedCleanly()) {
            EXPECT_EQ(child.output, std::to_string(kErrorRegistryIoFailed)) << what;
        }
    }
    struct stat after {};
    ASSERT_EQ(::lstat(store.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, type);
    EXPECT_EQ(namesIn(store.dir), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StorePathKind,
                         ::testing::Values(KindCase{"Pipe", PathKind::fifo}, KindCase{"NullDevice", PathKind::nullDevice},
                                           KindCase{"ZeroDevice", PathKind::zeroDevice},
                                           KindCase{"Folder", PathKind::folder}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store holds a few short keys per module; a file above 64 MiB is refused as
// damaged without being read, by readers and writers, and left as it is.
TEST(RegistryStoreSize, AFileLargerThanAnyStoreIsRefusedAsDamaged) {
    constexpr off_t size = (off_t{64} << 20) + 1;
    TempStore store;
    // A valid store throughout: its header and one long comment line, the
    // rest of which is a hole of zero bytes.
    store.write("REGEDIT4\n;");
    ASSERT_EQ(::truncate(store.path.c_str(), size), 0);
    EXPECT_EQ(openAndClose("SOFTWARE"), kErrorBadDatabase);
    EXPECT_EQ(createAndClose("SOFTWARE\\Big"), kErrorBadDatabase);
    EXPECT_EQ(std::filesystem::file_size(store.path), static_cast<std::uintmax_t>(size));
}

// A change that would make the store larger than the reader accepts is
// refused, since every later operation would refuse the store as damaged: it
// answers 613 and leaves the file as it was. A change that makes the store
// exactly that large is written.
TEST(RegistryStoreSize, AChangeNeverMakesTheStoreLargerThanTheReaderAccepts) {
    TempStore store;
    const std::string added = "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n";
    writeFullStore(store.path, kMaxRegistryFileSize - static_cast<long long>(added.size()));
    EXPECT_EQ(createAndClose("SOFTWARE\\A"), kErrorSuccess);
    EXPECT_EQ(std::filesystem::file_size(store.path), static_cast<std::uintmax_t>(kMaxRegistryFileSize));

    struct stat before {};
    ASSERT_EQ(::stat(store.path.c_str(), &before), 0);
    EXPECT_EQ(createAndClose("SOFTWARE\\B"), kErrorRegistryQuotaLimit);
    struct stat after {};
    ASSERT_EQ(::stat(store.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    EXPECT_EQ(openAndClose("SOFTWARE\\A"), kErrorSuccess);  // still a store every operation reads
}

// A store reached through symbolic links is rewritten at the file they lead
// to, and every link stays as it was. A relative link is read from its own
// folder, and a link to a file not yet there makes that file. The lock held
// is the final file's, so that writers through the link and through the
// file's own path exclude each other; it goes with the change.
struct LinkCase {
    const char* name;
    // (link, what it holds), paths relative to the test's folder; a held text
    // starting with "/" is made absolute in that folder.
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;  // where the store ends up, relative to the folder
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class StoreThroughLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreThroughLinks, RewritesTheTargetAndKeepsTheLinks) {
    TempStore store;
    const LinkCase& c = GetParam();
    std::filesystem::create_directories(store.dir + "/data");
    std::filesystem::create_directories(store.dir + "/hops");
    const std::string target = store.dir + "/" + c.target;
    const std::string before = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Before]\n";
    if (c.targetExists) std::ofstream(target, std::ios::binary) << before;
    std::vector<std::pair<std::string, std::string>> links;
    for (const auto& [link, held] : c.links) {
        links.emplace_back(store.dir + "/" + link, held[0] == '/' ? store.dir + held : held);
        std::filesystem::create_symlink(links.back().second, links.back().first);
    }

    std::vector<std::vector<std::string>> held;  // the locks there as each change places its store
    {
        StoreHook hook([&](StoreMoment moment) {
            if (moment == StoreMoment::placing) held.push_back(locksIn({store.dir, store.dir + "/data", store.dir + "/hops"}));
        });
        ASSERT_EQ(onRoot([](RegistryApi& registry, RegKey root) {
                      RegKey key = nullptr;
                      long error = registry.createKey(root, "SOFTWARE\\Linked", kKeyWrite, &key);
                      if (error == kErrorSuccess) {
                          error = registry.setNumber(key, "n", 1);
                          registry.closeKey(key);
                      }
                      return error;
                  }),
                  kErrorSuccess);
    }
    EXPECT_EQ(held, std::vector<std::vector<std::string>>(2, {target + ".lock"}));

    for (const auto& [link, held] : links) {
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        if (std::filesystem::is_symlink(link)) {
            EXPECT_EQ(std::filesystem::read_symlink(link).string(), held);
        }
    }
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Linked]\n\"n\"=dword:00000001\n"), std::string::npos)
        << text.str();
    if (c.targetExists) {
        EXPECT_NE(text.str().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Before]\n"), std::string::npos);
    }
    EXPECT_EQ(openAndClose("SOFTWARE\\Linked"), kErrorSuccess);
    // No lock and no temporary file left.
    const std::string name = std::filesystem::path(target).filename().string();
    EXPECT_EQ(namesIn(store.dir + "/data"), std::vector<std::string>{name});
    EXPECT_EQ(namesIn(store.dir + "/hops"), c.links.size() > 1 ? std::vector<std::string>{"hop.reg"}
                                                               : std::vector<std::string>{});
    EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{"data", "hops", "store.reg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, StoreThroughLinks,
    ::testing::Values(LinkCase{"Absolute", {{"store.reg", "/data/real.reg"}}, "data/real.reg", true},
                      LinkCase{"Relative", {{"store.reg", "data/real.reg"}}, "data/real.reg", true},
                      LinkCase{"LinkToALink",
                               {{"store.reg", "hops/hop.reg"}, {"hops/hop.reg", "../data/real.reg"}},
                               "data/real.reg",
                               true},
                      LinkCase{"ToAFileNotYetThere", {{"store.reg", "data/new.reg"}}, "data/new.reg", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A store path swapped by someone else while an operation runs: a link put
// in its place, or another file renamed over it, as `ln -s` and `mv -T` do.
// The store's hook makes the swap at a chosen moment of the operation.
struct PathSwap {
    std::string store;                 // the path swapped
    std::vector<std::string> targets;  // what the link put there leads to, in turn; none: a plain file
    std::string content;               // the plain file's
    StoreMoment moment = StoreMoment::opening;
    int at = 0;  // which call at that moment swaps, from 1; 0: every one
    int calls = 0, swaps = 0;
    std::string failure;
};

// Makes the swap `swap` asks for when the store's hook reaches `moment`.
void swapAtMoment(PathSwap& swap, StoreMoment moment) {
    if (moment != swap.moment || (++swap.calls != swap.at && swap.at != 0)) return;
    const std::string made = swap.store + ".new";
    std::error_code error;
    if (swap.targets.empty())
        std::ofstream(made, std::ios::binary) << swap.content;
    else
        std::filesystem::create_symlink(swap.targets[static_cast<std::size_t>(swap.swaps) % swap.targets.size()],
                                        made, error);
    if (!error) std::filesystem::rename(made, swap.store, error);
    if (error) swap.failure = error.message();
    ++swap.swaps;
}

// The file a change reads is the file it replaces, and the lock it holds is
// that file's: when the store path is swapped before the change opens the
// store, before it checks the path a last time, or between that check and
// putting its new file in place, the change goes to the file the path leads
// to by then. A link put there is followed, never replaced by a plain file; a
// file renamed there is read, never overwritten unread; a store made there
// where there was none is kept. A path swapped every time answers 1016 and
// nothing is written. A read reads the file the path leads to, opened without
// following a link.
struct SwapCase {
    const char* name;
    bool change;  // creating a key, else opening one
    bool link;    // a link swapped in, to data/real.reg (in turn with data/other.reg), else a plain file
    StoreMoment moment;
    int at;
    long expected;
    bool storeThere = true;  // else the store is made by the swap
    bool exchange = true;    // else the file system refuses to exchange
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.name; }

class StorePathSwapped : public ::testing::TestWithParam<SwapCase> {};

TEST_P(StorePathSwapped, TheFileReadIsTheFileReplaced) {
    const SwapCase& c = GetParam();
    TempStore store;
    const std::string before = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Before]\n";
    const std::string after = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\After]\n";
    std::filesystem::create_directories(store.dir + "/data");
    const std::string real = store.dir + "/data/real.reg", other = store.dir + "/data/other.reg";
    std::ofstream(real, std::ios::binary) << after;
    std::ofstream(other, std::ios::binary) << after;
    if (c.storeThere) store.write(before);

    PathSwap swap;
    swap.store = store.path;
    if (c.link) swap.targets = {real, other};
    swap.content = after;
    swap.moment = c.moment;
    swap.at = c.at;
    long result = 0;
    std::vector<std::string> held;  // the locks there as the change last places its store
    {
        std::optional<WithoutExchange> refusing;
        if (!c.exchange) refusing.emplace();
        StoreHook hook([&](StoreMoment moment) {
            if (moment == StoreMoment::placing) held = locksIn({store.dir, store.dir + "/data"});
            swapAtMoment(swap, moment);
        });
        result = c.change ? createAndClose("SOFTWARE\\Changed") : openAndClose("SOFTWARE\\After");
    }
    EXPECT_EQ(result, c.expected);
    EXPECT_GT(swap.swaps, 0) << "the moment never came";
    EXPECT_EQ(swap.failure, "");

    if (c.link) {
        EXPECT_TRUE(std::filesystem::is_symlink(store.path)) << "the link was replaced";
    }
    const std::string now = textOf(store.path);  // where the path leads now
    EXPECT_EQ(now.find("SOFTWARE\\Before]"), std::string::npos) << now;
    EXPECT_NE(now.find("SOFTWARE\\After]"), std::string::npos) << now;
    if (c.change && c.expected == kErrorSuccess) {
        EXPECT_NE(now.find("SOFTWARE\\Changed]"), std::string::npos) << now;
        // The lock held last is that of the file written.
        EXPECT_EQ(held, std::vector<std::string>{(c.link ? real : store.path) + ".lock"});
    }
    if (!c.change || c.expected != kErrorSuccess) {
        EXPECT_EQ(textOf(real), after);
        EXPECT_EQ(textOf(other), after);
    }
    if (c.link) {
        EXPECT_EQ(textOf(other), after);
    }
    for (const std::string& dir : {store.dir, store.dir + "/data"})
        for (const std::string& name : namesIn(dir))
            EXPECT_NE(name[0], '.') << "a temporary file left: " << name;
    EXPECT_EQ(locksIn({store.dir, store.dir + "/data"}), std::vector<std::string>{}) << "a lock left";
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, StorePathSwapped,
    ::testing::Values(
        SwapCase{"ChangeALinkBeforeTheFirstOpen", true, true, StoreMoment::opening, 1, kErrorSuccess},
        SwapCase{"ChangeALinkBeforeTheSecondOpen", true, true, StoreMoment::opening, 2, kErrorSuccess},
        SwapCase{"ChangeALinkBeforeTheLastCheck", true, true, StoreMoment::replacing, 1, kErrorSuccess},
        SwapCase{"ChangeAFileBeforeTheSecondOpen", true, false, StoreMoment::opening, 2, kErrorSuccess},
        SwapCase{"ChangeAFileBeforeTheLastCheck", true, false, StoreMoment::replacing, 1, kErrorSuccess},
        SwapCase{"ChangeALinkJustBeforeThePlacing", true, true, StoreMoment::placing, 1, kErrorSuccess},
        SwapCase{"ChangeAFileJustBeforeThePlacing", true, false, StoreMoment::placing, 1, kErrorSuccess},
        SwapCase{"MakeANewStoreJustBeforeThePlacing", true, false, StoreMoment::placing, 1, kErrorSuccess, false},
        SwapCase{"ChangeALinkBeforeTheLastCheckWithoutExchange", true, true, StoreMoment::replacing, 1, kErrorSuccess,
                 true, false},
        SwapCase{"ChangeAFileBeforeTheLastCheckWithoutExchange", true, false, StoreMoment::replacing, 1, kErrorSuccess,
                 true, false},
        SwapCase{"MakeANewStoreBeforeTheLastCheckWithoutExchange", true, false, StoreMoment::replacing, 1,
                 kErrorSuccess, false, false},
        SwapCase{"ChangeALinkEveryTime", true, true, StoreMoment::opening, 0, kErrorRegistryIoFailed},
        SwapCase{"ReadALinkBeforeTheOpen", false, true, StoreMoment::opening, 1, kErrorSuccess}),
    [](const auto& info) { return std::string(info.param.name); });

// The store is opened without following a link: a link swapped in just
// before the open is never opened through, whatever it leads to. Here it
// leads to a pipe, which the next round's resolution refuses without opening
// it; opened through the link, the pipe would be opened for reading and
// writing.
TEST(StoreOpen, NeverGoesThroughALinkPutThereJustBefore) {
    for (const auto& [what, operation] : everyOperation("Swapped")) {
        SCOPED_TRACE(what);
        TempStore store;
        store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Swapped]\n");
        const std::string pipe = store.dir + "/pipe";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        FileDescriptorForTest watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        ASSERT_GE(watch.fd, 0) << std::strerror(errno);
        ASSERT_GE(::inotify_add_watch(watch.fd, pipe.c_str(), IN_OPEN), 0) << std::strerror(errno);

        PathSwap swap;
        swap.store = store.path;
        swap.targets = {pipe};
        swap.moment = StoreMoment::opening;
        swap.at = 1;
        long result = 0;
        {
            StoreHook hook([&](StoreMoment moment) { swapAtMoment(swap, moment); });
            result = operation();
        }
        EXPECT_EQ(swap.swaps, 1);
        EXPECT_EQ(result, kErrorRegistryIoFailed);
        char events[4096];
        const ssize_t got = ::read(watch.fd, events, sizeof events);
        const int error = errno;
        EXPECT_LT(got, 0) << "the pipe was opened through the link";
        if (got < 0) {
            EXPECT_EQ(error, EAGAIN) << std::strerror(error);
        }
        EXPECT_TRUE(std::filesystem::is_symlink(store.path));
    }
}

// A link to the store in a sticky folder that all may write (as /tmp) is
// followed only when it is the caller's or the folder owner's, as the
// kernel's rule for protected links has it, whatever the system's own
// setting: a link another account planted there is refused with access
// denied by every operation, and nothing is made or changed where it leads
// (no folder, no file, no lock). Elsewhere a link is followed whoever owns it.
struct SharedLinkCase {
    const char* name;
    mode_t folderMode;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const SharedLinkCase& c, std::ostream* out) { *out << c.name; }

constexpr uid_t kFolderOwner = 65533;

class StoreLinkInASharedFolder : public ::testing::TestWithParam<SharedLinkCase> {};

TEST_P(StoreLinkInASharedFolder, IsFollowedOnlyAsProtectedLinksAre) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another account needs root";
    const SharedLinkCase& c = GetParam();
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "a link to an empty file" : "a link to a file in a folder not yet there");
        TempStore store;
        const std::string shared = store.dir + "/shared", elsewhere = store.dir + "/elsewhere";
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
        const std::string target = targetExists ? elsewhere + "/empty.reg" : elsewhere + "/new/store.reg";
        if (targetExists) std::ofstream(target).close();
        const std::string link = shared + "/store.reg";
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ::setenv(kRegistryFileVariable, link.c_str(), 1);

        if (!c.followed) {
            for (const auto& [what, operation] : everyOperation("Planted"))
                EXPECT_EQ(operation(), kErrorAccessDenied) << what;
            EXPECT_EQ(namesIn(elsewhere), targetExists ? std::vector<std::string>{"empty.reg"} : std::vector<std::string>{});
            if (targetExists) {
                EXPECT_EQ(std::filesystem::file_size(target), 0u);
            }
        } else {
            EXPECT_EQ(createAndClose("SOFTWARE\\Followed"), kErrorSuccess);
            EXPECT_EQ(openAndClose("SOFTWARE\\Followed"), kErrorSuccess);
            EXPECT_NE(textOf(target).find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Followed]"), std::string::npos);
        }
        EXPECT_EQ(namesIn(shared), std::vector<std::string>{"store.reg"});
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, StoreLinkInASharedFolder,
    ::testing::Values(SharedLinkCase{"AnotherAccountsInASharedFolder", 01777, kNobody, false},
                      SharedLinkCase{"TheCallersInASharedFolder", 01777, 0, true},
                      SharedLinkCase{"TheFolderOwnersInASharedFolder", 01777, kFolderOwner, true},
                      SharedLinkCase{"AnotherAccountsInAFolderNotSticky", 0777, kNobody, true},
                      SharedLinkCase{"AnotherAccountsInAStickyFolderNotAllMayWrite", 01775, kNobody, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A store holding one key with one value, which the attempts below address.
const std::string kKeptStore = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n\"v\"=\"x\"\n";

// Every kind of change of a store that holds kKeptStore's key, and a read of
// it, as an account attempts them: what creating a key, setting a value of
// the key, deleting the key and opening it answer, in turn.
std::string everyChangeAndARead() {
    std::string said = std::to_string(createAndClose("SOFTWARE\\New"));
    said += " " + std::to_string(onRoot([](RegistryApi& registry, RegKey root) {
                RegKey key = nullptr;
                long error = registry.openKey(root, "SOFTWARE\\Kept", kKeyWrite, &key);
                if (error != kErrorSuccess) return error;
                error = registry.setText(key, "v", "y");
                registry.closeKey(key);
                return error;
            }));
    said += " " + std::to_string(onRoot([](RegistryApi& registry, RegKey root) {
                return registry.deleteKey(root, "SOFTWARE\\Kept");
            }));
    return said + " " + std::to_string(openAndClose("SOFTWARE\\Kept"));
}

// What a refused change leaves as it was, as the file system shows it: the
// store's inode, owner, group, mode, access ACL and bytes, and the names in
// its folder.
std::string storeAsItIs(const TempStore& store) {
    struct stat status {};
    if (::lstat(store.path.c_str(), &status) != 0) return std::string("no store: ") + std::strerror(errno);
    std::ostringstream said;
    said << "inode " << status.st_ino << ", owner " << status.st_uid << ", group " << status.st_gid << ", mode "
         << std::oct << (status.st_mode & 07777) << std::dec << ", ACL "
         << ::testing::PrintToString(attributeOf(store.path, kAccessAcl)) << ", names "
         << ::testing::PrintToString(namesIn(store.dir)) << ", bytes " << ::testing::PrintToString(store.text());
    return said.str();
}

// The names that appear in a folder from the watch's making on, whoever
// makes them: so that a change is shown to make nothing there, not even for
// a moment.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& dir) : watch_(dir, IN_CREATE | IN_MOVED_TO) {}
    // The names that appeared since the last call, in turn.
    std::vector<std::string> appeared() {
        std::vector<std::string> names;
        for (const WatchEvent& event : watch_.events())
            if (!event.name.empty()) names.push_back(event.name);
        return names;
    }

private:
    Watched watch_;
};

// Root registering into another account's store leaves the store that
// account's, with its group and mode. The lock a change holds is the store's
// owner's, 0600, without an ACL, so that only that account and root may open
// it; such a lock already there (one a change that died left) is used as it
// is, group and all. Either goes with the change.
TEST(RegistryStoreOwner, ARewrittenStoreAndItsLockKeepTheirOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another account needs root";
    constexpr uid_t owner = 12345;
    constexpr gid_t group = 23456;
    for (bool lockThere : {false, true}) {
        SCOPED_TRACE(lockThere ? "the lock file is there" : "no lock file yet");
        TempStore store;
        const std::string lock = store.path + ".lock";
        store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Theirs]\n");
        ASSERT_EQ(::chown(store.path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(store.path.c_str(), 0640), 0);
        struct stat left {};
        if (lockThere) {
            leaveFile(lock, owner, group, 0600);
            ASSERT_EQ(::stat(lock.c_str(), &left), 0);
        }

        struct stat held {};
        std::string heldAcl;
        int placed = 0;
        {
            StoreHook hook([&](StoreMoment moment) {
                if (moment == StoreMoment::placing && ++placed == 1) {
                    EXPECT_EQ(::stat(lock.c_str(), &held), 0);
                    heldAcl = attributeOf(lock, kAccessAcl);
                }
            });
            EXPECT_EQ(createAndClose("SOFTWARE\\Ours"), kErrorSuccess);
        }
        EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ours]"), std::string::npos);

        struct stat file {};
        ASSERT_EQ(::stat(store.path.c_str(), &file), 0);
        EXPECT_EQ(file.st_uid, owner);
        EXPECT_EQ(file.st_gid, group);
        EXPECT_EQ(file.st_mode & 07777, 0640u);
        EXPECT_EQ(held.st_uid, owner);
        EXPECT_EQ(held.st_mode & 07777, 0600u);
        EXPECT_EQ(heldAcl, std::string("error: ") + std::strerror(ENODATA));
        if (lockThere) {
            EXPECT_EQ(held.st_ino, left.st_ino) << "the lock left there was not used";
            EXPECT_EQ(held.st_gid, group);
        }
        EXPECT_FALSE(std::filesystem::exists(lock));
    }
}

// A store its caller may not write is refused with access denied before
// anything is changed or made: an account's own store at 0444 keeps its
// bytes, mode and inode, and no lock file is made beside it. Reading it
// still works.
TEST(RegistryStoreOwner, AStoreItsCallerMayNotWriteIsRefusedAndLeftAlone) {
    TempStore store;
    store.write(kKeptStore);
    ASSERT_EQ(::chmod(store.path.c_str(), 0444), 0);
    // Root may write any file: run as root, the store and its folder are
    // given to nobody, who then makes the changes.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(store.dir.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(store.path.c_str(), kNobody, kNobody), 0);
    }
    const std::string before = storeAsItIs(store);

    const Child child = inChild(
        [asRoot] {
            if (asRoot) become(kNobodyAccount);
            return everyChangeAndARead();
        },
        kGuard);
    EXPECT_TRUE(child.exitedCleanly()) << child.ending();
    EXPECT_EQ(child.output, "5 5 5 0") << "creating, setting a value, deleting, opening";
    EXPECT_EQ(storeAsItIs(store), before);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

// Only the store's owner and root change the store and take its lock,
// whatever the store's mode or ACL lets another account write: such an
// account's change (creating a key, setting a value, deleting a key) answers
// 5 at once, before it takes the lock or makes anything, while root's change
// holds the lock and once it is done alike; the store keeps its bytes, inode
// and access, and nothing appears beside it, not even for a moment. The
// account still reads the store, as its mode lets it, and may not open the
// lock root's change holds: made under umask 077, it is the store's owner's,
// 0600, without an ACL, whatever the store lets others do. The owner then
// changes the store, past a lock an earlier version left (root's, readable
// by all), and the store keeps its owner, group, mode and ACL throughout.
// The accounts refused: a member of a group the store and its folder let
// write, one an ACL names as a writer, and ones others' write bits let in;
// all but one of them of the store's group, which the owner's change could
// give the store, so that only whose the store is refuses them.
struct LockAccessCase {
    const char* name;
    Account owner;  // of the store and its folder
    gid_t group;    // of the store and its folder
    mode_t storeMode, folderMode;
    std::vector<AclEntry> storeAcl, folderAcl;  // none: no ACL
    std::vector<Account> refused;
};

void PrintTo(const LockAccessCase& c, std::ostream* out) { *out << c.name; }

class StoreLockAccess : public ::testing::TestWithParam<LockAccessCase> {};

TEST_P(StoreLockAccess, OnlyTheOwnerAndRootChangeTheStoreAndTakeItsLock) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const LockAccessCase& c = GetParam();
    TempStore store;
    store.write(kKeptStore);
    for (const std::string& path : {store.path, store.dir}) ASSERT_EQ(::chown(path.c_str(), c.owner.uid, c.group), 0);
    ASSERT_EQ(::chmod(store.path.c_str(), c.storeMode), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), c.folderMode), 0);
    if (!c.storeAcl.empty()) setAttribute(store.path, kAccessAcl, aclValue(c.storeAcl));
    if (!c.folderAcl.empty()) setAttribute(store.dir, kAccessAcl, aclValue(c.folderAcl));
    const std::string lock = store.path + ".lock";
    struct stat given {};
    ASSERT_EQ(::stat(store.path.c_str(), &given), 0);
    const std::string acl = attributeOf(store.path, kAccessAcl);
    const auto expectAccessKept = [&] {
        struct stat now {};
        ASSERT_EQ(::stat(store.path.c_str(), &now), 0);
        EXPECT_EQ(now.st_uid, given.st_uid);
        EXPECT_EQ(now.st_gid, given.st_gid);
        EXPECT_EQ(now.st_mode & 07777, given.st_mode & 07777);
        EXPECT_EQ(attributeOf(store.path, kAccessAcl), acl);
    };

    // What every account refused says to each change and a read, and, while
    // root's change holds the lock, what it can do with the lock.
    const auto refused = [&](bool whileHeld) {
        std::string said;
        for (const Account& account : c.refused) {
            const Child child = inChild([&] {
                registryStoreTestHook = nullptr;
                become(account);
                registryLockWait = 1s;
                return everyChangeAndARead() + (whileHeld ? "; the lock: " + tryTheLock(lock) : "");
            }, kGuard);
            said += std::string(account.name) + ": " + child.outcome() + "\n";
        }
        return said;
    };
    std::string once, whileHeldExpected;
    for (const Account& account : c.refused) {
        once += std::string(account.name) + ": 5 5 5 0\n";
        whileHeldExpected += std::string(account.name) + ": 5 5 5 0; the lock: refused: Permission denied\n";
    }

    // While root changes the store, under umask 077.
    struct stat held {};
    std::string heldAcl, whileHeld;
    std::vector<std::string> appearedWhileHeld;
    {
        FolderWatch watch(store.dir);
        const mode_t umask = ::umask(077);
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            EXPECT_EQ(::stat(lock.c_str(), &held), 0);
            heldAcl = attributeOf(lock, kAccessAcl);
            (void)watch.appeared();  // what root's change made so far
            whileHeld = refused(true);
            appearedWhileHeld = watch.appeared();
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
        ::umask(umask);
    }
    EXPECT_EQ(held.st_uid, c.owner.uid);
    EXPECT_EQ(held.st_mode & 07777, 0600u);
    EXPECT_EQ(heldAcl, std::string("error: ") + std::strerror(ENODATA));
    EXPECT_EQ(whileHeld, whileHeldExpected) << "while root's change holds the lock";
    EXPECT_EQ(appearedWhileHeld, std::vector<std::string>{}) << "made by a refused change";
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Root's]"), std::string::npos);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    expectAccessKept();

    // Once it is done.
    const std::string before = storeAsItIs(store);
    {
        FolderWatch watch(store.dir);
        EXPECT_EQ(refused(false), once) << "once root's change is done";
        EXPECT_EQ(watch.appeared(), std::vector<std::string>{}) << "made by a refused change";
    }
    EXPECT_EQ(storeAsItIs(store), before);

    // The owner, where it is not root.
    if (c.owner.uid == 0) return;
    leaveFile(lock, 0, 0, 0644);  // as an earlier version left it
    const Child owners = inChild([&] {
        become(c.owner);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Owner's"));
    }, kGuard);
    EXPECT_EQ(owners.outcome(), "0");
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner's]"), std::string::npos) << store.text();
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    expectAccessKept();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreLockAccess,
    ::testing::Values(
        LockAccessCase{"RootsStoreAllMayWriteInAFolderAllMayWrite", {"root", 0, {}}, kNobody, 0666, 0777, {}, {},
                       {{"nobody, of the store's group", kNobody, {}}}},
        LockAccessCase{"AStoreAndFolderAGroupMayWrite", {"owner", kNobody, {kSharedGroup}}, kSharedGroup, 0664, 0775,
                       {}, {}, {{"a member of the group", kNobody - 1, {kSharedGroup}}}},
        LockAccessCase{"AStoreAndFolderAnAclLetsAnotherWrite", {"owner", kNobody, {}}, kNobody, 0644, 0755,
                       {{kAclUserObj, 6, kAclNoId},
                        {kAclUser, 6, kNobody - 2},
                        {kAclGroupObj, 4, kAclNoId},
                        {kAclMask, 6, kAclNoId},
                        {kAclOther, 4, kAclNoId}},
                       {{kAclUserObj, 7, kAclNoId},
                        {kAclUser, 7, kNobody - 2},
                        {kAclGroupObj, 5, kAclNoId},
                        {kAclMask, 7, kAclNoId},
                        {kAclOther, 5, kAclNoId}},
                       {{"the writer the ACL names, of the store's group", kNobody - 2, {kNobody}}}},
        LockAccessCase{"AStoreAllMayWriteInAFolderAllMayWrite", {"owner", kNobody, {}}, kNobody, 0666, 0777, {}, {},
                       {{"another account", kNobody - 1, {}},
                        {"a member of the store's group", kNobody - 2, {kNobody}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rewritten store keeps its access ACL byte for byte, so that every
// account keeps the access it had: here a store of nobody's and
// kSharedGroup's (nobody a member) whose ACL names another writer and lets
// the group only read it. After root's change and then the owner's, the
// ACL, owner, group and mode are as they were: the writer the ACL names may
// still open the store for writing, and a member of the group still may
// not, nor open the lock root's change holds. That writer, of the group as
// well, may not change the store, though: its change is refused with 5 and
// leaves the store as it was, nothing made beside it.
TEST(RegistryStoreOwner, ARewrittenStoreKeepsItsAccessAcl) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write(kKeptStore);
    for (const std::string& path : {store.path, store.dir}) ASSERT_EQ(::chown(path.c_str(), kNobody, kSharedGroup), 0);
    const std::string acl = aclValue({{kAclUserObj, 6, kAclNoId},
                                      {kAclUser, 6, kNobody - 2},
                                      {kAclGroupObj, 4, kAclNoId},
                                      {kAclMask, 6, kAclNoId},
                                      {kAclOther, 4, kAclNoId}});
    setAttribute(store.path, kAccessAcl, acl);
    setAttribute(store.dir, kAccessAcl,
                 aclValue({{kAclUserObj, 7, kAclNoId},
                           {kAclUser, 7, kNobody - 2},
                           {kAclGroupObj, 5, kAclNoId},
                           {kAclMask, 7, kAclNoId},
                           {kAclOther, 5, kAclNoId}}));
    const Account owner{"owner", kNobody, {kSharedGroup}}, member{"member", kNobody - 1, {kSharedGroup}},
        writer{"the writer the ACL names", kNobody - 2, {kSharedGroup}};
    const std::string lock = store.path + ".lock";
    struct stat given {};
    ASSERT_EQ(::stat(store.path.c_str(), &given), 0);
    const auto expectAccessKept = [&](const char* after) {
        struct stat now {};
        ASSERT_EQ(::stat(store.path.c_str(), &now), 0);
        EXPECT_EQ(attributeOf(store.path, kAccessAcl), acl) << after;
        EXPECT_EQ(now.st_uid, kNobody) << after;
        EXPECT_EQ(now.st_gid, kSharedGroup) << after;
        EXPECT_EQ(now.st_mode & 07777, given.st_mode & 07777) << after;
    };
    const auto openForWriting = [&](const Account& account) {
        return inChild([&] {
            become(account);
            FileDescriptorForTest opened(::open(store.path.c_str(), O_WRONLY | O_CLOEXEC));
            return opened.fd >= 0 ? std::string("opened") : std::string("refused: ") + std::strerror(errno);
        }, kGuard).outcome();
    };

    std::string whileHeld;
    {
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            whileHeld = inChild([&] {
                become(member);
                return tryTheLock(lock);
            }, kGuard).outcome();
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    }
    EXPECT_EQ(whileHeld, "refused: Permission denied") << "the member, while root's change holds the lock";
    expectAccessKept("root's change");
    const Child owners = inChild([&] {
        become(owner);
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Owner's"));
    }, kGuard);
    EXPECT_EQ(owners.outcome(), "0");
    expectAccessKept("the owner's change");
    EXPECT_EQ(openForWriting(writer), "opened");
    EXPECT_EQ(openForWriting(member), "refused: Permission denied");

    const std::string before = storeAsItIs(store);
    FolderWatch watch(store.dir);
    const Child writers = inChild([&] {
        become(writer);
        registryLockWait = 1s;
        return everyChangeAndARead();
    }, kGuard);
    EXPECT_EQ(writers.outcome(), "5 5 5 0") << "the writer the ACL names: creating, setting, deleting, opening";
    EXPECT_EQ(watch.appeared(), std::vector<std::string>{}) << "made by the writer's refused change";
    EXPECT_EQ(storeAsItIs(store), before);
    for (const char* key : {"Kept", "Root's", "Owner's"})
        EXPECT_NE(store.text().find(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\") + key + "]"), std::string::npos)
            << key;
}

// The lock takes no ACL from its folder's default: an account that the
// default names, which may not change the store, cannot open the lock that
// root's change holds, and the lock has no access ACL at all, though a file
// made there whose mode lets its group in (0600, then 0660 of the store's
// group) keeps the default, and that account may open it.
TEST(StoreLockOpenedTo, NoOneTheFoldersDefaultAclNames) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write("REGEDIT4\n");
    ASSERT_EQ(::chown(store.path.c_str(), 0, kSharedGroup), 0);
    ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), 0755), 0);
    setAttribute(store.dir, kDefaultAcl,
                 aclValue({{kAclUserObj, 7, kAclNoId},
                           {kAclUser, 4, kNobody - 2},
                           {kAclGroupObj, 5, kAclNoId},
                           {kAclMask, 7, kAclNoId},
                           {kAclOther, 5, kAclNoId}}));
    const Account named{"named by the default", kNobody - 2, {}};
    const auto tryAsNamed = [&](const std::string& path) {
        return inChild([&] {
            become(named);
            return tryTheLock(path);
        }, kGuard).outcome();
    };

    const std::string made = store.dir + "/made-as-a-lock";
    {
        FileDescriptorForTest file(::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_GE(file.fd, 0) << std::strerror(errno);
        ASSERT_EQ(::fchown(file.fd, 0, kSharedGroup), 0);
        ASSERT_EQ(::fchmod(file.fd, 0660), 0);
    }
    ASSERT_EQ(tryAsNamed(made), "taken") << "the folder's default lets the account in";
    ASSERT_EQ(::unlink(made.c_str()), 0);

    const std::string lock = store.path + ".lock";
    std::string acl, whileHeld;
    {
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            acl = attributeOf(lock, kAccessAcl);
            whileHeld = tryAsNamed(lock);
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    }
    EXPECT_EQ(acl, std::string("error: ") + std::strerror(ENODATA));
    EXPECT_EQ(whileHeld, "refused: Permission denied");
}

// A change waits for a lock another process holds only so long: past
// registryLockWait it answers 33 (another process has locked the file), with
// the store untouched and nothing made. Reads take no lock.
TEST(RegistryStoreLock, AChangeGivesUpOnALockHeldElsewhere) {
    constexpr auto wait = std::chrono::milliseconds(300);
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    for (const bool storeThere : {true, false}) {
        SCOPED_TRACE(storeThere ? "a store" : "no store yet");
        TempStore store;
        if (storeThere) store.write(text);
        const HeldLock held(store.path + ".lock");

        const Child child = inChild([&] {
            registryLockWait = wait;
            std::string said;
            for (const auto& [what, operation] : everyOperation("Waiting")) {
                const auto start = std::chrono::steady_clock::now();
                const long result = operation();
                const bool waited = std::chrono::steady_clock::now() - start >= wait;
                said += std::string(what) + ": " + std::to_string(result) + (waited ? ", after the wait\n" : "\n");
            }
            return said;
        }, kGuard);
        EXPECT_TRUE(child.exitedCleanly()) << child.ending();
        EXPECT_EQ(child.output, std::string("creating a key: 33, after the wait\n") +
                                    (storeThere ? "opening a key: 0\n" : "opening a key: 2\n") +
                                    "reading the root's values: 0\n"
                                    "deleting a key: 33, after the wait\n");
        const std::vector<std::string> names =
            storeThere ? std::vector<std::string>{"store.reg", "store.reg.lock"} : std::vector<std::string>{"store.reg.lock"};
        EXPECT_EQ(namesIn(store.dir), names);
        if (storeThere) {
            EXPECT_EQ(store.text(), text);
        }
    }
}

// A change waiting for the lock gets it as soon as the holder lets it go,
// also when the holder's process asks for it again at once: the holder's
// next change comes after the waiter's, not before it.
TEST(StoreLockTurn, AWaiterGoesBeforeTheHoldersNextChange) {
    using namespace std::chrono_literals;
    TempStore store;
    store.write("REGEDIT4\n");
    const std::string lock = store.path + ".lock";
    std::unique_ptr<RunningChild> waiter;
    bool next = false;
    std::string seenBySecond;
    {
        int placings = 0;
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            if (++placings == 1) {
                waiter = beside([] { return std::to_string(createAndClose("SOFTWARE\\Waiter")); });
                next = aWaiterBecomesNext(lock);
            } else if (placings == 2) {
                seenBySecond = store.text();
            }
        });
        EXPECT_EQ(createAndClose("SOFTWARE\\First"), kErrorSuccess);
        EXPECT_EQ(createAndClose("SOFTWARE\\Second"), kErrorSuccess);
    }
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(waiter->collect().outcome(), "0");
    EXPECT_TRUE(next) << "the waiting change never took its place as the next";
    EXPECT_NE(seenBySecond.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Waiter]"), std::string::npos)
        << "the holder's next change went first: " << seenBySecond;
    EXPECT_FALSE(std::filesystem::exists(lock)) << "a lock left";
}

// A waiter that is next but does not run (stopped while it waited) keeps
// the lock from no one for long: once the lock is let go, another change
// takes it after a moment, and the stopped one, let run again, after that.
// It costs that one wait in all: the change that took the lock past it
// removes the lock as it lets it go, rather than keeping it for the stopped
// one, so that a further change, made while it is still stopped, finds no
// lock and lands too.
TEST(StoreLockTurn, AStoppedWaiterLosesItsPlace) {
    using namespace std::chrono_literals;
    TempStore store;
    store.write("REGEDIT4\n");
    const std::string lock = store.path + ".lock";
    std::optional<HeldLock> held;
    held.emplace(lock);
    const auto stopped = beside([] { return std::to_string(createAndClose("SOFTWARE\\Stopped")); });
    ASSERT_TRUE(aWaiterBecomesNext(lock)) << "the waiting change never took its place as the next";
    ASSERT_EQ(::kill(stopped->pid(), SIGSTOP), 0);
    held.reset();
    const Child other = inChild([] {
        registryLockWait = 2s;
        return std::to_string(createAndClose("SOFTWARE\\Other"));
    }, kGuard);
    const bool lockLeft = std::filesystem::exists(std::filesystem::symlink_status(lock));
    const Child further = inChild([] {
        registryLockWait = 2s;
        return std::to_string(createAndClose("SOFTWARE\\Further"));
    }, kGuard);
    ASSERT_EQ(::kill(stopped->pid(), SIGCONT), 0);
    EXPECT_EQ(other.outcome(), "0");
    EXPECT_FALSE(lockLeft) << "the lock was kept for the stopped waiter";
    EXPECT_EQ(further.outcome(), "0");
    EXPECT_EQ(stopped->collect().outcome(), "0");
    for (const char* key : {"Stopped", "Other", "Further"})
        EXPECT_NE(store.text().find(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\") + key + "]"), std::string::npos)
            << key;
}

// The bound a change waits is one holder's: while the lock changes hands
// (each new holder marks it), a change goes on waiting past the bound, and
// takes the lock once it is let go.
TEST(StoreLockTurn, TheBoundStartsAgainWhenTheLockChangesHands) {
    using namespace std::chrono_literals;
    TempStore store;
    store.write("REGEDIT4\n");
    const std::string lock = store.path + ".lock";
    std::optional<HeldLock> held;
    held.emplace(lock);
    const auto waiter = beside([] {
        registryLockWait = 1s;
        return std::to_string(createAndClose("SOFTWARE\\Waiter"));
    });
    for (int holder = 0; holder < 25; ++holder) {  // a new holder every 100 ms, for 2.5 times the bound
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), nullptr, 0), 0);
    }
    held.reset();
    EXPECT_EQ(waiter->collect().outcome(), "0");
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Waiter]"), std::string::npos);
}

// A holder that lets the lock go removes it; a change that took it just as
// it was removed, and finds another lock at its name, holds nothing: it
// waits for that lock, here past its bound, and changes nothing.
TEST(StoreLockTurn, ALockRemovedJustAsItIsTakenIsNotHeld) {
    using namespace std::chrono_literals;
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    const std::string lock = store.path + ".lock";
    std::ofstream(lock).close();  // a lock nobody holds, as a holder that died left it
    ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
    const Child child = inChild([&] {
        registryLockWait = 300ms;
        std::optional<HeldLock> another;
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::locking || another) return;
            ::unlink(lock.c_str());  // its holder let it go, and another change made and took a new one
            another.emplace(lock);
        });
        return std::to_string(createAndClose("SOFTWARE\\New"));
    }, kGuard);
    EXPECT_EQ(child.outcome(), "33");
    EXPECT_EQ(store.text(), text);
}

// A file at the lock's name that another process holds and that the store's
// owner may not open (here another account's, 0660, of a group the owner is
// not in): the owner waits for it rather than failing, without replacing it
// while it is held; once its holder lets it go (removing it, as a change
// lets its lock go), the owner makes its change.
TEST(StoreLockTurn, AnotherAccountsLockIsWaitedForWhileHeld) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write(kKeptStore);
    giveToNobody(store, false);
    const std::string lock = store.path + ".lock";
    std::optional<HeldLock> held;
    held.emplace(lock);  // as the account kNobody - 1 holds it
    ASSERT_EQ(::chown(lock.c_str(), kNobody - 1, kSharedGroup), 0);
    ASSERT_EQ(::chmod(lock.c_str(), 0660), 0);
    struct stat made {};
    ASSERT_EQ(::stat(lock.c_str(), &made), 0);

    const auto owner = beside([] {
        become(kNobodyAccount);
        registryLockWait = 5s;
        return std::to_string(createAndClose("SOFTWARE\\Owner's"));
    });
    expectWaitedFor(lock, made.st_ino, store, kKeptStore);
    ASSERT_EQ(::unlink(lock.c_str()), 0);  // let go as a holder lets it go: removed while still held
    held.reset();
    EXPECT_EQ(owner->collect().outcome(), "0");
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner's]"), std::string::npos);
}

// Root's change waiting for the lock of the store's owner (nobody's, 0600,
// held here) while the store is given to another account, kNobody - 2, and
// the lock's holder ends without removing it, as a killed process does:
// what root's change answers and, where it made its change, which file it
// held as the lock (by `left`, the file's inode). The store is nobody's, in
// nobody's folder, 0755 or, where `sticky`, 01777.
constexpr uid_t kNewOwner = kNobody - 2;

std::string rootWaitingAsTheStoreChangesHands(const TempStore& store, bool sticky, ino_t* left) {
    using namespace std::chrono_literals;
    store.write(kKeptStore);
    giveToNobody(store, false);
    if (sticky && ::chmod(store.dir.c_str(), 01777) != 0) throw std::runtime_error(std::strerror(errno));
    const std::string lock = store.path + ".lock";
    std::optional<HeldLock> held;
    held.emplace(lock);  // as the owner's change holds it
    struct stat made {};
    if (::chown(lock.c_str(), kNobody, kNobody) != 0 || ::chmod(lock.c_str(), 0600) != 0 ||
        ::stat(lock.c_str(), &made) != 0)
        throw std::runtime_error(std::strerror(errno));
    *left = made.st_ino;

    const auto roots = beside([&] {
        registryLockWait = 1s;
        struct stat placed {};
        StoreHook hook([&](StoreMoment moment) {
            if (moment == StoreMoment::placing && ::stat(lock.c_str(), &placed) != 0) placed = {};
        });
        const long result = createAndClose("SOFTWARE\\Root's");
        if (result != kErrorSuccess) return std::to_string(result);
        std::ostringstream said;
        said << result << "; held " << (placed.st_ino == made.st_ino ? "the file left" : "another file") << ", of "
             << placed.st_uid << ", mode " << std::oct << (placed.st_mode & 07777);
        return said.str();
    });
    if (!aWaiterBecomesNext(lock)) return "root's change never took its place as the next";
    if (::chown(store.path.c_str(), kNewOwner, kNewOwner) != 0) throw std::runtime_error(std::strerror(errno));
    held.reset();  // its holder ended, the file left at the lock's name
    return roots->collect().outcome();
}

// A waiter judges what stands at the lock's name by the store's owner now,
// not when it began to wait: the store given to another account while root's
// change waited for its owner's lock, and that lock left by its holder, it
// is no lock of the store now. Root, taking it, holds a fresh lock of the
// new owner's in its place (another file, the new owner's, 0600) rather than
// the old owner's file, makes its change, and leaves the store the new
// owner's.
TEST(StoreLockTurn, AWaiterJudgesTheLockByTheStoresOwnerNow) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    ino_t left = 0;
    EXPECT_EQ(rootWaitingAsTheStoreChangesHands(store, false, &left),
              "0; held another file, of " + std::to_string(kNewOwner) + ", mode 600");
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Root's]"), std::string::npos);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
    struct stat file {};
    ASSERT_EQ(::stat(store.path.c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, kNewOwner);
}

// The same in a folder with the sticky bit: the old owner's file, which the
// waiter had open since it was the lock, is now another account's, which
// that account may remove at any moment. Root's change neither replaces nor
// removes it, however long it has had it open: it waits for it, answers 33
// once the bound has passed, and leaves it and the store as they were.
TEST(StoreLockTurn, AWaiterLeavesWhatTheStoresOldOwnerMayRemoveInAStickyFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    ino_t left = 0;
    EXPECT_EQ(rootWaitingAsTheStoreChangesHands(store, true, &left), "33");
    const std::string lock = store.path + ".lock";
    struct stat after {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0) << "the file left was removed";
    EXPECT_EQ(after.st_ino, left) << "the file left was replaced";
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(store.text(), kKeptStore);
    EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{"store.reg", "store.reg.lock"}));
}

// The store's owner changes the store only where its change can give the
// new store the store's group: the owner's own group, another group it is a
// member of, or the group its folder passes on to what is made in it
// (set-group-ID). Elsewhere (kSharedGroup, which the owner is not in, in a
// folder that passes on no group) each of its changes is refused with 5
// before anything is made, registryOwnership says why and names the group,
// the store is left as it was, and root's change keeps that group. Where
// the owner may change the store, it keeps its group and mode, and the lock
// the owner's change holds is the owner's, 0600, without an ACL, whatever
// group it was made with: no member of the store's group may open it.
struct OwnersGroupCase {
    const char* name;
    Account owner;  // of the store and its folder
    gid_t group;    // of the store and its folder
    bool setgid;    // the folder passes its group on
    bool refused;
};

void PrintTo(const OwnersGroupCase& c, std::ostream* out) { *out << c.name; }

class StoreLockOwnersGroup : public ::testing::TestWithParam<OwnersGroupCase> {};

TEST_P(StoreLockOwnersGroup, TheOwnerChangesTheStoreOnlyWhereItCanKeepItsGroup) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const OwnersGroupCase& c = GetParam();
    TempStore store;
    store.write(kKeptStore);
    for (const std::string& path : {store.path, store.dir}) ASSERT_EQ(::chown(path.c_str(), kNobody, c.group), 0);
    ASSERT_EQ(::chmod(store.path.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(store.dir.c_str(), c.setgid ? 02775 : 0775), 0);
    const std::string lock = store.path + ".lock";
    const Account member{"a member of the store's group", kNobody - 1, {c.group}};
    // What registryOwnership tells the owner.
    const auto ownership = [&] {
        return inChild([&] {
            become(c.owner);
            const StoreOwnership seen = registryOwnership(store.path);
            return std::string(seen.refusal == ChangeRefusal::none       ? "none"
                               : seen.refusal == ChangeRefusal::notOwner ? "not the owner"
                                                                         : "a foreign group") +
                   ", the store of " + std::to_string(seen.owner) + " and group " + std::to_string(seen.group);
        }, kGuard).outcome();
    };
    const std::string theStore = ", the store of " + std::to_string(kNobody) + " and group " + std::to_string(c.group);

    if (c.refused) {
        const std::string before = storeAsItIs(store);
        FolderWatch watch(store.dir);
        const Child owners = inChild([&] {
            become(c.owner);
            registryLockWait = 1s;
            return everyChangeAndARead();
        }, kGuard);
        EXPECT_EQ(owners.outcome(), "5 5 5 0") << "creating, setting a value, deleting, opening";
        EXPECT_EQ(watch.appeared(), std::vector<std::string>{}) << "made by a refused change";
        EXPECT_EQ(storeAsItIs(store), before);
        EXPECT_EQ(ownership(), "a foreign group" + theStore);
        EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    } else {
        ChangeStoppedAt owners(StoreMoment::placing, [&] {
            become(c.owner);
            return std::to_string(createAndClose("SOFTWARE\\Owner's"));
        });
        ASSERT_TRUE(owners.reached()) << "the owner's change never came to place its store";
        struct stat held {};
        EXPECT_EQ(::stat(lock.c_str(), &held), 0);
        EXPECT_EQ(held.st_uid, kNobody);
        EXPECT_EQ(held.st_mode & 07777, 0600u);
        EXPECT_EQ(attributeOf(lock, kAccessAcl), std::string("error: ") + std::strerror(ENODATA));
        const Child tried = inChild([&] {
            become(member);
            return tryTheLock(lock);
        }, kGuard);
        EXPECT_EQ(tried.outcome(), "refused: Permission denied") << member.name;
        EXPECT_EQ(owners.collect().outcome(), "0");
        EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Owner's]"), std::string::npos);
        EXPECT_EQ(ownership(), "none" + theStore);
    }
    struct stat file {};
    ASSERT_EQ(::stat(store.path.c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, kNobody);
    EXPECT_EQ(file.st_gid, c.group);
    EXPECT_EQ(file.st_mode & 07777, 0664u);
    EXPECT_EQ(namesIn(store.dir), std::vector<std::string>{"store.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StoreLockOwnersGroup,
    ::testing::Values(OwnersGroupCase{"TheOwnersOwnGroup", {"owner", kNobody, {}}, kNobody, false, false},
                      OwnersGroupCase{"AGroupTheOwnerIsAMemberOf", {"owner", kNobody, {kSharedGroup}}, kSharedGroup,
                                      false, false},
                      OwnersGroupCase{"AGroupItsFolderPassesOn", {"owner", kNobody, {}}, kSharedGroup, true, false},
                      OwnersGroupCase{"AGroupTheOwnerIsNotIn", {"owner", kNobody, {}}, kSharedGroup, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The lock appears at its name only as it is meant to be, its owner and
// mode already given: a change killed at any instant leaves no lock that the
// store's owner could not open, nor one that others might. Root changing an
// account's store, under umask 077, changes nothing of the lock at its name.
TEST(StoreLockLeftovers, ALockAppearsAtItsNameOnlyAsItIsMeantToBe) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another account needs root";
    TempStore store;
    store.write("REGEDIT4\n");
    ASSERT_EQ(::chown(store.path.c_str(), kNobody, kNobody), 0);
    FileDescriptorForTest watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_GE(watch.fd, 0);
    ASSERT_GE(::inotify_add_watch(watch.fd, store.dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB), 0);
    const mode_t umask = ::umask(077);
    EXPECT_EQ(createAndClose("SOFTWARE\\Root's"), kErrorSuccess);
    ::umask(umask);

    std::string seen;  // what happened at the lock's name, in turn
    alignas(inotify_event) char buffer[8192];
    for (ssize_t got; (got = ::read(watch.fd, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && std::string(event->name) == "store.reg.lock")
                seen += event->mask & IN_ATTRIB ? "changed " : "appeared ";
            at += sizeof(inotify_event) + event->len;
        }
    EXPECT_EQ(seen, "appeared ");
}

// What a change of the store finds at its lock's name that no live change
// holds and that is not as changes make the lock: it takes it and puts a
// fresh lock in its place (in one step, or, where the file system cannot
// exchange, by removing what it holds and making a fresh one), whether root
// or the store's owner makes the change, and makes its change at once. A
// link or a pipe, which no change holds, it exchanges for a fresh lock.
struct LeftoverCase {
    const char* name;
    std::function<void(const std::string& lock, const std::string& dir)> leave;
    bool withoutExchange = false;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class StoreLockLeftover : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(StoreLockLeftover, IsReplacedAndKeepsNoWriterOut) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const LeftoverCase& c = GetParam();
    TempStore store;
    store.write("REGEDIT4\n");
    giveToNobody(store, false);
    const std::string lock = store.path + ".lock", elsewhere = store.dir + "/elsewhere";
    std::ofstream(elsewhere) << "kept\n";

    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "root changes the store" : "its owner changes the store");
        c.leave(lock, store.dir);
        const std::string key = asRoot ? "SOFTWARE\\Root's" : "SOFTWARE\\Owner's";
        const Child child = inChild([&] {
            if (!asRoot) become(kNobodyAccount);
            std::optional<WithoutExchange> refusing;
            if (c.withoutExchange) refusing.emplace();
            return std::to_string(createAndClose(key));
        }, kGuard);
        EXPECT_EQ(child.outcome(), "0");
        EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\" + key + "]"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock))) << "a lock left";
        EXPECT_EQ(textOf(elsewhere), "kept\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, StoreLockLeftover,
    ::testing::Values(
        LeftoverCase{"AnEarlierVersionsLockAllMayRead",
                     [](const std::string& lock, const std::string&) { leaveFile(lock, 0, 0, 0644); }},
        LeftoverCase{"AnEarlierVersionsLockWhereTheFileSystemCannotExchange",
                     [](const std::string& lock, const std::string&) { leaveFile(lock, 0, 0, 0644); }, true},
        LeftoverCase{"ALink",
                     [](const std::string& lock, const std::string& dir) {
                         std::filesystem::create_symlink(dir + "/elsewhere", lock);
                     }},
        LeftoverCase{"APipe",
                     [](const std::string& lock, const std::string&) {
                         if (::mkfifo(lock.c_str(), 0666) != 0) throw std::runtime_error(std::strerror(errno));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file at the lock's name that the store's owner may not open is waited
// for and never replaced, whether a process holds it or none does: only its
// holder knows whether it still needs it. The owner answers 33 once the
// bound has passed and leaves the file and the store as they were; what it
// waited for is then told as a file it may not open, and whose. The store
// is the owner's, in a group it may give the new store (its own, or one it
// is a member of), so that its change is not refused before it waits.
struct KeptOutCase {
    const char* name;
    bool groupStore;  // the store and its folder are kSharedGroup's, 0664 and 0775, the owner a member; else
                      // nobody's group's, 0644 and 0755
    uid_t owner;      // of the file left, with the group and mode below
    gid_t group;
    mode_t mode;
    bool held;
};

void PrintTo(const KeptOutCase& c, std::ostream* out) { *out << c.name; }

class StoreLockKeptOut : public ::testing::TestWithParam<KeptOutCase> {};

TEST_P(StoreLockKeptOut, IsWaitedForAndNeverReplaced) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    const KeptOutCase& c = GetParam();
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    giveToNobody(store, c.groupStore);
    const Account owner{"owner", kNobody, c.groupStore ? std::vector<gid_t>{kSharedGroup} : std::vector<gid_t>{}};
    const std::string lock = store.path + ".lock";
    leaveFile(lock, c.owner, c.group, c.mode);
    std::optional<HeldLock> held;
    if (c.held) held.emplace(lock);
    struct stat left {};
    ASSERT_EQ(::lstat(lock.c_str(), &left), 0);

    const Child child = inChild([&] {
        become(owner);
        registryLockWait = 300ms;
        const auto start = std::chrono::steady_clock::now();
        const long result = createAndClose("SOFTWARE\\Owner's");
        const bool waited = std::chrono::steady_clock::now() - start >= 300ms;
        const LockSighting seen = registryLockSight(store.path);
        return std::to_string(result) + (waited ? ", after the wait; " : "; ") +
               (seen.sight == LockSight::unopened ? "a file it may not open"
                                                  : "seen as " + std::to_string(static_cast<int>(seen.sight))) +
               ", of " + std::to_string(seen.owner) + ", at " + seen.path;
    }, kGuard);
    EXPECT_EQ(child.outcome(),
              "33, after the wait; a file it may not open, of " + std::to_string(c.owner) + ", at " + lock);
    struct stat after {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, left.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(store.text(), text);
    EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{"store.reg", "store.reg.lock"}));
}

INSTANTIATE_TEST_SUITE_P(
    KeptOut, StoreLockKeptOut,
    ::testing::Values(
        KeptOutCase{"AMembersFileOfItsOwnGroupLeftUnheld", true, kNobody - 1, kNobody - 1, 0660, false},
        KeptOutCase{"AMembersFileOfItsOwnGroupHeld", true, kNobody - 1, kNobody - 1, 0660, true},
        KeptOutCase{"RootsFileLeftUnheldInTheOwnersFolder", false, 0, 0, 0600, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The host tells a person what kept the change waiting: run as the store's
// owner against another account's file at the lock's name that the owner
// may not open, ddhost register fails after the bound (10 s) and says
// whose file it is, that this account may not open it, and who may clear
// it. The file stays. ddhost runs from a copy that the owner may reach,
// wherever the build lies.
TEST(StoreLockKeptOutInWords, DdhostSaysWhoseLockItMayNotOpen) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    store.write("REGEDIT4\n");
    giveToNobody(store, false);
    const std::string lock = store.path + ".lock";
    leaveFile(lock, kNobody - 1, kSharedGroup, 0660);
    struct stat left {};
    ASSERT_EQ(::lstat(lock.c_str(), &left), 0);
    const passwd* account = ::getpwuid(kNobody - 1);
    const std::string name = account != nullptr ? account->pw_name : "uid " + std::to_string(kNobody - 1);

    const DdhostCopy ddhost;
    const HostRun run = ddhost.run({"register"}, "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" +
                                                     std::to_string(kNobody) + " --clear-groups ");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "ddhost register: DllRegisterServer failed: 0x80070021 (system error 33: the change was not "
                       "made: " + lock + ", the registry store's lock, is an empty file of " + name +
                           "'s, not as changes make the lock (its owner or mode), which this account may not open, so "
                           "it cannot tell whether a process holds it (an earlier version's lock, say): root's next "
                           "change takes it where no process holds it; once no change of the store is running, root "
                           "may remove it (rm '" + lock + "'), and so may " + name +
                           " where the folder lets it); the registry store: " + store.path + "\n");
    struct stat after {};
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, left.st_ino);
    EXPECT_EQ(textOf(store.path), "REGEDIT4\n");
}

// What stands at the lock's name and may not be replaced keeps the change
// waiting, until the bound has passed, and is left as it is: a file that
// holds data (a store named as the lock), whoever may replace it; in a
// sticky folder all may write, a file that holds data, an empty file, a
// link or a folder another account put there; and, where the file system
// cannot exchange, a link. The bound is one, whether what stands there is
// left still or changed all the while: only a lock passing to a writer's
// file starts it again.
struct InTheWayCase {
    const char* name;
    bool sticky;
    std::function<void(const std::string& lock)> put;
    bool withoutExchange = false;
};

void PrintTo(const InTheWayCase& c, std::ostream* out) { *out << c.name; }

class StoreLockInTheWay : public ::testing::TestWithParam<InTheWayCase> {};

TEST_P(StoreLockInTheWay, KeepsTheChangeWaitingAndStays) {
    using namespace std::chrono_literals;
    const InTheWayCase& c = GetParam();
    if (c.sticky && ::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    if (c.sticky) {
        ASSERT_EQ(::chmod(store.dir.c_str(), 01777), 0);
        ASSERT_EQ(::chown(store.path.c_str(), kNobody, kNobody), 0);
    }
    const std::string lock = store.path + ".lock";
    c.put(lock);
    struct stat put {};
    ASSERT_EQ(::lstat(lock.c_str(), &put), 0);
    const std::string before = S_ISREG(put.st_mode) ? textOf(lock) : "";
    const std::string leadsTo = S_ISLNK(put.st_mode) ? std::filesystem::read_symlink(lock).string() : "";
    const std::string there = leadsTo.empty() ? "" : textOf(leadsTo);

    for (const bool changing : {false, true}) {
        SCOPED_TRACE(changing ? "changed all the while" : "left still");
        std::optional<KeepChanging> changer;
        if (changing) changer.emplace(lock);
        const Child child = inChild([&] {
            if (c.sticky) become(kNobodyAccount);
            std::optional<WithoutExchange> refusing;
            if (c.withoutExchange) refusing.emplace();
            registryLockWait = 300ms;
            const auto start = std::chrono::steady_clock::now();
            const long result = createAndClose("SOFTWARE\\New");
            return std::to_string(result) + (std::chrono::steady_clock::now() - start >= 300ms ? ", after the wait" : "");
        }, kGuard);
        const int changes = changer ? changer->stop() : 0;
        EXPECT_EQ(child.outcome(), "33, after the wait");
        if (changing) {
            EXPECT_GE(changes, 2) << "hardly changed while the change waited";
        }
        EXPECT_EQ(store.text(), text);
        struct stat after {};
        ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, put.st_ino);
        if (S_ISREG(put.st_mode)) {
            EXPECT_EQ(textOf(lock), before);
        }
        if (S_ISLNK(put.st_mode)) {
            EXPECT_EQ(std::filesystem::read_symlink(lock).string(), leadsTo);
            EXPECT_EQ(textOf(leadsTo), there);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    InTheWay, StoreLockInTheWay,
    ::testing::Values(
        InTheWayCase{"AStoreNamedAsTheLock", false,
                     [](const std::string& lock) {
                         std::ofstream(lock, std::ios::binary)
                             << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Registered]\n\"Path\"=\"/opt/x.so\"\n";
                     }},
        InTheWayCase{"AnotherAccountsStoreNamedAsTheLockInAStickyFolder", true,
                     [](const std::string& lock) {
                         std::ofstream(lock, std::ios::binary) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Theirs]\n";
                         if (::chown(lock.c_str(), kNobody - 1, kNobody - 1) != 0)
                             throw std::runtime_error(std::strerror(errno));
                     }},
        InTheWayCase{"AnotherAccountsFileInAStickyFolder", true,
                     [](const std::string& lock) { leaveFile(lock, kNobody - 1, kNobody - 1, 0600); }},
        InTheWayCase{"AnotherAccountsLinkInAStickyFolder", true,
                     [](const std::string& lock) {
                         std::filesystem::create_symlink("/dev/null", lock);
                         if (::lchown(lock.c_str(), kNobody - 1, kNobody - 1) != 0)
                             throw std::runtime_error(std::strerror(errno));
                     }},
        InTheWayCase{"AnotherAccountsFolderInAStickyFolder", true,
                     [](const std::string& lock) {
                         std::filesystem::create_directory(lock);
                         if (::chown(lock.c_str(), kNobody - 1, kNobody - 1) != 0)
                             throw std::runtime_error(std::strerror(errno));
                     }},
        InTheWayCase{"ALinkWhereTheFileSystemCannotExchange", false,
                     [](const std::string& lock) {
                         const std::string elsewhere = std::filesystem::path(lock).parent_path() / "elsewhere";
                         std::ofstream(elsewhere) << "kept\n";
                         std::filesystem::create_symlink(elsewhere, lock);
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// A fresh lock takes the lock's name only where nothing is: a lock another
// change put there just before (here, as the fresh one is about to take the
// name) is neither replaced nor shared, whether the file system takes the
// flags of renameat2 or refuses them all (where a second name, link(), is
// given in their stead). The change waits for that lock, answers 33 once
// the bound has passed, and leaves it there, and no lock in the making.
struct PlacingCase {
    const char* name;
    bool withoutExchange;
};

void PrintTo(const PlacingCase& c, std::ostream* out) { *out << c.name; }

class StoreLockPlacing : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(StoreLockPlacing, NeverReplacesALockPutThereJustBefore) {
    using namespace std::chrono_literals;
    const PlacingCase& c = GetParam();
    TempStore store;
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    store.write(text);
    const std::string lock = store.path + ".lock";
    const Child child = inChild([&] {
        registryLockWait = 300ms;
        std::optional<WithoutExchange> refusing;
        if (c.withoutExchange) refusing.emplace();
        std::optional<HeldLock> planted;  // held by this process, through a file of its own
        struct stat put {};
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placingLock || planted) return;
            planted.emplace(lock);
            if (::lstat(lock.c_str(), &put) != 0) throw std::runtime_error(std::strerror(errno));
        });
        const long result = createAndClose("SOFTWARE\\New");
        struct stat after {};
        if (!planted) return std::to_string(result) + ", no lock planted";
        const bool kept = ::lstat(lock.c_str(), &after) == 0 && after.st_ino == put.st_ino;
        return std::to_string(result) + (kept ? ", the planted lock kept" : ", the planted lock replaced");
    }, kGuard);
    EXPECT_EQ(child.outcome(), "33, the planted lock kept");
    EXPECT_EQ(store.text(), text);
    EXPECT_EQ(namesIn(store.dir), (std::vector<std::string>{"store.reg", "store.reg.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Placings, StoreLockPlacing,
                         ::testing::Values(PlacingCase{"WithRenameFlags", false},
                                           PlacingCase{"WhereTheFileSystemRefusesRenameFlags", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change removes what changes killed before it left under the names it
// reserves beside the store: a new store in the making and a fresh lock in
// the making that no process holds. Nothing else: not a fresh lock a live
// change holds, not what an exchange could not put back, not the
// temporaries of earlier versions, not a person's files.
TEST(StoreLockLeftovers, AChangeRemovesWhatKilledChangesLeftAndNothingElse) {
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "a change makes its fresh lock this moment" : "no other change runs");
        TempStore store;
        store.write("REGEDIT4\n");
        const std::string newStore = ".store.reg.~dd-new", newLock = ".store.reg.~dd-lock";
        const std::vector<std::string> kept = {".other.reg.~dd-new", ".store.reg.~dd-new-Ab12Cd",
                                               ".store.reg.~dd-lock-Xy34Zw", ".store.reg.notes",
                                               "store.reg.displaced-Qq11Qq", ".store.reg.backup",
                                               ".store.reg.old123", ".store.reg.lock-Xy34Zw"};
        std::ofstream(store.dir + "/" + newStore) << "REGEDIT4\n";
        std::ofstream(store.dir + "/" + newLock).close();
        for (const std::string& name : kept) std::ofstream(store.dir + "/" + name) << "REGEDIT4\n";
        std::optional<HeldLock> held;
        if (live) held.emplace(store.dir + "/" + newLock);

        EXPECT_EQ(createAndClose("SOFTWARE\\New"), kErrorSuccess);
        std::vector<std::string> expected = kept;
        expected.push_back("store.reg");
        if (live) expected.push_back(newLock);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(store.dir), expected);
    }
}

// When what an exchange took out of the store's place is not the file read
// and cannot be put back, it keeps a name of its own
// ("<store>.displaced-XXXXXX"), which no later change removes.
TEST(StoreLockLeftovers, WhatAnExchangeCouldNotPutBackIsKept) {
    TempStore store;
    store.write("REGEDIT4\n");
    const std::string theirs = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Theirs]\n";
    static int exchanges = 0;
    exchanges = 0;
    const auto saved = registryRename;
    registryRename = [](const char* from, const char* to, unsigned how) {
        if (how == RENAME_EXCHANGE && ++exchanges == 2) {
            errno = EIO;
            return -1;
        }
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, how);
    };
    long result = 0;
    {
        StoreHook hook([&](StoreMoment moment) {
            if (moment != StoreMoment::placing) return;
            std::ofstream(store.path + ".new", std::ios::binary) << theirs;
            std::filesystem::rename(store.path + ".new", store.path);
        });
        result = createAndClose("SOFTWARE\\Mine");
    }
    registryRename = saved;
    EXPECT_EQ(result, kErrorRegistryIoFailed);
    EXPECT_EQ(createAndClose("SOFTWARE\\Later"), kErrorSuccess);
    std::vector<std::string> displaced;
    for (const std::string& name : namesIn(store.dir))
        if (name.rfind("store.reg.displaced-", 0) == 0) displaced.push_back(name);
    ASSERT_EQ(displaced.size(), 1u) << ::testing::PrintToString(namesIn(store.dir));
    EXPECT_EQ(textOf(store.dir + "/" + displaced[0]), theirs);
}

TEST(RegistryText, ReadsWhatAPersonMayWrite) {
    const std::string text =
        "REGEDIT4\r\n"
        "; a comment\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Hand]\r\n"
        "@=\"default\"\r\n"
        "\"Multi\"=hex(1):61,0a,\\\r\n"
        "  62,00\r\n"
        "\"Binary\"=hex:01,02,03\r\n"
        "\"N\"=dword:0000002A\r\n";
    RegistryDocument document;
    ASSERT_TRUE(parseRegistryText(text, &document));
    ASSERT_EQ(document.keys.size(), 1u);
    const auto& values = document.keys[0].values;
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].name, "");
    EXPECT_EQ(values[0].text, "default");
    EXPECT_EQ(values[1].text, "a\nb");
    EXPECT_EQ(values[2].type, RegistryValueType::other);
    EXPECT_EQ(values[3].number, 42u);
    // Rewritten, every value keeps its meaning, the foreign one its text.
    RegistryDocument again;
    ASSERT_TRUE(parseRegistryText(formatRegistryText(document), &again));
    EXPECT_EQ(again.keys[0].values[1].text, "a\nb");
    EXPECT_EQ(again.keys[0].values[2].text, "hex:01,02,03");
}

// A key a person wrote twice, with another between, is one key in its first
// place, holding the values of both sections; a value named again takes the
// later one.
TEST(RegistryText, AKeyWrittenTwiceIsOneKey) {
    RegistryDocument document;
    ASSERT_TRUE(parseRegistryText("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n\"y\"=\"2\"\n"
                                  "[HKEY_LOCAL_MACHINE\\B]\n\"z\"=\"3\"\n"
                                  "[HKEY_LOCAL_MACHINE\\A]\n\"y\"=\"4\"\n\"w\"=\"5\"\n",
                                  &document));
    ASSERT_EQ(document.keys.size(), 2u);
    EXPECT_EQ(document.keys[0].path, "HKEY_LOCAL_MACHINE\\A");
    EXPECT_EQ(document.keys[1].path, "HKEY_LOCAL_MACHINE\\B");
    std::string values;
    for (const auto& value : document.keys[0].values) values += value.name + "=" + value.text + " ";
    EXPECT_EQ(values, "x=1 y=4 w=5 ");
}

TEST(RegistryText, RejectsMalformedStores) {
    const char* bad[] = {
        "REGEDIT5\n",
        "REGEDIT4\n\"A\"=\"value before any key\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=\"unterminated\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=dword:123456789\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=dword:xyz\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=hex(1):6\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\nA=\"unquoted name\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X\n",
        "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\X]\n",
    };
    for (const char* text : bad) {
        RegistryDocument document;
        EXPECT_FALSE(parseRegistryText(text, &document)) << text;
    }
}

}  // namespace
