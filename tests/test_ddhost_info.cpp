// ddhost info, register and unregister over the built module: the lines a
// person or a tool reads, with texts in UTF-8, against a temporary store.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/ddhost_runner.h"
#include "tests/registry_test_support.h"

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
         "ddhost unregister: DllUnregisterServer failed: 0x80070005 (system error 5: access denied"},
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
// (the one beside the file the store's link leads to) and why: another
// process held it, or a file that holds data stands at its name, which is
// never removed.
TEST(DdhostInfo, AChangeKeptWaitingNamesTheLockItWaitedFor) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "a lock held" : "a file that holds data at the lock's name");
        TempStore store;
        std::filesystem::create_directories(store.dir + "/data");
        const std::string real = store.dir + "/data/real.reg", lock = real + ".lock";
        std::ofstream(real).close();
        std::filesystem::create_symlink(real, store.path);
        const std::string data = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n";
        if (!held) std::ofstream(lock, std::ios::binary) << data;
        HostRun run;
        {
            std::optional<HeldLock> holding;
            if (held) holding.emplace(lock);
            run = ddhost({"register"});
        }
        EXPECT_EQ(run.exitCode, 1);
        const std::string why =
            held ? "another process held the registry store's lock " + lock + " for longer than 10 s"
                 : lock + ", the registry store's lock, is a file that holds data, which is never removed; it stayed "
                          "there for 10 s: if it is no lock, move it elsewhere";
        EXPECT_EQ(run.err, "ddhost register: DllRegisterServer failed: 0x80070021 (system error 33: the change was not "
                           "made: " + why + "); the registry store: " + store.path + "\n");
        EXPECT_EQ(std::filesystem::file_size(real), 0u);
        if (!held) {
            std::ifstream in(lock, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), data) << "the file at the lock's name was changed";
        }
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
