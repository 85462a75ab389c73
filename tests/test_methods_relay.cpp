// Relay selection, messages and delays: the waits and the two refusal
// messages, the relay choice for each relay count, and the function choice
// with its refusals, each with its full sequence of runtime calls.
#include <gtest/gtest.h>

#include "tests/method_runs.h"

namespace {

// The helpers assume a single run per log, because run clears the log first.
struct RelayMethods : MethodRuns {
    // The runtime calls of one run of `method` on a fresh log.
    Calls run(std::int32_t method, bool suppress = false) {
        host.clearLog();
        execute(method, 0, 0, suppress);
        return calls();
    }
    const std::string& text(const char* operation, std::size_t arg, std::size_t nth = 0) {
        // Returns argument arg of the nth logged call of that operation; at() throws when either
        // is missing, which fails the test.
        return callsOf(operation).at(nth)->args.at(arg).value.getText();
    }
};

// a is taken by value, so join returns a new list and leaves the caller's list untouched.
Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// done is the ending of a run that finishes; aborted is the ending after a pending abort, which
// adds processAbort and setResult -2 before the same two calls.
const Calls done = {"getResult", "delete"};
const Calls aborted = {"processAbort 0", "setResult -2", "getResult", "delete"};

const std::string relaysNotAccessible = "Relays are not accessible  |de|Relais sind nicht erreichbar";
const std::string relayPrompt = "Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele";
const std::string twoRelays =
    "Relay 1 \n  Relay 2 \n  |de|Relais 1 \n  Relais 2 \n  |fr|Relais 1 \n  Relais 2 \n  |it|Rele' 1 \n  Rele' 2 \n";
const std::string threeRelays =
    "Relay 1 \n  Relay 2 \n  Relay 3  |de|Relais 1 \n  Relais 2 \n  Relais 3  |fr|Relais 1 \n  Relais 2 \n  Relais 3  "
    "|it|Rele' 1 \n  Rele' 2 \n  Rele' 3";
const std::string fourRelays =
    "Relay 1 \n  Relay 2 \n  Relay 3 \n  Relay 4  |de|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  |fr|Relais 1 "
    "\n  Relais 2 \n  Relais 3 \n  Relais 4  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3 \n  Rele' 4";
const std::string functionPrompt =
    "Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo";
const std::string fourFunctions =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer  |de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer  |fr|CL VP "
    "\n  CL deg. C \n  Regulateur PID \n  Timer  |it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer";
const std::string fiveFunctions =
    "LC PV \n  LC deg. C \n  PID controller \n  Timer \n  Clean  |de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer \n  "
    "Reinigung  |fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer \n  Nettoyage  |it|LC PV \n  LC Grd. C \n  "
    "Regolatore PID \n  Timer \n  Funz. di puliz.";
const std::string noAccessText =
    "No access!\nAccess code required\nsee Menu Device -> Access code  |de|Kein Zugriff!\nCode Eingabe "
    "erforderlich\ns. Men\xFC Ger\xE4t -> Verriegelung  |fr|Pas d'entr\xE9" "e!\nEntr\xE9" "e code n\xE9" "cessaire\n  "
    "|it|Nessun accesso!\nCodice accesso necessaria\n";

}  // namespace

// Methods 190, 191 and 523 delay for 1, 3 and 2 with their texts, and 524 asks for an
// acknowledgement. Each runs three times: with no abort, with an abort pending at its one
// question, and with that abort suppressed.
TEST_F(RelayMethods, MessagesAndDelays) {
    struct Case {
        std::int32_t method;
        std::string call;
        std::string text;
    };
    const Case cases[] = {
        {190, "delay 1 0", ""},
        {191, "delay 3 0", "Please wait...  |de|Bitte warten...  |fr|Attendez svp...  |it|Prego attendere..."},
        {523, "delay 2 0", relaysNotAccessible},
        {524, "acknowledge 0", noAccessText},
    };
    for (const Case& c : cases) {
        const Calls prompt = {"begin 0 " + std::to_string(c.method) + " 0", "setLocals", c.call, "isAbortPending"};
        // With abortFrom 0 the question is asked but reports nothing pending, and the run
        // finishes.
        host.abortFrom = 0;
        EXPECT_EQ(run(c.method), join(prompt, done)) << c.method;
        EXPECT_TRUE(callsOf("setLocals")[0]->locals.empty());
        // The text is argument 0 of acknowledge but argument 1 of delay.
        EXPECT_EQ(text(c.method == 524 ? "acknowledge" : "delay", c.method == 524 ? 0 : 1), c.text) << c.method;
        // Setting abortFrom one past the questions asked so far makes this run's single question
        // the pending one.
        host.abortFrom = host.abortQuestions + 1;
        EXPECT_EQ(run(c.method), join(prompt, aborted)) << c.method;
        host.abortFrom = host.abortQuestions + 1;
        EXPECT_EQ(run(c.method, true), join(prompt, done)) << c.method;
    }
}

