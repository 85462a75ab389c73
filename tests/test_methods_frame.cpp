// The frame every method run shares: which identifiers run, the runtime's
// life, the abort checks and the early end, the locals handed over at each
// prompt, and what happens when the host or the runtime throws. Procedures
// written for these tests exercise the frame through runMethod; the
// device's own methods go through executeMethod.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "items/methods/method_run.h"
#include "tests/calculator_access.h"
#include "tests/method_runs.h"

namespace {

using methods::Local;
using methods::MethodRun;
using methods::noLocals;

// The procedure runs under std_Save's definition with request 0, which is why the logs begin
// "begin 0 58 0". The context is built over host and over calc's registered definitions.
struct MethodFrame : MethodRuns {
    int run(methods::Procedure procedure, bool suppressAbort = false) {
        ItemContext ctx(0, host, registeredDefinitions(calc), calc);
        return methods::runMethod(ctx, registeredDefinitions(calc)[item::std_Save], 0, suppressAbort, procedure);
    }
};

// One of each operation the abort check follows, then a value write.
void sixChecked(MethodRun& run) {
    // The four prompts each get a setLocals first, and the two commands do not; the final
    // putIntValue is not checked, so the run asks exactly six abort questions.
    run.acknowledge(noLocals, "a");
    run.delay(noLocals, 1, "d");
    run.editVariable(noLocals, "e", item::phys_factory_reset);
    run.selectFromList(noLocals, "s", "o");
    run.sendReadCommand(item::read_manu_relay_number);
    run.sendWriteCommand(item::write_phys_factory_reset);
    run.putIntValue(item::manu_relay_number, 3);
}

// Every operation that is never followed by the abort check.
void unchecked(MethodRun& run) {
    // callMethod runs std_Save in a nested runtime of its own, which leaves its own begin,
    // getResult and delete in the log before saveValues.
    run.putIntValue(item::manu_mode, 1);
    run.assignIntValue(item::manu_mode, 2);
    run.putFloatValue(item::pv_upper_limit, 1.5f);
    (void)run.getIntValue(item::manu_mode);
    run.callMethod(item::std_Save);
    run.saveValues();
}

}  // namespace

// Ids 0, 1, 116 and 665 log one error line and return -1, while -5 returns -1 without one. In no
// case is a runtime created.
TEST_F(MethodFrame, IdentifiersWithoutMethodAreReportedOnceAndRunNothing) {
    struct Case {
        std::int32_t id;
        bool reported;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{116, true}, Case{665, true}, Case{-5, false}}) {
        host.clearLog();
        CDDMethod method(CDDDefinition(c.id, "x", objectKindMethod));
        EXPECT_EQ(calc.executeMethod(0, &method, 0, false), -1) << c.id;
        EXPECT_EQ(host.errors, c.reported ? std::vector<std::string>{":   0,  0 : illegal method ID (execute)"}
                                          : std::vector<std::string>{})
            << c.id;
        EXPECT_EQ(host.runtimesCreated, 0) << c.id;
    }
}

TEST_F(MethodFrame, EveryEmptyProcedureBeginsTakesTheResultAndDeletesItsRuntime) {
    const std::int32_t empty[] = {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 75,
                                  76, 77, 79, 80, 81, 82, 83, 84, 85, 89, 90, 519, 526};
    // The size assertion catches an accidental edit to the list of 27 ids.
    ASSERT_EQ(std::size(empty), 27u);
    // The value 7 comes back from execute, showing that the result is taken from getResult.
    host.runtimeResult = 7;
    for (std::int32_t id : empty) {
        host.clearLog();
        EXPECT_EQ(execute(id), 7) << id;
        EXPECT_EQ(calls(), (Calls{"begin 0 " + std::to_string(id) + " 0", "getResult", "delete"})) << id;
    }
}

// The first and third arguments of executeMethod reach begin unchanged, INT_MAX included. Entry 0
// belongs to run 1 and entry 3, the second begin, to run 2, so the two runs do not share a
// runtime.
TEST_F(MethodFrame, BeginGetsTheRequestUnchangedAndEachRunHasItsOwnRuntime) {
    CDDMethod method(CDDDefinition(item::std_Exit, "std_Exit", objectKindMethod));
    EXPECT_EQ(calc.executeMethod(9, &method, -3, false), 0);
    EXPECT_EQ(calc.executeMethod(10, &method, 2147483647, true), 0);
    EXPECT_EQ(calls(), (Calls{"begin 9 67 -3", "getResult", "delete", "begin 10 67 2147483647", "getResult", "delete"}));
    EXPECT_EQ(host.runtimesCreated, 2);
    EXPECT_EQ(host.runtimeCalls[0].run, 1);
    EXPECT_EQ(host.runtimeCalls[3].run, 2);
}

