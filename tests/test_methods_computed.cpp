// Computed values: the PV upper limit from the operating mode and the
// display format, and the software revision's digits as a number.
#include <gtest/gtest.h>

#include <optional>

#include "tests/method_runs.h"

namespace {

// The log is cleared before the run, so the returned calls belong to this run alone.
struct ComputedMethods : MethodRuns {
    Calls run(std::int32_t method, bool suppress = false) {
        host.clearLog();
        execute(method, 0, 0, suppress);
        return calls();
    }
};

}  // namespace

// Mode 0 gives 9999 for any format. Mode 1 scales by format: 0 gives 9.999, 1 gives 99.99, 2 gives
// 999.9 and 3 gives 9999. Any other format, or any other mode, writes nothing, and the format is
// read only in mode 1.
TEST_F(ComputedMethods, ThePvUpperLimitFollowsModeAndDisplayFormat) {
    struct Case {
        int mode;
        int format;
        std::optional<float> limit;  // none: nothing written
    };
    const Case cases[] = {
        {0, 0, 9999.0f}, {0, 2, 9999.0f}, {0, 7, 9999.0f}, {1, 0, 9.999f},  {1, 1, 99.99f},
        {1, 2, 999.9f},  {1, 3, 9999.0f}, {1, 4, {}},      {1, -1, {}},     {2, 0, {}},
        {-1, 1, {}},
    };
    // Methods 91 and 455 must produce identical calls and values for every case.
    for (std::int32_t method : {91, 455}) {
        for (const Case& c : cases) {
            host.setValue(203, CDDCommonVariant(c.mode));
            host.setValue(205, CDDCommonVariant(c.format));
            // The preset 1.25 in 452 makes a missing write visible, because the value stays 1.25.
            host.setValue(452, CDDCommonVariant(1.25));
            Calls expected = {"begin 0 " + std::to_string(method) + " 0", "getIntValue manu_mode"};
            if (c.mode == 1) expected.push_back("getIntValue manu_format_display");
            if (c.limit) expected.push_back("putFloatValue pv_upper_limit");
            expected.insert(expected.end(), {"getResult", "delete"});
            Calls seen = run(method);
            // The written number is cut from the logged call, so the sequence compares by name
            // only; the value itself is checked through host.value(452) below.
            for (std::string& call : seen)
                if (call.rfind("putFloatValue pv_upper_limit", 0) == 0) call = "putFloatValue pv_upper_limit";
            EXPECT_EQ(seen, expected) << method << ": " << c.mode << " " << c.format;
            // The expected limit is the float widened to double, so 999.9f compares as its
            // single-precision value rather than 999.9.
            EXPECT_EQ(host.value(452), CDDCommonVariant(c.limit ? static_cast<double>(*c.limit) : 1.25))
                << method << ": " << c.mode << " " << c.format;
        }
    }
}

TEST_F(ComputedMethods, TheLimitIsPassedAsASinglePrecisionNumber) {
    host.setValue(203, CDDCommonVariant(1));
    host.setValue(205, CDDCommonVariant(2));
    run(455);
    // The argument equals the double of 999.9f, not of 999.9, which shows it passed through float
    // precision.
    EXPECT_EQ(callsOf("putFloatValue").at(0)->args.at(1).value.getDouble(), static_cast<double>(999.9f));
}

// The result is built as number*10 plus (character minus '0') for each digit among characters 2 to
// 6, and non-digits are skipped. For example "V2.30 " gives 2, 23, 230, and "A09:/8" gives 0, 9,
// 98. The first character is ignored, so "123456" gives 23456.
TEST_F(ComputedMethods, TheRevisionNumberIsTheDigitsOfCharacters2To6) {
    struct Case {
        const char* revision;  // the device's characters 105 to 110
        int number;
    };
    const Case cases[] = {
        {"V2.30 ", 230}, {"V2.305", 2305}, {"123456", 23456}, {"99999\x01", 9999}, {"Vabc/:", 0},
        {"A09:/8", 98},  {"      ", 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i)
            host.setDeviceValue(105 + i, CDDCommonVariant(static_cast<int>(static_cast<unsigned char>(c.revision[i]))));
        host.setDeviceValue(111, CDDCommonVariant('7'));
        host.setDeviceValue(112, CDDCommonVariant("12"));
        // Resetting 104 to 0 makes each case's result come from this run alone.
        host.setValue(104, CDDCommonVariant(0));
        Calls seen = run(114);
        EXPECT_EQ(host.value(104), CDDCommonVariant(c.number)) << c.revision;
        EXPECT_EQ(seen.at(1), "sendReadCommand read_phys_software_rev_numeric");
        // The write comes third from the end, just before getResult and delete.
        EXPECT_EQ(seen.at(seen.size() - 3), "putIntValue phys_software_rev_numeric " + std::to_string(c.number));
        // Each character: one reading when below '0', two when above '9', three for a digit.
        std::size_t reads = 0;
        // Counting starts at index 1, matching the skipped first character. For example "V2.30 "
        // costs 3 for '2', 1 for '.', 3 for '3', 3 for '0' and 1 for ' ', which makes 11 readings.
        for (int i = 1; i < 6; ++i) {
            unsigned char ch = static_cast<unsigned char>(c.revision[i]);
            reads += ch < '0' ? 1 : ch > '9' ? 2 : 3;
        }
        EXPECT_EQ(callsOf("getIntValue").size(), reads) << c.revision;
        // Only the five characters that count are ever read.
        for (const RuntimeCall* read : callsOf("getIntValue")) {
            const std::string& name = read->args.at(0).value.getText();
            EXPECT_TRUE(name >= "phys_software_rev_001" && name <= "phys_software_rev_005") << name;
        }
    }
}

TEST_F(ComputedMethods, TheRevisionReadsAfreshAndSurvivesAHostThatChangesItsAnswer) {
    // A host whose answer changes between readings: the digit test sees '5',
    // the third reading the largest integer; the sum wraps, never overflows.
    host.setDeviceValue(106, CDDCommonVariant('9'));
    host.setDeviceValue(107, CDDCommonVariant('5'));
    int readings = 0;
    host.onRuntimeCall = [&](const RuntimeCall& call) {
        if (call.operation == "getIntValue" && call.args[0].value.getText() == "phys_software_rev_002" &&
            ++readings == 2)
            host.setValue(107, CDDCommonVariant(2147483647));
    };
    run(114);
    EXPECT_EQ(readings, 3);
    // The digit '9' gives 9, then 9*10 + 2147483647 - 48 = 2147483689. That exceeds the int range,
    // and the expected value is that sum minus 2^32, which is -2147483607.
    EXPECT_EQ(host.value(104), CDDCommonVariant(static_cast<int>(90LL + 2147483647 - '0' - 4294967296LL)));
}

// The next abort question is the one after the read command, so the run ends before any character
// is read and 104 keeps 77. With suppression the run goes on and stores 4 from the '4' at 106.
TEST_F(ComputedMethods, AnAbortAfterTheRevisionReadWritesNothing) {
    host.setDeviceValue(106, CDDCommonVariant('4'));
    host.setValue(104, CDDCommonVariant(77));
    host.abortFrom = host.abortQuestions + 1;
    EXPECT_EQ(run(114), (Calls{"begin 0 114 0", "sendReadCommand read_phys_software_rev_numeric", "isAbortPending",
                               "processAbort 0", "setResult -2", "getResult", "delete"}));
    EXPECT_EQ(host.value(104), CDDCommonVariant(77));
    host.abortFrom = host.abortQuestions + 1;
    run(114, true);
    EXPECT_EQ(host.value(104), CDDCommonVariant(4));
}