// The relay count at 283 selects the path. A count of 0 shows the inaccessible message with zeroed
// status and result locals. Counts 1, 3, 5 and -1 show nothing and only read the count twice more.
// A count of 2 offers two relays and writes and sends the choice.
TEST_F(RelayMethods, TheRelayChoiceFollowsTheRelayCount) {
    const Calls read = {"begin 0 522 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                        "getIntValue manu_relay_number"};
    const Calls twoAndFour = {"getIntValue manu_relay_number", "getIntValue manu_relay_number"};

    host.setDeviceValue(283, CDDCommonVariant(0));
    EXPECT_EQ(run(522), join(read, join({"setLocals status=0 result=0", "delay 2 0", "isAbortPending"},
                                        join(twoAndFour, done))));
    EXPECT_EQ(text("delay", 1), relaysNotAccessible);

    for (int count : {1, 3, 5, -1}) {
        host.setDeviceValue(283, CDDCommonVariant(count));
        EXPECT_EQ(run(522), join(read, join(twoAndFour, done))) << count;
    }

    host.setDeviceValue(283, CDDCommonVariant(2));
    host.choices = {1};
    // With two relays the list comes after one extra read, and one more read follows the write.
    EXPECT_EQ(run(522), join(read, {"getIntValue manu_relay_number", "setLocals status=0 result=0", "selectFromList 0",
                                    "isAbortPending", "putIntValue manu_relay_select_relay 1",
                                    "sendWriteCommand write_manu_relay_select_relay", "isAbortPending",
                                    "getIntValue manu_relay_number", "getResult", "delete"}));
    EXPECT_EQ(text("selectFromList", 0), relayPrompt);
    EXPECT_EQ(text("selectFromList", 2), twoRelays);
    // The choice 1 reaches device id 219 through the write command.
    EXPECT_EQ(host.deviceValue(219), CDDCommonVariant(1));
}

// With four relays, relay select is preset to 2 and sent, then the S-version and function flags
// are read. The function is read only when the S-version flag is 1, and only function 5 together
// with flag 1 shortens the list to three relays.
TEST_F(RelayMethods, FourRelaysPresetRelay3AndOfferThreeOnlyWithSVersionCleaning) {
    struct Case {
        int sVersion;
        int function;
        const std::string* options;
        bool functionRead;
    };
    const Case cases[] = {
        {1, 5, &threeRelays, true}, {1, 4, &fourRelays, true}, {0, 5, &fourRelays, false}, {2, 5, &fourRelays, false}};
    for (const Case& c : cases) {
        host.setDeviceValue(283, CDDCommonVariant(4));
        host.setDeviceValue(278, CDDCommonVariant(c.sVersion));
        host.setDeviceValue(220, CDDCommonVariant(c.function));
        host.choices = {3};
        Calls expected = {"begin 0 522 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                          "getIntValue manu_relay_number", "getIntValue manu_relay_number",
                          "getIntValue manu_relay_number", "putIntValue manu_relay_select_relay 2",
                          "sendWriteCommand write_manu_relay_select_relay", "isAbortPending",
                          "sendReadCommand read_manu_s_version_enabled", "isAbortPending",
                          "sendReadCommand read_manu_relay_function", "isAbortPending",
                          "getIntValue manu_s_version_enabled"};
        if (c.functionRead) expected.push_back("getIntValue manu_relay_function");
        expected = join(expected, {"setLocals status=0 result=0", "selectFromList 0", "isAbortPending",
                                   "putIntValue manu_relay_select_relay 3",
                                   "sendWriteCommand write_manu_relay_select_relay", "isAbortPending", "getResult",
                                   "delete"});
        EXPECT_EQ(run(522), expected) << c.sVersion << " " << c.function;
        EXPECT_EQ(text("selectFromList", 2), *c.options) << c.sVersion << " " << c.function;
        // The preset reached the device before the choice replaced it.
        EXPECT_EQ(callsOf("sendWriteCommand")[0]->copied,
                  (std::vector<std::pair<std::int32_t, CDDCommonVariant>>{{219, CDDCommonVariant(2)}}));
        EXPECT_EQ(host.deviceValue(219), CDDCommonVariant(3));
    }

    // An abort at the list leaves the preset written and sent, and no choice.
    host.setDeviceValue(219, CDDCommonVariant(0));
    // The preset was written and sent before the list, so 219 keeps 2 even though no choice is
    // written.
    host.abortFrom = host.abortQuestions + 5;  // after a read, the write, two reads: the list
    Calls seen = run(522);
    EXPECT_EQ(Calls(seen.end() - 6, seen.end()), join({"selectFromList 0", "isAbortPending"}, aborted));
    EXPECT_EQ(host.deviceValue(219), CDDCommonVariant(2));
}

TEST_F(RelayMethods, TheFunctionChoiceRefusesWithoutRelaysOrWhenLocked) {
    // No relays: the message method runs in a runtime of its own, then the abort.
    host.setDeviceValue(283, CDDCommonVariant(0));
    // Even with suppression the refusal ends the run with abort and setResult -2. The message
    // method runs in the next runtime, numbered one above this one.
    EXPECT_EQ(run(525, true), (Calls{"begin 0 525 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                                     "getIntValue manu_relay_number", "callMethod method_message_no_relays",
                                     "begin 0 523 0", "setLocals", "delay 2 0", "isAbortPending", "getResult", "delete",
                                     "abort", "setResult -2", "getResult", "delete"}));
    EXPECT_EQ(host.runtimeCalls[5].run, host.runtimeCalls[0].run + 1);

    // Locked: the no-access method, the abort, nothing written.
    for (int lock : {0, 46}) {
        host.setDeviceValue(283, CDDCommonVariant(2));
        host.setDeviceValue(275, CDDCommonVariant(lock));
        EXPECT_EQ(run(525), (Calls{"begin 0 525 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                                   "getIntValue manu_relay_number", "sendReadCommand read_manu_alarm_enable_code",
                                   "isAbortPending", "getIntValue manu_alarm_enable_code",
                                   "callMethod method_message_no_access", "begin 0 524 0", "setLocals",
                                   "acknowledge 0", "isAbortPending", "getResult", "delete", "abort", "setResult -2",
                                   "getResult", "delete"}));
        EXPECT_TRUE(callsOf("putIntValue").empty());
    }
}

// The offered functions depend on relay select and the cleaning flag. Only relay 2 with cleaning 1
// gives five functions, and the flag is read only for relay 2. The written function is choice + 1,
// so choice 4 writes 5.
TEST_F(RelayMethods, TheFunctionChoiceOffersCleaningOnlyOnRelay3WithCleaningEnabled) {
    struct Case {
        int relay;
        int cleaning;
        const std::string* options;
        int choice;
    };
    const Case cases[] = {{2, 1, &fiveFunctions, 4}, {2, 0, &fourFunctions, 3}, {0, 1, &fourFunctions, 3},
                          {3, 1, &fourFunctions, 0}};
    for (const Case& c : cases) {
        host.setDeviceValue(283, CDDCommonVariant(4));
        host.setDeviceValue(275, CDDCommonVariant(47));
        // Because the relay comes from the host value, no read command precedes its reading.
        host.setValue(219, CDDCommonVariant(c.relay));  // the host's value, not read from the device
        host.setValue(279, CDDCommonVariant(c.cleaning));
        host.choices = {c.choice};
        Calls expected = {"begin 0 525 0", "sendReadCommand read_manu_relay_number", "isAbortPending",
                          "getIntValue manu_relay_number", "sendReadCommand read_manu_alarm_enable_code",
                          "isAbortPending", "getIntValue manu_alarm_enable_code",
                          "getIntValue manu_relay_select_relay"};
        if (c.relay == 2) expected.push_back("getIntValue manu_cleaning_function_enabled");
        expected = join(expected, {"setLocals status=0 result=0", "selectFromList 0", "isAbortPending",
                                   "putIntValue manu_relay_function " + std::to_string(c.choice + 1),
                                   "sendWriteCommand write_manu_relay_function", "isAbortPending", "getResult",
                                   "delete"});
        EXPECT_EQ(run(525), expected) << c.relay << " " << c.cleaning;
        EXPECT_EQ(text("selectFromList", 0), functionPrompt);
        EXPECT_EQ(text("selectFromList", 2), *c.options) << c.relay << " " << c.cleaning;
        EXPECT_EQ(host.deviceValue(220), CDDCommonVariant(c.choice + 1));
    }
}

TEST_F(RelayMethods, AChoiceAtTheEndOfTheIntegerRangeWrapsRatherThanOverflow) {
    host.setDeviceValue(283, CDDCommonVariant(4));
    host.setDeviceValue(275, CDDCommonVariant(47));
    host.choices = {2147483647};
    run(525);
    // The choice INT_MAX plus 1 must come out as INT_MIN in the written value.
    EXPECT_EQ(callsOf("putIntValue").at(0)->brief(), "putIntValue manu_relay_function -2147483648");
}
