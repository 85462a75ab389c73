// The parameter re-reads: each method reads one group of the device's
// parameters again, one read command per parameter, in a fixed order. The
// relay-function method runs the steps of the function currently set,
// within its own run.
#include <span>

#include "items/methods/procedures.h"

namespace methods {

namespace {

using namespace item;

using CommandList = std::span<const std::int32_t>;

constexpr std::int32_t temperatureParams[] = {read_manu_temperature_process_entry, read_manu_temperature_offset};
// Limit contact on the PV (relay function 1) and on the temperature (2).
constexpr std::int32_t limitContactPvParams[] = {
    read_manu_relay_pv_switch_on,    read_manu_relay_pv_switch_off,      read_manu_relay_switch_on_delay,
    read_manu_relay_switch_off_delay, read_manu_relay_pv_alarm_threshold, read_manu_relay_limit_switch_state};
constexpr std::int32_t limitContactTemperatureParams[] = {
    read_manu_relay_temp_switch_on,  read_manu_relay_temp_switch_off,      read_manu_relay_switch_on_delay,
    read_manu_relay_switch_off_delay, read_manu_relay_temp_alarm_threshold, read_manu_relay_limit_switch_state};
// The PID controller (3): these, then the commands of its controller mode.
constexpr std::int32_t pidParams[] = {read_manu_relay_PID_nominal_value, read_manu_relay_PID_Kp,
                                      read_manu_relay_PID_Tn,            read_manu_relay_PID_Tv,
                                      read_manu_relay_PID_charac,        read_manu_relay_PID_mode};
constexpr std::int32_t pulseLengthParams[] = {read_manu_relay_PID_pulse_period, read_manu_relay_PID_switch_on_min};
constexpr std::int32_t pulseFrequencyParams[] = {read_manu_relay_PID_pulse_freq};
// The timer (4) and cleaning (5).
constexpr std::int32_t timerParams[] = {read_manu_relay_timer_clean_time, read_manu_relay_timer_pause_time,
                                        read_manu_relay_timer_pause_time_min};
constexpr std::int32_t cleaningParams[] = {
    read_manu_relay_clean_start_pulse, read_manu_relay_clean_start_time,     read_manu_relay_clean_time,
    read_manu_relay_clean_after_time,  read_manu_relay_clean_cycles,         read_manu_relay_clean_time_pause,
    read_manu_relay_clean_time_pause_min, read_manu_relay_clean_economy};
constexpr std::int32_t concentrationTableGeneral[] = {read_manu_conc_tab_material, read_manu_conc_tab_edit,
                                                      read_manu_conc_tab_option, read_manu_conc_tab_point_number};
constexpr std::int32_t concentrationTablePoint[] = {
    read_manu_conc_tab_option,         read_manu_conc_tab_point_number, read_manu_conc_tab_point_select,
    read_manu_conc_tab_conduct_org,    read_manu_conc_tab_concentration, read_manu_conc_tab_temperature,
    read_manu_conc_tab_status};
constexpr std::int32_t alphaTableGeneral[] = {read_manu_alpha_tab_option, read_manu_alpha_tab_point_number};
constexpr std::int32_t alphaTablePoint[] = {read_manu_alpha_tab_option,      read_manu_alpha_tab_point_number,
                                            read_manu_alpha_tab_point_select, read_manu_alpha_tab_temperature,
                                            read_manu_alpha_tab_temp_coeff,   read_manu_alpha_tab_status};
constexpr std::int32_t alarmStatusParams[] = {read_manu_alarm_error_state, read_manu_alarm_contact_enabled,
                                              read_manu_alarm_cleaning_trigger};

// manu_relay_PID_mode: pulse length (else pulse frequency).
constexpr std::int32_t pulseLength = 0;

void readAll(MethodRun& run, CommandList commands) {
    for (std::int32_t command : commands) run.sendReadCommand(command);
}

}  // namespace

void methReadTemperatureParams(MethodRun& run) { readAll(run, temperatureParams); }
void methReadFunctionParams1(MethodRun& run) { readAll(run, limitContactPvParams); }
void methReadFunctionParams2(MethodRun& run) { readAll(run, limitContactTemperatureParams); }

// The controller mode is read right after its own read command.
void methReadFunctionParamsPID(MethodRun& run) {
    readAll(run, pidParams);
    readAll(run, run.getIntValue(manu_relay_PID_mode) == pulseLength ? CommandList(pulseLengthParams)
                                                                      : CommandList(pulseFrequencyParams));
    run.sendReadCommand(read_manu_relay_PID_basic_load);
}

void methReadFunctionParamsTimer(MethodRun& run) { readAll(run, timerParams); }
void methReadFunctionParamsClean(MethodRun& run) { readAll(run, cleaningParams); }

// The relay function as the host holds it when the run starts; a value
// without a function reads nothing.
void methReadFunctionParams(MethodRun& run) {
    switch (run.getIntValue(manu_relay_function)) {
        case 1: methReadFunctionParams1(run); break;
        case 2: methReadFunctionParams2(run); break;
        case 3: methReadFunctionParamsPID(run); break;
        case 4: methReadFunctionParamsTimer(run); break;
        case 5: methReadFunctionParamsClean(run); break;
        default: break;
    }
}

void methReadConcTableGeneral(MethodRun& run) { readAll(run, concentrationTableGeneral); }
void methReadConcTableEdit(MethodRun& run) { readAll(run, concentrationTablePoint); }
void methReadAlphaTableGeneral(MethodRun& run) { readAll(run, alphaTableGeneral); }
void methReadAlphaTableEdit(MethodRun& run) { readAll(run, alphaTablePoint); }
void methReadAlarmStatusParams(MethodRun& run) { readAll(run, alarmStatusParams); }

}  // namespace methods
