// ddhost info, register and unregister over the built module: the lines a
// person or a tool reads, with texts in UTF-8, against a temporary store.
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"
#include "tests/registry_test_support.h"
#include "tests/support/child_process.h"

namespace {

bool hasLine(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

TEST(DdhostInfo, PrintsEveryIdentityAnswer) {
    HostRun run = ddhost({"info"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* line : {
             R"x({"operation": "getInfoNumber2", "result": 17})x",
             R"x({"operation": "getDeviceTypeName", "result": "Marvol M / KRM 2x3 ind / DP / V2.30...V2.31"})x",
             R"x({"operation": "getDeviceDescription", "result": "Electrochemical Analyser  (Conductivity Analysis)"})x",
             R"x({"operation": "getStandardMenuName", "argument": 14, "result": "DTM_trend_menu"})x",
             R"x({"operation": "getStandardMenuName", "argument": 10007, "result": "DTM_trend_menu"})x",
             R"x({"operation": "getSpecialItemName", "argument": 2, "result": "phys_tag_desc"})x",
             R"x({"operation": "getPropertyNames", "result": ""})x",
             R"x({"operation": "getBuildDate", "result": "Tue Oct 20 23:18:03 2015"})x",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line;
    EXPECT_EQ(run.out.find(R"x("argument": 3,)x"), std::string::npos);
    EXPECT_NE(run.out.find(R"x({"operation": "GetAttributeCalcDataCategory", "count": 665, "table": [0, 0, )x"),
              std::string::npos);
    EXPECT_NE(run.out.find(", 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0]}\n"), std::string::npos);
}

TEST(DdhostInfo, RegisterAndUnregisterShowTheKey) {
    TempStore store;
    HostRun run = ddhost({"register"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(hasLine(run.out, R"x({"operation": "DllRegisterServer", "result": 0})x")) << run.out << run.err;
    EXPECT_NE(run.out.find(R"x("exists": true, "values": [{"name": "DLLPATH", "type": "REG_SZ", "data": ")x"),
              std::string::npos)
        << run.out << run.err;
    EXPECT_NE(run.out.find(R"x({"name": "WriteNotAvailableVariablesToDevice", "type": "REG_DWORD", "data": 1}]})x"),
              std::string::npos);

    run = ddhost({"unregister"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(hasLine(run.out, R"x({"operation": "DllUnregisterServer", "result": 0})x"));
    EXPECT_NE(run.out.find(R"x(V2.30...V2.31", "exists": false})x"), std::string::npos) << run.out << run.err;
}

TEST(DdhostInfo, UnregisterOverAStoreWithoutParentKeyLinesRemovesTheKey) {
    TempStore store;
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Pellary\\PB\\DTMs\\Q15\\Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";
    store.write("REGEDIT4\n\n[" + key + "]\n\"DLLPATH\"=\"x\"\n");
    HostRun run = ddhost({"unregister"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(hasLine(run.out, R"x({"operation": "DllUnregisterServer", "result": 0})x")) << run.out;
    EXPECT_NE(run.out.find(R"x(V2.30...V2.31", "exists": false})x"), std::string::npos) << run.out;

    // Only a deeper key holds it: it stays, and the run says it failed.
    store.write("REGEDIT4\n\n[" + key + "\\Extra]\n");
    run = ddhost({"unregister"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(R"x(V2.30...V2.31", "exists": true, "values": []})x"), std::string::npos) << run.out;
}

// A failure says on standard error, in words beside the number, what
// failed and where the store is; the JSON keeps the number alone.
TEST(DdhostInfo, AFailedRegistrationIsReportedInWords) {
    struct Case {
        const char* name;
        std::string store;    // relative to the temporary folder
        std::string content;  // written to the store first, if any
        const char* command;
        std::string said;
    };
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Pellary\\PB\\DTMs\\Q15\\Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";
    // The words of the two answers that more than one case gives.
    const std::string noStore =
        "ddhost register: DllRegisterServer failed: 0x800703F8 (system error 1016: reading or writing the registry "
        "store failed, or the store is no plain file (a folder, a pipe or a device)); the registry store: ";
    const std::string damaged =
        "0x800703F1 (system error 1009: the registry store is damaged: a line could not "
        "be read, or the file is larger than any store (64 MiB)); the registry store: ";
    const Case cases[] = {
        {"the store is a folder", "/folder", "", "register", noStore},
        {"the store is a pipe", "/pipe", "", "register", noStore},
        {"a file where a folder belongs", "/file/store.reg", "", "register",
         "ddhost register: DllRegisterServer failed: 0x80070003 (system error 3: a folder of the path was not found "
         "or is no folder); the registry store: "},
        {"a key below the device key", "/store.reg", "REGEDIT4\n\n[" + key + "\\Extra]\n", "unregister",
         "ddhost unregister: DllUnregisterServer failed: 0x80070005 (system error 5: access denied (this account may "
         "not write the store, by its mode or ACL, or its folder, a read-only file system, a link to the store that "
         "another account put in a shared folder, or a key that still has subkeys)); the registry store: "},
        {"a damaged store", "/store.reg", "not a store\n", "unregister",
         "ddhost unregister: DllUnregisterServer failed: " + damaged},
        {"a store larger than any store", "/huge.reg", "", "register",
         "ddhost register: DllRegisterServer failed: " + damaged},
        {"a store a change would make larger than any store", "/full.reg", "", "register",
         "ddhost register: DllRegisterServer failed: 0x80070265 (system error 613: the change was not made: the "
         "registry store would grow larger than any store (64 MiB)); the registry store: "},
    };
    for (const Case& c : cases) {
        TempStore store;
        std::filesystem::create_directories(store.dir + "/folder");
        std::ofstream(store.dir + "/file") << "x";
        ASSERT_EQ(::mkfifo((store.dir + "/pipe").c_str(), 0600), 0);
        std::ofstream(store.dir + "/huge.reg").close();
        std::filesystem::resize_file(store.dir + "/huge.reg", (64 << 20) + 1);  // sparse: no disk taken
        writeFullStore(store.dir + "/full.reg", 64 << 20);
        std::string path = store.dir + c.store;
        if (!c.content.empty()) std::ofstream(path) << c.content;
        ::setenv(platform::kRegistryFileVariable, path.c_str(), 1);
        HostRun run = ddhost({c.command});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.out.find(R"x("result": 0})x"), std::string::npos) << c.name << ": " << run.out;
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << c.name << ": " << run.err;
        if (c.said.back() == ' ') {
            EXPECT_NE(run.err.find(c.said + path + "\n"), std::string::npos) << c.name;
        }
    }
}

// A change kept waiting past the bound says which lock file it waited for
// (the one beside the file the store's link leads to), what stands there and
// why it kept the change out: a lock, as changes make it, that another
// process held, or a file that holds data, which no change removes or
// replaces. Each waits the whole bound (10 s): the first runs in a child
// process while the second runs here.
TEST(DdhostInfo, AChangeKeptWaitingNamesTheLockItWaitedFor) {
    const std::string data = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
    // A store reached through a link to data/real.reg, an empty file of the
    // caller's: its lock's path.
    const auto linked = [](const TempStore& store) {
        std::filesystem::create_directories(store.dir + "/data");
        const std::string real = store.dir + "/data/real.reg";
        std::ofstream(real).close();
        std::filesystem::create_symlink(real, store.path);
        return real + ".lock";
    };
    const passwd* account = ::getpwuid(::geteuid());
    const std::string me = account != nullptr ? account->pw_name : "uid " + std::to_string(::geteuid());
    const auto said = [](const TempStore& store, const std::string& why) {
        return "ddhost register: DllRegisterServer failed: 0x80070021 (system error 33: the change was not made: " +
               why + "); the registry store: " + store.path + "\n";
    };

    TempStore heldStore;
    const std::string heldLock = linked(heldStore);
    const HeldLock holding(heldLock);
    // With heldStore's path in its environment, and none of this process's
    // descriptors: the lock stays held by this process alone.
    const auto heldRun = startChild([] {
        const HostRun run = ddhost({"register"});
        return std::to_string(run.exitCode) + "\n" + run.err;
    }, {60, 0}, Descriptors::closed);

    TempStore dataStore;
    const std::string dataLock = linked(dataStore);
    std::ofstream(dataLock, std::ios::binary) << data;
    const HostRun dataRun = ddhost({"register"});
    const Child held = heldRun->collect();

    EXPECT_EQ(held.outcome(),
              "1\n" + said(heldStore, heldLock + ", the registry store's lock, is an empty file of " + me +
                                         "'s, as changes make the lock, which a process holds: a change of the store "
                                         "held it for longer than 10 s, or changes held it in turn for 60 s, or a "
                                         "change hangs or was stopped, or another program (an earlier version's "
                                         "change, say) holds the file; once it lets go, changes go on"))
        << "a lock held";
    EXPECT_EQ(dataRun.exitCode, 1);
    EXPECT_EQ(dataRun.err, said(dataStore, dataLock + ", the registry store's lock, is a file of " + me +
                                               "'s that holds data, which no change removes or replaces: if it is "
                                               "no lock, move it elsewhere"))
        << "a file that holds data at the lock's name";
    for (const TempStore* store : {&heldStore, &dataStore})
        EXPECT_EQ(std::filesystem::file_size(store->dir + "/data/real.reg"), 0u);
    std::ifstream in(dataLock, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), data) << "the file at the lock's name was changed";
}

// ddhost register run as an account that is neither the store's owner nor
// root, of the store's group, on a store of nobody's in a folder all may
// write: the change is refused before anything is made, whatever the
// store's mode lets that account do, and ddhost says so in words, naming
// whose the store is and who may change it; the store keeps its bytes and
// inode, and nothing is left beside it. Where the account may not read the
// store either, the device key it prints afterwards cannot be read, and
// ddhost says so in the words for a read, which name no cause that only a
// change meets. ddhost runs from a copy that the account may reach,
// wherever the build lies.
TEST(DdhostInfo, AnotherAccountsRegistrationIsRefusedInWords) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing to other accounts needs root";
    constexpr uid_t kNobody = 65534, kAnother = 65533;
    struct Case {
        const char* name;
        mode_t storeMode;
        std::string readWords;  // what ddhost says of reading the device key; "" where it is read
        std::string key;        // the device key as ddhost prints it, from "exists" or "error" on
    };
    const Case cases[] = {
        {"a store the account may write by its mode", 0666, "", R"x("exists": false})x"},
        {"a store the account may not read", 0600,
         "ddhost register: the device key cannot be read: system error 5: access denied (this account may not read "
         "the store, by its mode or ACL, or search a folder of its path, or a link to the store that another account "
         "put in a shared folder)\n",
         R"x("error": 5})x"},
    };
    const passwd* account = ::getpwuid(kNobody);
    const std::string name = account != nullptr ? account->pw_name : "uid " + std::to_string(kNobody);
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n\"v\"=\"x\"\n";
    const DdhostCopy ddhost;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStore store;
        store.write(text);
        for (const std::string& path : {store.path, store.dir}) ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(store.path.c_str(), c.storeMode), 0);
        ASSERT_EQ(::chmod(store.dir.c_str(), 0777), 0);
        struct stat before {};
        ASSERT_EQ(::stat(store.path.c_str(), &before), 0);

        // Of the store's group: only whose the store is refuses the change.
        const HostRun run = ddhost.run({"register"}, "setpriv --reuid=" + std::to_string(kAnother) + " --regid=" +
                                                         std::to_string(kNobody) + " --clear-groups ");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.err, "ddhost register: DllRegisterServer failed: 0x80070005 (system error 5: access denied: the "
                           "store is " + name + "'s; only the store's owner, uid " + std::to_string(kNobody) +
                               ", or root may change it); the registry store: " + store.path + "\n" + c.readWords);
        const std::string readLine = run.err.substr(std::min(run.err.find('\n') + 1, run.err.size()));
        for (const char* onlyAChanges : {"write", "read-only", "subkeys", "change", "root"})
            EXPECT_EQ(readLine.find(onlyAChanges), std::string::npos) << onlyAChanges << " in: " << readLine;
        EXPECT_TRUE(hasLine(run.out, R"x({"operation": "DllRegisterServer", "result": -2147024891})x")) << run.out;
        EXPECT_NE(run.out.find("V2.30...V2.31\", " + c.key + "\n"), std::string::npos) << run.out;

        struct stat after {};
        ASSERT_EQ(::stat(store.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, c.storeMode);
        std::ifstream in(store.path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(store.dir))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"store.reg"}) << "made beside the store";
    }
}

// Every subcommand ends as `registration` and `dump` do: 1 when its output
// could not be written, 2 for an argument it does not take.
TEST(DdhostInfo, AFailedWriteOrAnExtraArgumentIsAnError) {
    TempStore store;
    for (const char* command : {"info", "register", "unregister", "registration", "dump"}) {
        HostRun full = ddhost({command}, "/dev/full");
        EXPECT_EQ(full.exitCode, 1) << command << ": " << full.err;
        EXPECT_NE(full.err.find("ddhost"), std::string::npos) << command << ": " << full.err;

        HostRun extra = ddhost({command, "--bogus"});
        EXPECT_EQ(extra.exitCode, 2) << command;
        EXPECT_EQ(extra.out, "") << command;
    }
    for (const char* command : {"info", "register", "unregister", "registration"}) {
        HostRun extra = ddhost({command, "1"});
        EXPECT_EQ(extra.exitCode, 2) << command;
        EXPECT_EQ(extra.out, "") << command;
    }
}

}  // namespace
