// The parameter re-reads: each method's list of read commands, the PID
// controller's mode branch, the relay-function method running the steps of
// the function set, and an abort in the middle of a list.
#include <gtest/gtest.h>

#include "tests/method_runs.h"

namespace {

// Each test in this fixture compares the whole recorded call list of one method run with a list
// built by the helpers below.
struct RereadMethods : MethodRuns {
    // Clearing the log first means the returned list holds only this run's calls. That lets one
    // test run several methods in a row and compare each run on its own.
    Calls run(std::int32_t method, bool suppress = false) {
        host.clearLog();
        execute(method, 0, 0, suppress);
        return calls();
    }
};

// The calls of a run that sends `commands`, between begin and the end.
Calls reads(const Calls& commands) {
    Calls calls;
    // Every read command is followed by one abort question, so the method checks for an abort
    // after each send. For example, {"a", "b"} gives four entries: send a, ask, send b, ask.
    for (const std::string& command : commands) calls.insert(calls.end(), {"sendReadCommand " + command, "isAbortPending"});
    return calls;
}
// A run that ends normally opens with begin and closes with getResult and delete, with no
// setResult in between. Only the aborted runs below add setResult.
Calls wholeRun(std::int32_t method, const Calls& middle) {
    Calls calls = {"begin 0 " + std::to_string(method) + " 0"};
    calls.insert(calls.end(), middle.begin(), middle.end());
    calls.insert(calls.end(), {"getResult", "delete"});
    return calls;
}

// The lists are in the order the methods send them. The PV and temperature limit-contact lists
// share the delay and limit-switch reads and differ only in their first two commands and their
// alarm threshold.
const Calls limitContactPv = {"read_manu_relay_pv_switch_on",     "read_manu_relay_pv_switch_off",
                              "read_manu_relay_switch_on_delay",  "read_manu_relay_switch_off_delay",
                              "read_manu_relay_pv_alarm_threshold", "read_manu_relay_limit_switch_state"};
const Calls limitContactTemperature = {"read_manu_relay_temp_switch_on",   "read_manu_relay_temp_switch_off",
                                       "read_manu_relay_switch_on_delay",  "read_manu_relay_switch_off_delay",
                                       "read_manu_relay_temp_alarm_threshold", "read_manu_relay_limit_switch_state"};
const Calls timer = {"read_manu_relay_timer_clean_time", "read_manu_relay_timer_pause_time",
                     "read_manu_relay_timer_pause_time_min"};
const Calls cleaning = {"read_manu_relay_clean_start_pulse",  "read_manu_relay_clean_start_time",
                        "read_manu_relay_clean_time",         "read_manu_relay_clean_after_time",
                        "read_manu_relay_clean_cycles",       "read_manu_relay_clean_time_pause",
                        "read_manu_relay_clean_time_pause_min", "read_manu_relay_clean_economy"};
// The mode read is last, because the PID method chooses the rest of its list from the mode that
// this read brings in.
const Calls pidFirst = {"read_manu_relay_PID_nominal_value", "read_manu_relay_PID_Kp", "read_manu_relay_PID_Tn",
                        "read_manu_relay_PID_Tv", "read_manu_relay_PID_charac", "read_manu_relay_PID_mode"};

// The PID controller's calls for controller mode `mode`.
Calls pidCalls(int mode) {
    // The six common reads come first. Then comes one getIntValue of the mode, with no abort
    // question after it, and then the reads of the branch.
    Calls calls = reads(pidFirst);
    calls.push_back("getIntValue manu_relay_PID_mode");
    // Mode 0 takes the three-command branch and any other value the two-command one. Both branches
    // end with the basic-load read.
    Calls rest = mode == 0 ? Calls{"read_manu_relay_PID_pulse_period", "read_manu_relay_PID_switch_on_min",
                                   "read_manu_relay_PID_basic_load"}
                           : Calls{"read_manu_relay_PID_pulse_freq", "read_manu_relay_PID_basic_load"};
    Calls restCalls = reads(rest);
    calls.insert(calls.end(), restCalls.begin(), restCalls.end());
    return calls;
}

}  // namespace

TEST_F(RereadMethods, EachPlainListIsReadInOrder) {
    struct Case {
        std::int32_t method;
        Calls commands;
    };
    const Case cases[] = {
        {285, {"read_manu_temperature_process_entry", "read_manu_temperature_offset"}},
        {288, limitContactPv},
        {289, limitContactTemperature},
        {291, timer},
        {292, cleaning},
        {293, {"read_manu_conc_tab_material", "read_manu_conc_tab_edit", "read_manu_conc_tab_option",
               "read_manu_conc_tab_point_number"}},
        {294, {"read_manu_conc_tab_option", "read_manu_conc_tab_point_number", "read_manu_conc_tab_point_select",
               "read_manu_conc_tab_conduct_org", "read_manu_conc_tab_concentration", "read_manu_conc_tab_temperature",
               "read_manu_conc_tab_status"}},
        {295, {"read_manu_alpha_tab_option", "read_manu_alpha_tab_point_number"}},
        {296, {"read_manu_alpha_tab_option", "read_manu_alpha_tab_point_number", "read_manu_alpha_tab_point_select",
               "read_manu_alpha_tab_temperature", "read_manu_alpha_tab_temp_coeff", "read_manu_alpha_tab_status"}},
        {297, {"read_manu_alarm_error_state", "read_manu_alarm_contact_enabled", "read_manu_alarm_cleaning_trigger"}},
    };
    // The method number is streamed into the failure message, so a mismatch names the case that
    // broke.
    for (const Case& c : cases) EXPECT_EQ(run(c.method), wholeRun(c.method, reads(c.commands))) << c.method;
}

