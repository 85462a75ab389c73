// The upload and download actions: the reads before a download, the lock
// and operating-mode care around an upload, and the two settings the host
// keeps from one run to the next.
#include <gtest/gtest.h>

#include "tests/method_runs.h"

namespace {

using namespace item;

// The fixture clears the log before each run and returns only that run's calls, so several runs in
// one test compare one by one.
struct TransferMethods : MethodRuns {
    Calls run(std::int32_t method, bool suppress = false) {
        host.clearLog();
        execute(method, 0, 0, suppress);
        return calls();
    }
};

// A normal run: begin, the middle calls, then getResult and delete, with no setResult.
Calls wholeRun(std::int32_t method, const Calls& middle) {
    Calls calls = {"begin 0 " + std::to_string(method) + " 0"};
    calls.insert(calls.end(), middle.begin(), middle.end());
    calls.insert(calls.end(), {"getResult", "delete"});
    return calls;
}
// Each read command is followed by one abort question.
Calls reads(const Calls& commands) {
    Calls calls;
    for (const std::string& command : commands) calls.insert(calls.end(), {"sendReadCommand " + command, "isAbortPending"});
    return calls;
}
// The first list is taken by value, so the callers' lists stay unchanged.
Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string noAccessText =
    "No access!\nAccess code required\nsee Menu Device -> Access code  |de|Kein Zugriff!\nCode Eingabe "
    "erforderlich\ns. Men\xFC Ger\xE4t -> Verriegelung  |fr|Pas d'entr\xE9" "e!\nEntr\xE9" "e code n\xE9" "cessaire\n  "
    "|it|Nessun accesso!\nCodice accesso necessaria\n";
// This text is what method 532 passes to acknowledge when the device's mode differs from the held
// one.
const std::string modesDiffer =
    "Operating mode of device and\noffline operating mode\nhave different values!\nsee Menu Device -> Operating "
    "mode\n  |de|Betriebsart des Ger\xE4t unterscheidet\nvon Betriebsart 'Offline'!\ns. Men\xFC Ger\xE4t -> "
    "Betriebsart";
// This text is the message of abortWithMessage when method 640 has written a changed mode.
const std::string modeChanged =
    "A parameter value controlling the operating mode was changed by the user.   Downloading this parameter value "
    "causes the device to abort the communication connection.   Please re-connect to the device and start the "
    "Download again.  |de|Ein Parameterwert der den Betriebsmodus des Ger\xE4tes beeinflusst wurde vom Benutzer "
    "ge\xE4ndert.   Das Schreiben (Download) dieses Parameterwertes f\xFChrt zu einem Abbruch der "
    "Kommunikationsverbindung durch das Ger\xE4t.   Bitte stellen Sie erneut eine Verbindung zum Ger\xE4t her und "
    "starten Sie nochmals den Download-Vorgang.";

// The ten reads in the order method 528 sends them. The abort test below cuts this list after its
// third entry.
const Calls firstLevel = {"read_manu_measurement_temperature", "read_manu_mode", "read_manu_s_version_enabled",
                          "read_manu_cleaning_function_enabled", "read_manu_alarm_error_code_select",
                          "read_manu_relay_number", "read_manu_relay_function", "read_manu_alarm_enable_code",
                          "read_manu_check_monitoring_enabled", "read_manu_current_input_enabled"};

}  // namespace

TEST_F(TransferMethods, TheFirstLevelReadsAllTenAndStopsOnAnAbort) {
    EXPECT_EQ(run(528), wholeRun(528, reads(firstLevel)));
    // The third abort question from now, the one after the third read, reports the abort.
    host.abortFrom = host.abortQuestions + 3;
    EXPECT_EQ(run(528), join(join({"begin 0 528 0"}, reads({firstLevel[0], firstLevel[1], firstLevel[2]})),
                             {"processAbort 0", "setResult -2", "getResult", "delete"}));
    host.abortFrom = host.abortQuestions + 3;
    // With suppression the same pending abort is ignored, and all ten reads are sent.
    EXPECT_EQ(run(528, true), wholeRun(528, reads(firstLevel)));
}

