// ddhost run end to end: the calls of each run in order with their
// arguments and results, values that one run leaves for the next in the
// same host, runs started by callMethod, the scripted user, and bad
// arguments.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ddhost_runner.h"

namespace {

using nlohmann::json;

// Splits the captured output at newlines and parses each line as its own JSON value, so ddhost
// must write one object per line; a line that is not valid JSON makes json::parse throw and fails
// the test.
std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(json::parse(line));
    return result;
}

// The lines of a ddhost run that must succeed.
std::vector<json> runLines(const std::vector<std::string>& args) {
    // Callers pass only what follows the "run" subcommand. EXPECT rather than ASSERT lets a failed
    // run still parse its output, with stderr printed beside the failure.
    std::vector<std::string> all = {"run"};
    all.insert(all.end(), args.begin(), args.end());
    HostRun run = ddhost(all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return jsonLines(run.out);
}

// "call arg arg" for each call line; the method lines as "= result".
std::vector<std::string> briefs(const std::vector<json>& lines) {
    // Call lines are turned into "call arg arg"; a line that has a "method" key is the closing
    // result line of one method and becomes "= result". String arguments go in without quotes
    // while numbers and bools are dumped, so "begin 0 54 0" holds the number arguments 0, 54 and
    // 0.
    std::vector<std::string> result;
    for (const json& line : lines) {
        if (line.contains("method")) {
            result.push_back("= " + line["result"].dump());
            continue;
        }
        std::string brief = line["call"].get<std::string>();
        for (const json& arg : line["args"]) brief += " " + (arg.is_string() ? arg.get<std::string>() : arg.dump());
        result.push_back(brief);
    }
    return result;
}

}  // namespace

TEST(DdhostRun, TheFilterMethodsWriteInOrderAndAskNoAbort) {
    std::vector<json> lines = runLines({"--abort-from", "1", "54", "55", "56"});
    // Each run adds four framing lines (begin, getResult, delete, the "=" line). The first two
    // methods add 26 puts each; the third adds 3 assigns before its 26 puts. That gives 12 + 26 +
    // 26 + 29 = 93 lines, so the second run starts at index 30 and the third at 60.
    ASSERT_EQ(lines.size(), 3u * 4 + 26 + 26 + 29);  // begin, getResult, delete, the method
    std::vector<std::string> seen = briefs(lines);
    EXPECT_EQ(seen[0], "begin 0 54 0");
    EXPECT_EQ(seen[1], "putIntValue CommError_0000_009F 0");
    EXPECT_EQ(seen[26], "putIntValue CommError_00D0_00FF 0");
    EXPECT_EQ(seen[27], "getResult");
    EXPECT_EQ(seen[28], "delete");
    EXPECT_EQ(seen[29], "= 0");
    EXPECT_EQ(seen[31], "putIntValue CommError_0000_009F 1");
    std::size_t third = 60;
    EXPECT_EQ(std::vector<std::string>(seen.begin() + third, seen.begin() + third + 5),
              (std::vector<std::string>{"begin 0 56 0", "assignIntValue CommError_ShowIgnoredErrors 1",
                                        "assignIntValue CommError_Delay_Read 0",
                                        "assignIntValue CommError_Delay_Write 0",
                                        "putIntValue CommError_0000_009F 1"}));
    // Index 60 + 1 + 3 + 8 = 72 skips begin and the three assigns, landing on the ninth put of the
    // third run.
    EXPECT_EQ(seen[third + 1 + 3 + 8], "putIntValue CommError_00B0_00B0 0");
    // --abort-from 1 would answer the first abort question with an abort, so a missing
    // isAbortPending line shows these methods never ask.
    for (const json& line : lines)
        if (line.contains("call")) {
            EXPECT_NE(line["call"], "isAbortPending");
        }
    // The full shape of a call line: the run number, the call name, its argument array and the
    // host's answer.
    EXPECT_EQ(lines[1], json::parse(R"({"run": 1, "call": "putIntValue", "args": ["CommError_0000_009F", 0], "result": true})"));
    EXPECT_EQ(lines.back(), json::parse(R"({"method": 56, "name": "CommError_DefaultHandling", "result": 0})"));
}

TEST(DdhostRun, ValuesOneRunLeavesAreThereForTheNext) {
    // 644 keeps the device's lock value and opens the lock; 645 gives it back.
    std::vector<json> lines = runLines({"--set", "643=815", "644", "645"});
    std::vector<std::string> seen = briefs(lines);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "begin 0 644 0", "getIntValue manu_alarm_enable_code_DIAGNOSTIC",
                        "putIntValue manu_alarm_enable_code_BACKUP 815", "putIntValue manu_alarm_enable_code 47",
                        "sendWriteCommand write_manu_alarm_enable_code", "isAbortPending",
                        "sendReadCommand read_manu_s_version_enabled", "isAbortPending",
                        "getIntValue manu_s_version_enabled", "putIntValue manu_s_version_enabled 0", "saveValues",
                        "getResult", "delete", "= 0",
                        "begin 0 645 0", "getIntValue manu_alarm_enable_code_BACKUP",
                        "putIntValue manu_alarm_enable_code 815", "sendWriteCommand write_manu_alarm_enable_code",
                        "isAbortPending", "saveValues", "getResult", "delete", "= 0"}));
    // Index 4 is the first run's sendWriteCommand; its "values" list carries what is written to
    // the device, here item 275 holding the 47 put just before.
    EXPECT_EQ(lines[4]["values"], json::parse(R"([{"id": 275, "value": {"kind": "int", "value": 47}}])"));
    EXPECT_EQ(lines[17]["values"], json::parse(R"([{"id": 275, "value": {"kind": "int", "value": 815}}])"));
    // The getIntValue answers 815, the value --set 643=815 gave the host; the second run writes
    // that same 815 back, read from the BACKUP item that the first run filled.
    EXPECT_EQ(lines[1]["result"], 815);

    // 638 remembers the mode; 639, run by name, writes it back to the device.
    seen = briefs(runLines({"--set", "203=1", "method_manu_mode_remember", "--set", "203=1",
                            "method_write_manu_mode"}));
    // The second method reads manu_mode_local only after the first run has put it, so the 1 it
    // writes to manu_mode comes from the value the earlier run left in the same host.
    EXPECT_EQ(seen[2], "putIntValue manu_mode_local 1");
    EXPECT_EQ(seen[8], "getIntValue manu_mode_local");
    EXPECT_EQ(seen[9], "putIntValue manu_mode 1");
}