TEST_F(RereadMethods, ThePidControllerReadsTheCommandsOfItsModeAfterReadingTheMode) {
    // 2 and -1 show that every nonzero mode, negative ones included, takes the same branch as 1.
    for (int mode : {0, 1, 2, -1}) {
        // The device value is what the read command brings in. The host value below is set to the
        // value of the other branch, so a method that skipped the read would pick the wrong list.
        host.setDeviceValue(item::manu_relay_PID_mode, CDDCommonVariant(mode));
        host.setValue(item::manu_relay_PID_mode, CDDCommonVariant(mode == 0 ? 1 : 0));  // the stale value must not count
        Calls seen = run(290);
        EXPECT_EQ(seen, wholeRun(290, pidCalls(mode))) << mode;
        // For example, mode 0 gives 6 common reads plus 3 in its branch, which is 9 sends. Any
        // other mode gives 6 plus 2, which is 8.
        EXPECT_EQ(callsOf("sendReadCommand").size(), mode == 0 ? 9u : 8u) << mode;
    }
}

TEST_F(RereadMethods, TheRelayFunctionMethodRunsTheStepsOfTheFunctionSetInItsOwnRun) {
    struct Case {
        int function;
        std::int32_t matching;  // 0: none
    };
    // Functions 1 to 5 map to methods 288 to 292. Function values 0, 6 and -1 have no steps, so
    // run 287 then holds only its getIntValue.
    for (Case c : {Case{1, 288}, Case{2, 289}, Case{3, 290}, Case{4, 291}, Case{5, 292}, Case{0, 0}, Case{6, 0},
                   Case{-1, 0}}) {
        // Only function 3 runs the PID steps, so looping over two modes makes it take both
        // branches. The other functions give the same list in both passes.
        for (int pidMode : {0, 1}) {
            // Item 220 is read with getIntValue alone, so the host's held value decides. The
            // different device value would show if a read were sent.
            host.setValue(220, CDDCommonVariant(c.function));
            host.setDeviceValue(220, CDDCommonVariant(c.function == 1 ? 2 : 1));  // never read here
            host.setDeviceValue(item::manu_relay_PID_mode, CDDCommonVariant(pidMode));
            Calls expected = {"getIntValue manu_relay_function"};
            if (c.matching != 0) {
                // The expected steps come from running the matching method alone. Dropping its
                // first entry (begin) and its last two (getResult, delete) leaves its middle. For
                // function 4 that is the six calls of the three timer reads.
                Calls own = run(c.matching);
                expected.insert(expected.end(), own.begin() + 1, own.end() - 2);
            }
            EXPECT_EQ(run(287), wholeRun(287, expected)) << c.function;
            // The log was cleared before run 287, so its first entry belongs to 287's runtime.
            // Equality with the number of runtimes created shows that no runtime was created for
            // the steps after it.
            EXPECT_EQ(host.runtimesCreated, host.runtimeCalls.front().run) << "no second runtime";
            // The steps run inline, not through callMethod as method 640 in the transfer tests
            // does.
            EXPECT_TRUE(callsOf("callMethod").empty());
        }
    }
}

TEST_F(RereadMethods, AnAbortAfterTheThirdCommandEndsTheList) {
    // The abort is set relative to the questions already asked. The third abort question from now
    // answers yes, which is the one after the third cleaning read.
    host.abortFrom = host.abortQuestions + 3;
    Calls seen = run(292);
    Calls expected = reads({cleaning[0], cleaning[1], cleaning[2]});
    expected.insert(expected.begin(), "begin 0 292 0");
    // An abort that is taken adds processAbort and setResult -2 before the usual getResult and
    // delete. No further command is sent.
    expected.insert(expected.end(), {"processAbort 0", "setResult -2", "getResult", "delete"});
    EXPECT_EQ(seen, expected);

    host.abortFrom = host.abortQuestions + 3;
    // When aborts are suppressed, the same pending abort is ignored, and all eight cleaning reads
    // are sent as in a normal run.
    EXPECT_EQ(run(292, true), wholeRun(292, reads(cleaning)));

    // Function 5 makes 287 run the cleaning steps, so the same abort point applies inside 287's
    // own run.
    host.setValue(220, CDDCommonVariant(5));
    host.abortFrom = host.abortQuestions + 3;
    EXPECT_EQ(callsOf("processAbort").size(), 0u);
    run(287);
    // The abort ends the cleaning list after three of its eight reads. One setResult shows the
    // run's result was set once.
    EXPECT_EQ(callsOf("sendReadCommand").size(), 3u);
    EXPECT_EQ(callsOf("setResult").size(), 1u);
}
