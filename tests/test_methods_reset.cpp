// The reset methods: the factory resets with their codes and prompts, the
// device-specific code the user enters, and the sensor and general reset
// that only an unlocked device gets; each with and without a pending abort.
#include <gtest/gtest.h>

#include "tests/method_runs.h"

namespace {

// The fixture adds nothing. These tests call execute and clear the log themselves, because each
// also checks the return code.
struct ResetMethods : MethodRuns {};

// The texts as the user sees them.
const std::string factoryResetPrompt =
    "Factory Reset  |de|R\xFC" "cksetzen in Auslieferzustand  |fr|Remise \xE0 l'\xE9tat de livraison  |it|Reset allo "
    "stato d fornitura  |es|Reposici\xF3n al estado original de suministro";
const std::string resetCodePrompt = "Reset  |de|R\xFC" "cksetzen  |fr|Remise \xE0 z\xE9ro  |it|Reset  |es|Reset";
// The same text appears in the transfer tests, where method 530 shows it.
const std::string noAccessText =
    "No access!\nAccess code required\nsee Menu Device -> Access code  |de|Kein Zugriff!\nCode Eingabe "
    "erforderlich\ns. Men\xFC Ger\xE4t -> Verriegelung  |fr|Pas d'entr\xE9" "e!\nEntr\xE9" "e code n\xE9" "cessaire\n  "
    "|it|Nessun accesso!\nCodice accesso necessaria\n";

// This is the tail of a run that took an abort. execute then returns -2, as the tests check.
const Calls aborted = {"processAbort 0", "setResult -2", "getResult", "delete"};
// Taking the first list by value leaves the caller's lists, such as prompt and edit, unchanged for
// reuse.
Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(ResetMethods, FactoryResetsPromptThenWriteAndSendTheirCode) {
    struct Case {
        std::int32_t method;
        std::string locals;
        std::string prompt;
        // The code is what the method writes to item 152 and sends, once the prompt is
        // acknowledged.
        int code;
    };
    const Case cases[] = {
        {95, "setLocals status=0", factoryResetPrompt, 1},
        {96, "setLocals status=0 sz=\"[phys_device_reset_cmd]\" iLen=512", "[phys_device_reset_cmd]", 2506},
        {97, "setLocals status=0 sz=\"[factory_reset_ADDRESS]\" iLen=512", "[factory_reset_ADDRESS]", 2712},
    };
    for (const Case& c : cases) {
        const std::string begin = "begin 0 " + std::to_string(c.method) + " 0";
        // The prompt part is common to the normal and the aborted run. Only what follows the first
        // abort question differs.
        const Calls prompt = {begin, c.locals, "acknowledge 0", "isAbortPending"};
        const Calls whole = join(prompt, {"putIntValue phys_factory_reset " + std::to_string(c.code),
                                          "sendWriteCommand write_phys_factory_reset", "isAbortPending", "getResult",
                                          "delete"});
        for (bool suppress : {false, true}) {
            host.clearLog();
            // 0 turns the abort off for this pass, as the full run expected below shows.
            host.abortFrom = 0;
            // The device value is zeroed so that the check below proves the write command carried
            // the code to the device.
            host.setDeviceValue(152, CDDCommonVariant(0));
            EXPECT_EQ(execute(c.method, 0, 0, suppress), 0);
            EXPECT_EQ(calls(), whole) << c.method;
            // For methods 96 and 97 the prompt is the bracketed text that setLocals also puts into
            // sz. Method 95 shows the multilingual text.
            EXPECT_EQ(callsOf("acknowledge")[0]->args[0].value.getText(), c.prompt) << c.method;
            EXPECT_EQ(host.deviceValue(152), CDDCommonVariant(c.code)) << c.method;

            // An abort at the prompt writes nothing, unless aborts are suppressed.
            host.clearLog();
            // The first abort question, right after the acknowledge, reports the abort.
            host.abortFrom = host.abortQuestions + 1;
            host.setDeviceValue(152, CDDCommonVariant(0));
            host.setValue(152, CDDCommonVariant(0));
            // With suppression the abort is ignored, so the code is put and sent and the return
            // stays 0. Without it, the run ends with -2 before any put.
            EXPECT_EQ(execute(c.method, 0, 0, suppress), suppress ? 0 : -2);
            EXPECT_EQ(calls(), suppress ? whole : join(prompt, aborted)) << c.method;
            EXPECT_EQ(host.deviceValue(152), CDDCommonVariant(suppress ? c.code : 0)) << c.method;
        }
    }
}

TEST_F(ResetMethods, TheDeviceSpecificResetSendsWhatTheUserLeftInTheVariable) {
    // The host value stands in for what the user typed. The run has no putIntValue, so this value
    // is sent unchanged.
    host.setValue(152, CDDCommonVariant(4321));
    const Calls edit = {"begin 0 98 0", "setLocals status=0 sz=\"\" iLen=0", "editVariable 0 phys_factory_reset",
                        "isAbortPending"};
    EXPECT_EQ(execute(98), 0);
    EXPECT_EQ(calls(), join(edit, {"sendWriteCommand write_phys_factory_reset", "isAbortPending", "getResult", "delete"}));
    EXPECT_EQ(callsOf("editVariable")[0]->args[0].value.getText(), resetCodePrompt);
    EXPECT_EQ(host.deviceValue(152), CDDCommonVariant(4321));

    host.clearLog();
    // An abort at the question after editVariable ends the run before the write, so the device
    // keeps the zero set here.
    host.abortFrom = host.abortQuestions + 1;
    host.setDeviceValue(152, CDDCommonVariant(0));
    EXPECT_EQ(execute(98), -2);
    EXPECT_EQ(calls(), join(edit, aborted));
    EXPECT_EQ(host.deviceValue(152), CDDCommonVariant(0));

    host.clearLog();
    host.abortFrom = host.abortQuestions + 1;
    // The host still holds 4321, so the suppressed run sends it despite the pending abort.
    EXPECT_EQ(execute(98, 0, 0, true), 0);
    EXPECT_EQ(calls(), join(edit, {"sendWriteCommand write_phys_factory_reset", "isAbortPending", "getResult", "delete"}));
    EXPECT_EQ(host.deviceValue(152), CDDCommonVariant(4321));
}

TEST_F(ResetMethods, SensorAndGeneralResetNeedTheDeviceUnlocked) {
    struct Case {
        std::int32_t method;
        int value;
    };
    // Method 520 writes 1 and method 521 writes 2 to item 280, and only after the lock check
    // passes.
    for (Case c : {Case{520, 1}, Case{521, 2}}) {
        const std::string begin = "begin 0 " + std::to_string(c.method) + " 0";
        // Both outcomes start the same way: the lock item is read from the device and its fresh
        // value fetched.
        const Calls read = {begin, "sendReadCommand read_manu_alarm_enable_code", "isAbortPending",
                            "getIntValue manu_alarm_enable_code"};

        // Unlocked: the device's lock value is read, then the reset sent.
        host.clearLog();
        // 47 is the only lock value in this test that lets the reset through.
        host.setDeviceValue(275, CDDCommonVariant(47));
        host.setDeviceValue(280, CDDCommonVariant(0));
        EXPECT_EQ(execute(c.method), 0);
        EXPECT_EQ(calls(), join(read, {"putIntValue manu_reset_device " + std::to_string(c.value),
                                       "sendWriteCommand write_manu_reset_device", "isAbortPending", "getResult",
                                       "delete"}));
        EXPECT_EQ(host.deviceValue(280), CDDCommonVariant(c.value));

        // Locked, 0 included: the no-access text and nothing written.
        for (int lock : {0, 46, 48, -47}) {
            host.clearLog();
            host.setValue(275, CDDCommonVariant(47));  // the host's stale value does not count
            host.setDeviceValue(275, CDDCommonVariant(lock));
            host.setDeviceValue(280, CDDCommonVariant(0));
            // A refusal is not an abort: the run shows the text and still returns 0 without
            // setResult.
            EXPECT_EQ(execute(c.method), 0);
            EXPECT_EQ(calls(), join(read, {"setLocals status=0", "acknowledge 0", "isAbortPending", "getResult",
                                           "delete"}))
                << lock;
            EXPECT_EQ(callsOf("acknowledge")[0]->args[0].value.getText(), noAccessText);
            EXPECT_EQ(host.deviceValue(280), CDDCommonVariant(0));
        }

        // An abort after the read command ends the run before the test.
        host.clearLog();
        host.setDeviceValue(275, CDDCommonVariant(47));
        // The first abort question follows the read command. The run therefore ends before the
        // value is fetched, and nothing is shown or written.
        host.abortFrom = host.abortQuestions + 1;
        EXPECT_EQ(execute(c.method), -2);
        EXPECT_EQ(calls(), join({begin, "sendReadCommand read_manu_alarm_enable_code", "isAbortPending"}, aborted));
        // This clears the abort, so the next case's unlocked run goes through.
        host.abortFrom = 0;
    }
}