// Method 529 decides only from held values: each decision is a getIntValue with no read before it.
TEST_F(TransferMethods, TheSecondLevelReadsWhatTheHeldValuesCallFor) {
    struct Case {
        int function, relays, currentInput, mode;
        Calls expected;
    };
    // Traced from the cases: function 3 with a nonzero relay number (2 or 1) reads the PID mode,
    // while relay number 0 reads nothing. Other functions skip the relay number. A nonzero current
    // input (2 or -1) reads the two current commands. Mode 0 or 2 reads temperature compensation,
    // and mode 1 does not.
    const Case cases[] = {
        {3, 2, 0, 1,
         join({"getIntValue manu_relay_function", "getIntValue manu_relay_number"},
              join(reads({"read_manu_relay_PID_mode"}),
                   {"getIntValue manu_current_input_enabled", "getIntValue manu_mode"}))},
        {3, 0, 0, 1,
         {"getIntValue manu_relay_function", "getIntValue manu_relay_number", "getIntValue manu_current_input_enabled",
          "getIntValue manu_mode"}},
        {2, 4, 2, 1,
         join({"getIntValue manu_relay_function", "getIntValue manu_current_input_enabled"},
              join(reads({"read_manu_current_control_stop", "read_manu_current_PID_influence"}),
                   {"getIntValue manu_mode"}))},
        {1, 4, 0, 0,
         join({"getIntValue manu_relay_function", "getIntValue manu_current_input_enabled", "getIntValue manu_mode"},
              reads({"read_manu_temperature_compensation"}))},
        {0, 0, 0, 2,
         join({"getIntValue manu_relay_function", "getIntValue manu_current_input_enabled", "getIntValue manu_mode"},
              reads({"read_manu_temperature_compensation"}))},
        {3, 1, -1, 0,
         join(join({"getIntValue manu_relay_function", "getIntValue manu_relay_number"},
                   reads({"read_manu_relay_PID_mode"})),
              join({"getIntValue manu_current_input_enabled"},
                   join(reads({"read_manu_current_control_stop", "read_manu_current_PID_influence"}),
                        join({"getIntValue manu_mode"}, reads({"read_manu_temperature_compensation"})))))},
    };
    for (const Case& c : cases) {
        host.setValue(manu_relay_function, CDDCommonVariant(c.function));
        host.setValue(manu_relay_number, CDDCommonVariant(c.relays));
        host.setValue(manu_current_input_enabled, CDDCommonVariant(c.currentInput));
        host.setValue(manu_mode, CDDCommonVariant(c.mode));
        // The four numbers are streamed without separators, so the first case reports as "3201".
        EXPECT_EQ(run(529), wholeRun(529, c.expected)) << c.function << c.relays << c.currentInput << c.mode;
    }
}

TEST_F(TransferMethods, TheUploadCheckWarnsWhenLockedYetWritesTheLockValueBack) {
    // 47 is the held value that passes without a warning. 0 and 12 show the no-access text.
    for (int lock : {47, 0, 12}) {
        host.setValue(manu_alarm_enable_code, CDDCommonVariant(lock));
        // The device starts at 99, which differs from all three values, so the check after the run
        // proves the held value was written.
        host.setDeviceValue(manu_alarm_enable_code, CDDCommonVariant(99));
        host.setDeviceValue(manu_measurement_temperature, CDDCommonVariant(1));
        // The warning's locals carry the held lock value. The measurement value is still 0 there,
        // because it is read only later.
        Calls warning = lock == 47 ? Calls{}
                                   : Calls{"setLocals ret=0 i=0 loc_manu_alarm_enable_code=" + std::to_string(lock) +
                                               " i_manu_measurement_temperature=0",
                                           "acknowledge 0", "isAbortPending", "saveValues"};
        // In every case, warned or not, the held lock value is put and sent. Then the measurement
        // temperature is read, fetched, put back as the device's 1, and the values are saved.
        Calls expected = join(join({"getIntValue manu_alarm_enable_code"}, warning),
                              {"putIntValue manu_alarm_enable_code " + std::to_string(lock),
                               "sendWriteCommand write_manu_alarm_enable_code", "isAbortPending",
                               "sendReadCommand read_manu_measurement_temperature", "isAbortPending",
                               "getIntValue manu_measurement_temperature", "putIntValue manu_measurement_temperature 1",
                               "saveValues"});
        EXPECT_EQ(run(530), wholeRun(530, expected)) << lock;
        EXPECT_EQ(host.deviceValue(manu_alarm_enable_code), CDDCommonVariant(lock));
        if (lock != 47) {
            EXPECT_EQ(callsOf("acknowledge").at(0)->args.at(0).value.getText(), noAccessText);
        }
    }
}

TEST_F(TransferMethods, TheModeCheckPutsTheHostsModeBackWhenTheDevicesDiffers) {
    host.setValue(manu_mode, CDDCommonVariant(1));
    host.setDeviceValue(manu_mode, CDDCommonVariant(1));
    // With equal modes: the held mode is fetched, the device's mode is read, the mode is fetched
    // again, and since it is unchanged the run goes on to read the version flag.
    EXPECT_EQ(run(532), wholeRun(532, join(join({"getIntValue manu_mode"}, reads({"read_manu_mode"})),
                                           join({"getIntValue manu_mode"}, reads({"read_manu_s_version_enabled"})))));

    host.setDeviceValue(manu_mode, CDDCommonVariant(0));
    // When the device reports 0, the second fetch sees the read-in 0. The method puts the
    // first-fetched 1 back into the host, shows the text, and skips the version read.
    EXPECT_EQ(run(532), wholeRun(532, join(join({"getIntValue manu_mode"}, reads({"read_manu_mode"})),
                                           {"getIntValue manu_mode", "putIntValue manu_mode 1",
                                            "setLocals status=0 loc_manu_mode=1", "acknowledge 0",
                                            "isAbortPending"})));
    EXPECT_EQ(callsOf("acknowledge").at(0)->args.at(0).value.getText(), modesDiffer);
    EXPECT_EQ(host.value(manu_mode), CDDCommonVariant(1));
    // The device keeps its 0, because the method only puts the host value and sends no write.
    EXPECT_EQ(host.deviceValue(manu_mode), CDDCommonVariant(0));
}

