// The actions around upload and download: the reads that must precede a
// download (the variables its conditions test), and the care taken of two
// settings on an upload: the operating mode, which the device must not get
// changed behind its back, and the lock, opened with the access code for
// the write and closed again after it. The host keeps manu_mode_local and
// manu_alarm_enable_code_BACKUP from one run to a later one.
#include "items/methods/procedures.h"

namespace methods {

namespace {

using namespace item;

constexpr const char* modesDifferText =
    u8"Operating mode of device and\noffline operating mode\nhave different values!\nsee Menu Device -> Operating "
    u8"mode\n  |de|Betriebsart des Gerät unterscheidet\nvon Betriebsart 'Offline'!\ns. Menü Gerät -> Betriebsart"_l1;
constexpr const char* modeChangedText =
    u8"A parameter value controlling the operating mode was changed by the user.   Downloading this parameter value "
    u8"causes the device to abort the communication connection.   Please re-connect to the device and start the "
    u8"Download again.  |de|Ein Parameterwert der den Betriebsmodus des Gerätes beeinflusst wurde vom Benutzer "
    u8"geändert.   Das Schreiben (Download) dieses Parameterwertes führt zu einem Abbruch der "
    u8"Kommunikationsverbindung durch das Gerät.   Bitte stellen Sie erneut eine Verbindung zum Gerät her und "
    u8"starten Sie nochmals den Download-Vorgang."_l1;

// The variables the download menu's first-level conditions test.
constexpr std::int32_t firstLevelReads[] = {
    read_manu_measurement_temperature, read_manu_mode,          read_manu_s_version_enabled,
    read_manu_cleaning_function_enabled, read_manu_alarm_error_code_select, read_manu_relay_number,
    read_manu_relay_function,          read_manu_alarm_enable_code, read_manu_check_monitoring_enabled,
    read_manu_current_input_enabled};

// manu_relay_function: the PID controller; manu_mode: concentration.
constexpr std::int32_t pidController = 3;
constexpr std::int32_t concentrationMode = 1;

}  // namespace

void preReadDependenciesLevel1(MethodRun& run) {
    for (std::int32_t command : firstLevelReads) run.sendReadCommand(command);
}

// Tests the values the host holds when the run starts.
void preReadDependenciesLevel2(MethodRun& run) {
    std::int32_t function = run.getIntValue(manu_relay_function);
    if (function == pidController) {
        std::int32_t relays = run.getIntValue(manu_relay_number);
        if (relays != 0) run.sendReadCommand(read_manu_relay_PID_mode);
    }
    std::int32_t currentInput = run.getIntValue(manu_current_input_enabled);
    if (currentInput != 0) {
        run.sendReadCommand(read_manu_current_control_stop);
        run.sendReadCommand(read_manu_current_PID_influence);
    }
    std::int32_t mode = run.getIntValue(manu_mode);
    if (mode != concentrationMode) run.sendReadCommand(read_manu_temperature_compensation);
}

// Warns when the lock is not open, yet writes the lock value back as read.
void preWriteUploadVariables(MethodRun& run) {
    std::int32_t ret = 0;
    std::int32_t i = 0;
    std::int32_t loc_manu_alarm_enable_code = 0;
    std::int32_t i_manu_measurement_temperature = 0;
    const Local locals[] = {{"ret", ret},
                            {"i", i},
                            {"loc_manu_alarm_enable_code", loc_manu_alarm_enable_code},
                            {"i_manu_measurement_temperature", i_manu_measurement_temperature}};
    loc_manu_alarm_enable_code = run.getIntValue(manu_alarm_enable_code);
    if (loc_manu_alarm_enable_code != lockCode) {
        run.acknowledge(locals, noAccessText);
        run.saveValues();
    }
    run.putIntValue(manu_alarm_enable_code, loc_manu_alarm_enable_code);
    run.sendWriteCommand(write_manu_alarm_enable_code);
    run.sendReadCommand(read_manu_measurement_temperature);
    i_manu_measurement_temperature = run.getIntValue(manu_measurement_temperature);
    run.putIntValue(manu_measurement_temperature, i_manu_measurement_temperature);
    run.saveValues();
}

// Puts the host's operating mode back when the device's differs, and says so.
void preWriteDependencies(MethodRun& run) {
    std::int32_t status = 0;
    std::int32_t loc_manu_mode = run.getIntValue(manu_mode);
    const Local locals[] = {{"status", status}, {"loc_manu_mode", loc_manu_mode}};
    run.sendReadCommand(read_manu_mode);
    if (run.getIntValue(manu_mode) != loc_manu_mode) {
        run.putIntValue(manu_mode, loc_manu_mode);
        run.acknowledge(locals, modesDifferText);
    } else {
        run.sendReadCommand(read_manu_s_version_enabled);
    }
}

void methodManuModeRemember(MethodRun& run) {
    run.putIntValue(manu_mode_local, run.getIntValue(manu_mode));
    run.saveValues();
}

void methodWriteManuMode(MethodRun& run) {
    run.putIntValue(manu_mode, run.getIntValue(manu_mode_local));
    run.sendWriteCommand(write_manu_mode);
}

// A changed operating mode makes the device drop the connection: it is
// written on its own, and the download stops with the reason.
void methodWriteToDevicePreWrite(MethodRun& run) {
    std::int32_t remembered = run.getIntValue(manu_mode_local);
    std::int32_t device = run.getIntValue(manu_mode_diagnostic);
    if (remembered == device) return;
    run.callMethod(method_write_manu_mode);
    run.abortWithMessage(modeChangedText);
}

// Keeps the device's lock value, then opens the lock with the access code.
void preWriteUploadVariablesLock(MethodRun& run) {
    run.putIntValue(manu_alarm_enable_code_BACKUP, run.getIntValue(manu_alarm_enable_code_DIAGNOSTIC));
    run.putIntValue(manu_alarm_enable_code, lockCode);
    run.sendWriteCommand(write_manu_alarm_enable_code);
    run.sendReadCommand(read_manu_s_version_enabled);
    run.putIntValue(manu_s_version_enabled, run.getIntValue(manu_s_version_enabled));
    run.saveValues();
}

// Gives the lock back the value kept before the upload.
void postWriteUploadVariablesLock(MethodRun& run) {
    run.putIntValue(manu_alarm_enable_code, run.getIntValue(manu_alarm_enable_code_BACKUP));
    run.sendWriteCommand(write_manu_alarm_enable_code);
    run.saveValues();
}

}  // namespace methods
