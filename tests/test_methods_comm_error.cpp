// The three methods that set the communication-error filter: the values
// each writes, in which order and by which operation, and that nothing
// stops them.
#include <gtest/gtest.h>

#include "tests/method_runs.h"

namespace {

// The fixture adds nothing of its own; host, execute, calls and callsOf all come from MethodRuns.
struct CommErrorMethods : MethodRuns {};

// The 26 range variables, 17 to 42, as "operation name value" lines.
Calls rangeWrites(const char* operation, int (*valueOf)(std::int32_t id)) {
    Calls writes;
    for (std::int32_t id = 17; id <= 42; ++id)
        writes.push_back(std::string(operation) + " " + catalogueEntry(id).name + " " + std::to_string(valueOf(id)));
    return writes;
}

}  // namespace

// Method 54 writes 0 to every range variable and method 55 writes 1. Method 56 first assigns three
// settings, then writes 0 to ids 25, 27, 30 and 33 and 1 to the other 22. The whole log must
// match, so any extra or reordered call fails.
TEST_F(CommErrorMethods, EachWritesItsValuesInAscendingOrderAndNothingElse) {
    struct Case {
        std::int32_t method;
        Calls settings;
        int (*range)(std::int32_t id);
    };
    const Case cases[] = {
        {54, {}, [](std::int32_t) { return 0; }},
        {55, {}, [](std::int32_t) { return 1; }},
        {56,
         {"assignIntValue CommError_ShowIgnoredErrors 1", "assignIntValue CommError_Delay_Read 0",
          "assignIntValue CommError_Delay_Write 0"},
         [](std::int32_t id) { return id == 25 || id == 27 || id == 30 || id == 33 ? 0 : 1; }},
    };
    for (const Case& c : cases) {
        host.clearLog();
        // A runtime result of 3 shows that execute returns whatever getResult yields, rather than
        // a fixed value.
        host.runtimeResult = 3;
        EXPECT_EQ(execute(c.method), 3);
        // The begin line carries 0, the method id and 0, the defaults execute passes when given
        // only an id.
        Calls expected{"begin 0 " + std::to_string(c.method) + " 0"};
        expected.insert(expected.end(), c.settings.begin(), c.settings.end());
        Calls ranges = rangeWrites("putIntValue", c.range);
        expected.insert(expected.end(), ranges.begin(), ranges.end());
        expected.insert(expected.end(), {"getResult", "delete"});
        EXPECT_EQ(calls(), expected) << c.method;
    }
    // Pinning the first and last names ties the loop bounds 17 and 42 to the catalogue, so
    // shifting either bound fails here.
    EXPECT_EQ(rangeWrites("x", [](std::int32_t) { return 0; }).front(), "x CommError_0000_009F 0");
    EXPECT_EQ(rangeWrites("x", [](std::int32_t) { return 0; }).back(), "x CommError_00D0_00FF 0");
}

// The presets in 43 to 45 end as 1, 0 and 0, the values method 56 assigns, and the range shows
// 56's pattern. Method 54's all-zero writes are therefore overwritten entry by entry, with none
// left behind.
TEST_F(CommErrorMethods, IgnoreAllThenDefaultLeavesTheDefaultFilter) {
    host.setValue(43, CDDCommonVariant(0));
    host.setValue(44, CDDCommonVariant(250));
    host.setValue(45, CDDCommonVariant(500));
    execute(54);
    execute(56);
    for (std::int32_t id = 17; id <= 42; ++id) {
        bool ignored = id == 25 || id == 27 || id == 30 || id == 33;
        EXPECT_EQ(host.value(id), CDDCommonVariant(ignored ? 0 : 1)) << id;
    }
    EXPECT_EQ(host.value(43), CDDCommonVariant(1));
    EXPECT_EQ(host.value(44), CDDCommonVariant(0));
    EXPECT_EQ(host.value(45), CDDCommonVariant(0));
}

// Method 55 writes only ids 17 to 42, so the values preset in 43 to 45 must come through
// unchanged.
TEST_F(CommErrorMethods, CheckAllLeavesTheOtherSettingsAlone) {
    host.setValue(43, CDDCommonVariant(0));
    host.setValue(44, CDDCommonVariant(250));
    host.setValue(45, CDDCommonVariant(500));
    execute(55);
    for (std::int32_t id = 17; id <= 42; ++id) EXPECT_EQ(host.value(id), CDDCommonVariant(1)) << id;
    EXPECT_EQ(host.value(43), CDDCommonVariant(0));
    EXPECT_EQ(host.value(44), CDDCommonVariant(250));
    EXPECT_EQ(host.value(45), CDDCommonVariant(500));
}

// abortFrom 1 makes the very first abort question report a pending abort. These methods ask none,
// so all 26 writes happen and no result is set, with or without suppression.
TEST_F(CommErrorMethods, APendingAbortNeitherStopsNorIsAsked) {
    host.abortFrom = 1;
    for (bool suppress : {false, true}) {
        for (std::int32_t method : {54, 55, 56}) {
            host.clearLog();
            execute(method, 0, 0, suppress);
            EXPECT_EQ(callsOf("putIntValue").size(), 26u) << method;
            EXPECT_TRUE(callsOf("isAbortPending").empty()) << method;
            EXPECT_TRUE(callsOf("setResult").empty()) << method;
        }
    }
}