TEST(DdhostRun, CallMethodRunsTheMethodInARuntimeOfItsOwn) {
    // --device 283=0 sets the value the device returns for the read command, and the relay count
    // of 0 sends the method into callMethod.
    std::vector<json> lines = runLines({"--device", "283=0", "525"});
    std::vector<std::string> seen = briefs(lines);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "begin 0 525 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                        "getIntValue manu_relay_number", "callMethod method_message_no_relays", "begin 0 523 0",
                        "setLocals", "delay 2 Relays are not accessible  |de|Relais sind nicht erreichbar 0",
                        "isAbortPending", "getResult", "delete", "abort", "setResult -2", "getResult", "delete",
                        "= -2"}));
    // callMethod answers true; the inner run is numbered 2, and after its delete the abort line is
    // back in run 1, so the outer method ends with setResult -2.
    EXPECT_EQ(lines[4]["result"], true);
    EXPECT_EQ(lines[5]["run"], 2);
    EXPECT_EQ(lines[11]["run"], 1);
    EXPECT_EQ(lines[1]["values"], json::parse(R"([{"id": 283, "value": {"kind": "int", "value": 0}}])"));
}

TEST(DdhostRun, TheScriptedUserChoosesAbortsAndIsShownTheLocals) {
    std::vector<json> lines = runLines({"--device", "283=2", "--choose", "1", "522"});
    json select = lines[6];
    EXPECT_EQ(lines[5], json::parse(R"({"run": 1, "call": "setLocals", "args": [["status", {"kind": "int", "value": 0}], ["result", {"kind": "int", "value": 0}]]})"));
    EXPECT_EQ(select["call"], "selectFromList");
    EXPECT_EQ(select["args"][2], "Relay 1 \n  Relay 2 \n  |de|Relais 1 \n  Relais 2 \n  |fr|Relais 1 \n  Relais 2 \n  |it|Rele' 1 \n  Rele' 2 \n");
    EXPECT_EQ(select["result"], 1);
    EXPECT_EQ(lines[9]["values"], json::parse(R"([{"id": 219, "value": {"kind": "int", "value": 1}}])"));

    // The second question on is an abort: the read command's check.
    std::vector<std::string> seen = briefs(runLines({"--abort-from", "2", "--device", "275=47", "520", "520"}));
    EXPECT_EQ(std::vector<std::string>(seen.end() - 8, seen.end()),
              (std::vector<std::string>{"begin 0 520 0", "sendReadCommand read_manu_alarm_enable_code",
                                        "isAbortPending", "processAbort 0", "setResult -2", "getResult", "delete",
                                        "= -2"}));
    // With --suppress-abort the abort question is still asked, yet no processAbort follows, and
    // the result of 4 that --result sets passes straight through getResult to the "=" line.
    seen = briefs(runLines({"--abort-from", "1", "--suppress-abort", "--result", "4", "95"}));
    EXPECT_EQ(std::vector<std::string>(seen.end() - 6, seen.end()),
              (std::vector<std::string>{"putIntValue phys_factory_reset 1", "sendWriteCommand write_phys_factory_reset",
                                        "isAbortPending", "getResult", "delete", "= 4"}));
}

TEST(DdhostRun, TheRequestReachesBegin) {
    // std_Save is resolved by name to method 58; --context and --host-argument land as begin's
    // first and third arguments.
    HostRun run = ddhost({"run", "--context", "3", "--host-argument", "-7", "--result", "9", "std_Save"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(briefs(jsonLines(run.out)), (std::vector<std::string>{"begin 3 58 -7", "getResult", "delete", "= 9"}));
    EXPECT_EQ(run.err, "");
}

TEST(DdhostRun, BadArgumentsEndWithCode2BeforeAnythingRuns) {
    // One bad input per case: a missing or unknown method, an extra or invalid method argument, a
    // bad --set or --device target or value, an abort count of zero, a non-number choice or
    // context, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"run"},
        {"run", "9999"},
        {"run", "nosuch_method"},
        {"run", "54", "0"},
        {"run", "--set", "54=1", "54"},
        {"run", "--device", "9999=1", "54"},
        {"run", "--device", "17=abc", "54"},
        {"run", "--abort-from", "0", "54"},
        {"run", "--choose", "x", "54"},
        {"run", "--context", "1.5", "54"},
        {"run", "--bogus", "54"},
    };
    for (const auto& args : cases) {
        HostRun run = ddhost(args);
        // args.back() names the case in the failure message.
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_NE(run.err, "") << args.back();
    }
}