TEST_F(MethodFrame, NoAbortPendingRunsEveryOperationAskingAfterTheSixChecked) {
    EXPECT_EQ(run(sixChecked), 0);
    EXPECT_EQ(calls(), (Calls{"begin 0 58 0",
                              "setLocals", "acknowledge 0", "isAbortPending",
                              "setLocals", "delay 1 0", "isAbortPending",
                              "setLocals", "editVariable 0 phys_factory_reset", "isAbortPending",
                              "setLocals", "selectFromList 0", "isAbortPending",
                              "sendReadCommand read_manu_relay_number", "isAbortPending",
                              "sendWriteCommand write_phys_factory_reset", "isAbortPending",
                              "putIntValue manu_relay_number 3",
                              "getResult", "delete"}));
}

// The first question reports a pending abort, so the run goes through processAbort and setResult
// -2. It returns -2 rather than the runtime's 4, and nothing after acknowledge runs.
TEST_F(MethodFrame, APendingAbortEndsTheRunAfterTheFirstCheckedOperation) {
    host.abortFrom = 1;
    host.runtimeResult = 4;
    EXPECT_EQ(run(sixChecked), -2);
    EXPECT_EQ(calls(), (Calls{"begin 0 58 0", "setLocals", "acknowledge 0", "isAbortPending", "processAbort 0",
                              "setResult -2", "getResult", "delete"}));
}

TEST_F(MethodFrame, AnAbortAfterACommandStopsBeforeTheNextOperation) {
    // Questions are counted from 1: the ones after acknowledge, delay, editVariable and
    // selectFromList come first, so the read command's question is the fifth.
    host.abortFrom = 5;  // the question after the read command
    EXPECT_EQ(run(sixChecked), -2);
    Calls seen = calls();
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(Calls(seen.end() - 6, seen.end()), (Calls{"sendReadCommand read_manu_relay_number", "isAbortPending",
                                                        "processAbort 0", "setResult -2", "getResult", "delete"}));
}

// With suppression every question is still asked and answered pending, yet no processAbort
// follows. The run reaches the final write and returns 0.
TEST_F(MethodFrame, SuppressedAbortsAreStillAskedAndTheRunGoesToItsEnd) {
    host.abortFrom = 1;
    EXPECT_EQ(run(sixChecked, true), 0);
    Calls seen = calls();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "isAbortPending"), 6);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "processAbort 0"), 0);
    EXPECT_EQ(seen[seen.size() - 3], "putIntValue manu_relay_number 3");
}

// Although an abort is pending from the first question, none is asked, so every operation runs.
// manu_mode ends as 2 because assignIntValue comes after putIntValue.
TEST_F(MethodFrame, ValueOperationsAndCallsAreNeverFollowedByTheAbortCheck) {
    host.abortFrom = 1;
    EXPECT_EQ(run(unchecked), 0);
    EXPECT_EQ(calls(), (Calls{"begin 0 58 0", "putIntValue manu_mode 1", "assignIntValue manu_mode 2",
                              "putFloatValue pv_upper_limit 1.5", "getIntValue manu_mode", "callMethod std_Save",
                              "begin 0 58 0", "getResult", "delete", "saveValues", "getResult", "delete"}));
    EXPECT_EQ(host.value(item::manu_mode), CDDCommonVariant(2));
}

// abort and abortWithMessage go straight to setResult -2 without a processAbort, and suppression
// makes no difference.
TEST_F(MethodFrame, AProcedureAbortEndsTheRunWhateverSuppressAbortSays) {
    auto aborting = [](MethodRun& run) {
        run.abort();
    };
    auto abortingWithMessage = [](MethodRun& run) {
        run.abortWithMessage("stop");
    };
    for (bool suppress : {false, true}) {
        host.clearLog();
        EXPECT_EQ(run(aborting, suppress), -2);
        EXPECT_EQ(calls(), (Calls{"begin 0 58 0", "abort", "setResult -2", "getResult", "delete"}));
        host.clearLog();
        EXPECT_EQ(run(abortingWithMessage, suppress), -2);
        EXPECT_EQ(calls(), (Calls{"begin 0 58 0", "abortWithMessage", "setResult -2", "getResult", "delete"}));
        // Entry 1 is the abortWithMessage call, and its first argument carries the message text.
        EXPECT_EQ(host.runtimeCalls[1].args[0].value.getText(), "stop");
    }
}

