// ddhost dump shows each variable's, menu's and method's validity, asked on
// the same object after its attributes, and with --reads what answering it
// read, apart from the attribute calculation's reads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/json.h"
#include "tests/ddhost_runner.h"

namespace {

// Runs `ddhost dump` with the given arguments, expects exit code 0 and an empty stderr, then
// parses each stdout line as one JSON object. The expectations are non-fatal, so the lines are
// still returned for the caller's own checks.
std::vector<Json> dumpLines(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"dump"};
    command.insert(command.end(), args.begin(), args.end());
    HostRun run = ddhost(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<Json> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Keeps the order items() yields, which the key-order check below relies on matching the printed
// order.
std::vector<std::string> keysOf(const Json& line) {
    std::vector<std::string> keys;
    for (const auto& member : line.items()) keys.push_back(member.key());
    return keys;
}

}  // namespace

TEST(DdhostValidity, ValidityFollowsTheSetValuesAndItsReadsComeLast) {
    auto lines = dumpLines({"--reads", "--set", "203=2", "--set", "210=1", "211", "--set", "220=1", "226"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["valid"], true);
    // With 203=2, answering item 211 read 203 and then 210.
    EXPECT_EQ(lines[0]["validityReads"], Json({203, 210}));
    // manu_relay_function 1, manu_relay_number 0 (not set).
    EXPECT_EQ(lines[1]["valid"], false);
    EXPECT_EQ(lines[1]["validityReads"], Json({220, 283}));
    for (const Json& line : lines) {
        auto keys = keysOf(line);
        ASSERT_GE(keys.size(), 3u);
        // The last three keys must be valid, reads, validityReads in that order, so validity
        // follows the attributes and its reads stay apart from them.
        EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
                  (std::vector<std::string>{"valid", "reads", "validityReads"}));
    }

    // With 203=1, item 211 is invalid and only 203 is read while answering.
    auto concentration = dumpLines({"--reads", "--set", "203=1", "211"});
    ASSERT_EQ(concentration.size(), 1u);
    EXPECT_EQ(concentration[0]["valid"], false);
    EXPECT_EQ(concentration[0]["validityReads"], Json({203}));
}

TEST(DdhostValidity, MenusAndMethodsAreValidAndOtherKindsShowNoValidity) {
    auto lines = dumpLines({"--reads", "57", "58", "447", "113", "259", "456", "116"});
    ASSERT_EQ(lines.size(), 7u);
    // Items 57 and 58 are valid without reading anything.
    for (int i : {0, 1}) {
        EXPECT_EQ(lines[i]["valid"], true) << lines[i]["id"];
        EXPECT_EQ(lines[i]["validityReads"], Json::array()) << lines[i]["id"];
    }
    EXPECT_EQ(lines[2]["valid"], false);  // dummy
    EXPECT_EQ(lines[2]["validityReads"], Json::array());
    // Items 113, 259, 456 and 116 get no validity keys but still show their reads.
    for (int i : {3, 4, 5, 6}) {
        EXPECT_FALSE(lines[i].contains("valid")) << lines[i]["id"];
        EXPECT_FALSE(lines[i].contains("validityReads")) << lines[i]["id"];
        EXPECT_TRUE(lines[i].contains("reads")) << lines[i]["id"];
    }
    // unit_main_value's one read of manu_mode is its attribute calculation's.
    EXPECT_EQ(lines[5]["reads"], Json({203}));
}

TEST(DdhostValidity, WithoutReadsOnlyTheAnswerIsShownForEveryVariableMenuAndMethod) {
    auto lines = dumpLines({});
    // One line per dumped object, 664 in all.
    ASSERT_EQ(lines.size(), 664u);
    int withValidity = 0;
    for (const Json& line : lines) {
        const std::string kind = line["kind"];
        // Only variables, menus and methods are asked for validity.
        bool asked = kind == "variable" || kind == "menu" || kind == "method";
        EXPECT_EQ(line.contains("valid"), asked) << line["id"];
        EXPECT_FALSE(line.contains("validityReads")) << line["id"];
        EXPECT_FALSE(line.contains("reads")) << line["id"];
        withValidity += asked;
    }
    // 231 + 131 + 66 = 428 lines carry a valid key.
    EXPECT_EQ(withValidity, 231 + 131 + 66);
}
