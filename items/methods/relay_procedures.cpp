// Relay selection, messages and delays: the user picks the relay that the
// relay parameters refer to, among as many as the device has, and the
// function of that relay, once the device is known to have relays and to
// be unlocked; the two refusals and the waits are methods of their own.
#include "items/methods/procedures.h"

namespace methods {

namespace {

constexpr const char* pleaseWait = u8"Please wait...  |de|Bitte warten...  |fr|Attendez svp...  |it|Prego attendere..."_l1;
constexpr const char* relaysNotAccessible = u8"Relays are not accessible  |de|Relais sind nicht erreichbar"_l1;

constexpr const char* relayPrompt = u8"Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele"_l1;
constexpr const char* twoRelays =
    u8"Relay 1 \n  Relay 2 \n  |de|Relais 1 \n  Relais 2 \n  |fr|Relais 1 \n  Relais 2 \n  |it|Rele' 1 \n  Rele' 2 \n"_l1;
constexpr const char* threeRelays =
    u8"Relay 1 \n  Relay 2 \n  Relay 3  |de|Relais 1 \n  Relais 2 \n  Relais 3  "
    u8"|fr|Relais 1 \n  Relais 2 \n  Relais 3  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3"_l1;
constexpr const char* fourRelays =
    u8"Relay 1 \n  Relay 2 \n  Relay 3 \n  Relay 4  |de|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  "
    u8"|fr|Relais 1 \n  Relais 2 \n  Relais 3 \n  Relais 4  |it|Rele' 1 \n  Rele' 2 \n  Rele' 3 \n  Rele' 4"_l1;

constexpr const char* functionPrompt =
    u8"Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo"_l1;
constexpr const char* fourFunctions =
    u8"LC PV \n  LC deg. C \n  PID controller \n  Timer  |de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer  "
    u8"|fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer  |it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer"_l1;
constexpr const char* fiveFunctions =
    u8"LC PV \n  LC deg. C \n  PID controller \n  Timer \n  Clean  "
    u8"|de|GW PV \n  GW Grd. C \n  PID Regler \n  Timer \n  Reinigung  "
    u8"|fr|CL VP \n  CL deg. C \n  Regulateur PID \n  Timer \n  Nettoyage  "
    u8"|it|LC PV \n  LC Grd. C \n  Regolatore PID \n  Timer \n  Funz. di puliz."_l1;

// manu_relay_select_relay: relay 3, the one that can clean.
constexpr std::int32_t relay3 = 2;
// manu_relay_function: cleaning.
constexpr std::int32_t cleaning = 5;

}  // namespace

void methodDelay1s(MethodRun& run) { run.delay(noLocals, 1, ""); }

void methodDelay3sWithText(MethodRun& run) { run.delay(noLocals, 3, pleaseWait); }

void methodMessageNoRelays(MethodRun& run) { run.delay(noLocals, 2, relaysNotAccessible); }

void methodMessageNoAccess(MethodRun& run) { run.acknowledge(noLocals, noAccessText); }

// Three tests one after the other, each on a fresh reading of the relay
// count: none, two, or four relays (relay 3 preset before the choice).
void methodSelectRelay(MethodRun& run) {
    std::int32_t status = 0;
    std::int32_t result = 0;
    const Local locals[] = {{"status", status}, {"result", result}};
    run.sendReadCommand(item::read_manu_relay_number);
    if (run.getIntValue(item::manu_relay_number) == 0) run.delay(locals, 2, relaysNotAccessible);
    if (run.getIntValue(item::manu_relay_number) == 2) {
        result = run.selectFromList(locals, relayPrompt, twoRelays);
        run.putIntValue(item::manu_relay_select_relay, result);
        run.sendWriteCommand(item::write_manu_relay_select_relay);
    }
    if (run.getIntValue(item::manu_relay_number) == 4) {
        run.putIntValue(item::manu_relay_select_relay, relay3);
        run.sendWriteCommand(item::write_manu_relay_select_relay);
        run.sendReadCommand(item::read_manu_s_version_enabled);
        run.sendReadCommand(item::read_manu_relay_function);
        bool sVersionCleaning = run.getIntValue(item::manu_s_version_enabled) == 1 &&
                                run.getIntValue(item::manu_relay_function) == cleaning;
        result = run.selectFromList(locals, relayPrompt, sVersionCleaning ? threeRelays : fourRelays);
        run.putIntValue(item::manu_relay_select_relay, result);
        run.sendWriteCommand(item::write_manu_relay_select_relay);
    }
}

// Refuses without relays or when locked, each time showing why through a
// method of its own; offers cleaning only on relay 3 with cleaning enabled.
void methodSelectRelayFunction(MethodRun& run) {
    std::int32_t status = 0;
    std::int32_t result = 0;
    const Local locals[] = {{"status", status}, {"result", result}};
    run.sendReadCommand(item::read_manu_relay_number);
    if (run.getIntValue(item::manu_relay_number) == 0) {
        run.callMethod(item::method_message_no_relays);
        run.abort();
    }
    run.sendReadCommand(item::read_manu_alarm_enable_code);
    if (run.getIntValue(item::manu_alarm_enable_code) != lockCode) {
        run.callMethod(item::method_message_no_access);
        run.abort();
    }
    bool cleaningOffered = run.getIntValue(item::manu_relay_select_relay) == relay3 &&
                           run.getIntValue(item::manu_cleaning_function_enabled) != 0;
    result = run.selectFromList(locals, functionPrompt, cleaningOffered ? fiveFunctions : fourFunctions);
    run.putIntValue(item::manu_relay_function, wrap32(std::int64_t{result} + 1));  // options count from 0, functions from 1
    run.sendWriteCommand(item::write_manu_relay_function);
}

}  // namespace methods