TEST_F(TransferMethods, TheRememberedModeIsWrittenBackInALaterRun) {
    host.setValue(manu_mode, CDDCommonVariant(1));
    // Method 638 copies the held mode into manu_mode_local and saves it, so a later run can still
    // find it.
    EXPECT_EQ(run(638), wholeRun(638, {"getIntValue manu_mode", "putIntValue manu_mode_local 1", "saveValues"}));
    host.setValue(manu_mode, CDDCommonVariant(0));
    // Method 639 takes the mode from manu_mode_local, not from manu_mode, which was changed to 0
    // meanwhile. It puts it into manu_mode and writes it to the device.
    EXPECT_EQ(run(639), wholeRun(639, {"getIntValue manu_mode_local", "putIntValue manu_mode 1",
                                       "sendWriteCommand write_manu_mode", "isAbortPending"}));
    EXPECT_EQ(host.deviceValue(manu_mode), CDDCommonVariant(1));
}

TEST_F(TransferMethods, AChangedModeIsWrittenByItsOwnMethodAndStopsTheDownload) {
    host.setValue(manu_mode_local, CDDCommonVariant(1));
    host.setValue(manu_mode_diagnostic, CDDCommonVariant(1));
    // With the local and diagnostic modes equal, method 640 only fetches both and ends normally.
    EXPECT_EQ(run(640), wholeRun(640, {"getIntValue manu_mode_local", "getIntValue manu_mode_diagnostic"}));

    for (bool suppress : {false, true}) {
        host.setValue(manu_mode_diagnostic, CDDCommonVariant(0));
        host.setDeviceValue(manu_mode, CDDCommonVariant(0));
        // In the suppressed pass, an abort is pending from the first question. Run 639 still
        // completes its write, and run 640 ends the same way as in the pass without one.
        host.abortFrom = suppress ? host.abortQuestions + 1 : 0;
        // When the two differ, method 640 runs 639 through callMethod as a nested run with its own
        // begin and delete. It then stops the download with abortWithMessage and setResult -2,
        // even with aborts suppressed.
        EXPECT_EQ(run(640, suppress),
                  (Calls{"begin 0 640 0", "getIntValue manu_mode_local", "getIntValue manu_mode_diagnostic",
                         "callMethod method_write_manu_mode", "begin 0 639 0", "getIntValue manu_mode_local",
                         "putIntValue manu_mode 1", "sendWriteCommand write_manu_mode", "isAbortPending", "getResult",
                         "delete", "abortWithMessage", "setResult -2", "getResult", "delete"}));
        EXPECT_EQ(callsOf("abortWithMessage").at(0)->args.at(0).value.getText(), modeChanged);
        // The nested run wrote the local mode 1 to the device.
        EXPECT_EQ(host.deviceValue(manu_mode), CDDCommonVariant(1));
    }
}

TEST_F(TransferMethods, TheLockIsOpenedForTheUploadAndGivenBackItsValueAfter) {
    // The backup is taken from the diagnostic item. The held lock value 3 is never fetched.
    host.setValue(manu_alarm_enable_code_DIAGNOSTIC, CDDCommonVariant(815));
    host.setValue(manu_alarm_enable_code, CDDCommonVariant(3));  // not what is kept
    host.setDeviceValue(manu_s_version_enabled, CDDCommonVariant(1));
    // Method 644 copies 815 into the backup item, opens the lock by writing 47, then reads the
    // version flag and saves the values.
    EXPECT_EQ(run(644), wholeRun(644, {"getIntValue manu_alarm_enable_code_DIAGNOSTIC",
                                       "putIntValue manu_alarm_enable_code_BACKUP 815",
                                       "putIntValue manu_alarm_enable_code 47",
                                       "sendWriteCommand write_manu_alarm_enable_code", "isAbortPending",
                                       "sendReadCommand read_manu_s_version_enabled", "isAbortPending",
                                       "getIntValue manu_s_version_enabled", "putIntValue manu_s_version_enabled 1",
                                       "saveValues"}));
    EXPECT_EQ(host.deviceValue(manu_alarm_enable_code), CDDCommonVariant(47));

    // Method 645 puts the backed-up 815 back into the lock item and writes it, which undoes the 47
    // written by 644.
    EXPECT_EQ(run(645), wholeRun(645, {"getIntValue manu_alarm_enable_code_BACKUP",
                                       "putIntValue manu_alarm_enable_code 815",
                                       "sendWriteCommand write_manu_alarm_enable_code", "isAbortPending",
                                       "saveValues"}));
    EXPECT_EQ(host.deviceValue(manu_alarm_enable_code), CDDCommonVariant(815));
}