TEST_F(MethodFrame, TheChoiceIsTakenOnlyWhenNoAbortEndsTheRun) {
    // The variable is static so the captureless lambda can reach it.
    static std::int32_t chosen;
    auto choosing = [](MethodRun& run) {
        chosen = run.selectFromList(noLocals, "p", "a\nb\nc");
        run.putIntValue(item::manu_relay_select_relay, chosen);
    };
    chosen = -1;
    host.choices = {2};
    EXPECT_EQ(run(choosing), 0);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(host.value(item::manu_relay_select_relay), CDDCommonVariant(2));

    chosen = -1;
    host.choices = {1};
    // The question after selectFromList reports a pending abort, so the choice is never returned.
    // chosen stays -1, and the relay keeps the 2 written by the first run.
    host.abortFrom = host.abortQuestions + 1;
    EXPECT_EQ(run(choosing), -2);
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(host.value(item::manu_relay_select_relay), CDDCommonVariant(2));
}

// The locals hold references rather than copies. The second prompt therefore sees result 12 and sz
// "[text]", set after the first prompt, and the third prompt is handed none.
TEST_F(MethodFrame, EachPromptGetsTheLocalsOfThatMoment) {
    auto prompting = [](MethodRun& run) {
        std::int32_t status = 0;
        std::int32_t result = -7;
        char sz[methods::textBufferSize] = "";
        const Local locals[] = {{"status", status}, {"sz", sz}, {"result", result}};
        run.acknowledge(locals, "first");
        result = 12;
        std::snprintf(sz, sizeof sz, "%s", "[text]");
        run.delay(locals, 2, "second");
        run.delay(noLocals, 3, "");
    };
    EXPECT_EQ(run(prompting), 0);
    std::vector<const RuntimeCall*> handed = callsOf("setLocals");
    ASSERT_EQ(handed.size(), 3u);
    using Entries = std::vector<std::pair<std::string, CDDCommonVariant>>;
    EXPECT_EQ(handed[0]->locals, (Entries{{"status", CDDCommonVariant(0)}, {"sz", CDDCommonVariant("")},
                                          {"result", CDDCommonVariant(-7)}}));
    EXPECT_EQ(handed[1]->locals, (Entries{{"status", CDDCommonVariant(0)}, {"sz", CDDCommonVariant("[text]")},
                                          {"result", CDDCommonVariant(12)}}));
    EXPECT_TRUE(handed[2]->locals.empty());
    // An int local is handed over as Int and a char buffer as Text, even when the buffer is empty.
    EXPECT_EQ(handed[0]->locals[0].second.kind(), CDDCommonVariant::Kind::Int);
    EXPECT_EQ(handed[0]->locals[1].second.kind(), CDDCommonVariant::Kind::Text);
}

// A runtime that throws leaves the run through the frame: the runtime is
// deleted, no result is set, and the sanitizer build sees nothing leak
// (the locals handed over included).
TEST_F(MethodFrame, AnExceptionFromTheRuntimePropagatesAndTheRuntimeIsDeleted) {
    // Each listed operation throws once in turn, begin and getResult included. The exception must
    // leave run, the failing call must be the last one before delete, and setResult must never be
    // called.
    for (const char* failing : {"begin", "setLocals", "acknowledge", "isAbortPending", "sendReadCommand",
                                "getIntValue", "getResult"}) {
        host.clearLog();
        host.onRuntimeCall = [failing](const RuntimeCall& call) {
            if (call.operation == failing) throw std::runtime_error(failing);
        };
        auto procedure = [](MethodRun& run) {
            std::int32_t status = 0;
            const Local locals[] = {{"status", status}};
            run.acknowledge(locals, "p");
            run.sendReadCommand(item::read_manu_relay_number);
            (void)run.getIntValue(item::manu_relay_number);
        };
        EXPECT_THROW(run(procedure), std::runtime_error) << failing;
        ASSERT_FALSE(host.runtimeCalls.empty());
        EXPECT_EQ(host.runtimeCalls.back().operation, "delete") << failing;
        EXPECT_EQ(host.runtimeCalls[host.runtimeCalls.size() - 2].operation, failing);
        EXPECT_EQ(std::count_if(host.runtimeCalls.begin(), host.runtimeCalls.end(),
                                [](const RuntimeCall& call) { return call.operation == "setResult"; }),
                  0);
    }
}

TEST_F(MethodFrame, AnExceptionFromTheHostReachesTheCaller) {
    host.onRuntimeCall = [](const RuntimeCall& call) {
        // The first write of method 55 throws, so the log stops at that write and the delete;
        // getResult is never reached.
        if (call.operation == "putIntValue") throw std::runtime_error("host failed");
    };
    EXPECT_THROW(execute(item::CommError_CheckAllErrors), std::runtime_error);
    EXPECT_EQ(calls(), (Calls{"begin 0 55 0", "putIntValue CommError_0000_009F 1", "delete"}));
}
