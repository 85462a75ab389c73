// ddhost's command line, run as a process over the built module: the items
// named are dumped in the order named, the value forms of --set are taken,
// and every malformed or unknown argument ends with a message and exit code
// 2 before anything is printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

TEST(DdhostCommandLine, DumpsNamedItemsInTheOrderNamed) {
    HostRun run = ddhost({"dump", "636", "116", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto out = lines(run.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rfind(R"({"id": 636, "name": "manu_mode_diagnostic", "kind": "variable")", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind(R"({"id": 116, "name": "physical_block", "kind": "block")", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind(R"({"id": 1, "name": "__VEK__phys_device_man_id", "kind": "variable")", 0), 0u) << out[2];
    EXPECT_EQ(out[0].find("\"reads\""), std::string::npos);

    HostRun reads = ddhost({"dump", "--reads", "1"});
    ASSERT_EQ(reads.exitCode, 0) << reads.err;
    EXPECT_NE(reads.out.find("\"reads\": ["), std::string::npos) << reads.out;
}

TEST(DdhostCommandLine, SetTakesEachValueForm) {
    const char* values[] = {"0", "-17", "+4", "2147483648", "2.5", "-.5", "1e3", "6.02E-23",
                            R"("")", R"("a b")", R"("Gr)" "\xC3\xBC\xC3\x9F" R"(e")", R"("say "hi"")"};
    for (const char* value : values) {
        HostRun run = ddhost({"dump", "--set", std::string("1=") + value, "--set", "3=7", "1"});
        EXPECT_EQ(run.exitCode, 0) << value << ": " << run.err;
        EXPECT_EQ(lines(run.out).size(), 1u) << value;
    }
}

TEST(DdhostCommandLine, BadArgumentsExitWithTwoAndPrintNothing) {
    const std::vector<std::vector<std::string>> bad = {
        {"dump", "--set"},
        {"dump", "--set", "1"},
        {"dump", "--set", "=5"},
        {"dump", "--set", "x=5"},
        {"dump", "--set", "1="},
        {"dump", "--set", "1=abc"},
        {"dump", "--set", "1=true"},
        {"dump", "--set", "1=0x10"},
        {"dump", "--set", "1=nan"},
        {"dump", "--set", "1=1.5.2"},
        {"dump", "--set", "1=99999999999999999999"},
        {"dump", "--set", R"(1="open)"},
        {"dump", "--set", "1=\"\xE2\x82\xAC\""},  // outside Latin-1
        {"dump", "--set", "116=1"},               // the block, not a variable
        {"dump", "--set", "9999=1"},
        {"dump", "abc"},
        {"dump", "1x"},
        {"dump", "0"},
        {"dump", "665"},
        {"dump", "-3"},
        {"dump", "99999999999"},
        {"dump", "1", "9999"},
        {"dump", "--bogus"},
        {"dump", "--reads=1"},
        {"registration", "1"},
        {"nosuchcommand"},
        {},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& arg : args) shown += " " + arg;
        HostRun run = ddhost(args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find("ddhost"), std::string::npos) << shown << ": " << run.err;
    }
}
