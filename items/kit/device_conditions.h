// The device's conditions over its variables' current values, each named
// once for what it tests; validity, menus and variables name them here.
//
// manu_measurement_temperature 1 is "Fixed value" (the others name the
// sensor that measures); manu_mode 0 is inductive conductivity measurement,
// 1 concentration measurement; manu_temperature_compensation 1 is linear;
// manu_relay_number 0 means no relay is fitted; manu_relay_function 1 to 5
// are the limit switch on the value and on the temperature, the PID
// controller, the timer and the cleaning. Conditions that test the same
// thing with different reads stay apart: the reads are what a host sees.
#pragma once

#include <array>
#include <cstdint>

#include "items/kit/conditions.h"

namespace device {

// ------------------------------------------------------------- measurement

// A sensor measures the temperature (no fixed value).
inline constexpr Cond temperatureSensorFitted[] = {Ne(item::manu_measurement_temperature, 1)};
// The temperature is a fixed value.
inline constexpr Cond temperatureFixedValue[] = {Eq(item::manu_measurement_temperature, 1)};
// Inductive conductivity measurement.
inline constexpr Cond inductiveMode[] = {Eq(item::manu_mode, 0)};
// Concentration measurement.
inline constexpr Cond concentrationMode[] = {Eq(item::manu_mode, 1)};
// Any mode but concentration measurement.
inline constexpr Cond notConcentrationMode[] = {Ne(item::manu_mode, 1)};
// Linear temperature compensation chosen.
inline constexpr Cond linearCompensation[] = {Eq(item::manu_temperature_compensation, 1)};
// Linear temperature compensation in use: chosen, outside concentration
// measurement, where compensation exists at all (the mode tested first).
inline constexpr Cond linearCompensationInUse[] = {All(2), Ne(item::manu_mode, 1),
                                                   Eq(item::manu_temperature_compensation, 1)};
// The S-version (concentration and alpha tables, PCS alarm) switched on.
inline constexpr Cond sVersionEnabled[] = {Eq(item::manu_s_version_enabled, 1)};
// The S-version switched off (0).
inline constexpr Cond sVersionDisabled[] = {Eq(item::manu_s_version_enabled, 0)};

// ------------------------------------------------------------------- relays
// The relay number is tested last, so it is read only when the rest holds.

// A relay is fitted.
inline constexpr Cond relayFitted[] = {Ne(item::manu_relay_number, 0)};
// Limit switch on the measured value ("LC PV").
inline constexpr Cond relayLimitValue[] = {All(2), Eq(item::manu_relay_function, 1),
                                           Ne(item::manu_relay_number, 0)};
// Limit switch on the temperature ("LC deg. C").
inline constexpr Cond relayLimitTemperature[] = {All(2), Eq(item::manu_relay_function, 2),
                                                 Ne(item::manu_relay_number, 0)};
// Either limit switch.
inline constexpr Cond relayLimitEither[] = {All(2), Any(2), Eq(item::manu_relay_function, 1),
                                                            Eq(item::manu_relay_function, 2),
                                                    Ne(item::manu_relay_number, 0)};
// PID controller.
inline constexpr Cond relayPid[] = {All(2), Eq(item::manu_relay_function, 3), Ne(item::manu_relay_number, 0)};
// PID controller with pulse-length output (PID mode 0).
inline constexpr Cond relayPidPulseLength[] = {All(3), Eq(item::manu_relay_function, 3),
                                               Eq(item::manu_relay_PID_mode, 0),
                                               Ne(item::manu_relay_number, 0)};
// PID controller with pulse-frequency output (PID mode 1).
inline constexpr Cond relayPidPulseFrequency[] = {All(3), Eq(item::manu_relay_function, 3),
                                                  Eq(item::manu_relay_PID_mode, 1),
                                                  Ne(item::manu_relay_number, 0)};
// Pulse-length output chosen, the relay function not tested.
inline constexpr Cond pidPulseLengthMode[] = {Eq(item::manu_relay_PID_mode, 0)};
// Timer.
inline constexpr Cond relayTimer[] = {All(2), Eq(item::manu_relay_function, 4), Ne(item::manu_relay_number, 0)};
// Cleaning on the third relay (selection 2), with the cleaning function on.
inline constexpr Cond relayCleaning[] = {All(4), Eq(item::manu_relay_select_relay, 2),
                                                 Eq(item::manu_relay_function, 5),
                                                 Eq(item::manu_cleaning_function_enabled, 1),
                                                 Ne(item::manu_relay_number, 0)};
// The third relay selected with the cleaning function on, whatever its
// function: when it may be set up for cleaning.
inline constexpr Cond thirdRelayMayClean[] = {All(2), Eq(item::manu_relay_select_relay, 2),
                                              Eq(item::manu_cleaning_function_enabled, 1)};

// ------------------------------------------------------ alarm and cleaning

// The diagnosis codes whose alarm can trigger a cleaning, in comparison order.
inline constexpr std::int32_t cleaningTriggerCodes[] = {57, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 152, 155, 156, 157};

namespace detail {
consteval auto makeCleaningTriggered() {
    std::array<Cond, 3 + std::size(cleaningTriggerCodes)> nodes{};
    std::size_t at = 0;
    nodes[at++] = All(2);
    nodes[at++] = Eq(item::manu_cleaning_function_enabled, 1);
    nodes[at++] = Any(static_cast<std::int32_t>(std::size(cleaningTriggerCodes)));
    for (std::int32_t code : cleaningTriggerCodes) nodes[at++] = Eq(item::manu_alarm_error_code_select, code);
    return nodes;
}
}  // namespace detail
// The cleaning function on, and an alarm code selected that triggers a
// cleaning (the code read afresh for each comparison).
inline constexpr auto cleaningTriggered = detail::makeCleaningTriggered();

// Every threshold setting with a low limit.
inline constexpr Cond thresholdLow[] = {Any(4), Eq(item::manu_check_threshold_enabled, 1),
                                                Eq(item::manu_check_threshold_enabled, 3),
                                                Eq(item::manu_check_threshold_enabled, 4),
                                                Eq(item::manu_check_threshold_enabled, 6)};
// Every threshold setting with a high limit.
inline constexpr Cond thresholdHigh[] = {Any(4), Eq(item::manu_check_threshold_enabled, 2),
                                                 Eq(item::manu_check_threshold_enabled, 3),
                                                 Eq(item::manu_check_threshold_enabled, 5),
                                                 Eq(item::manu_check_threshold_enabled, 6)};
// Every monitoring setting that includes "CC" (3 to 6), one comparison each.
inline constexpr Cond monitoringCc[] = {Any(4), Eq(item::manu_check_monitoring_enabled, 3),
                                                Eq(item::manu_check_monitoring_enabled, 4),
                                                Eq(item::manu_check_monitoring_enabled, 5),
                                                Eq(item::manu_check_monitoring_enabled, 6)};
// The same settings in one comparison: above 2.
inline constexpr Cond monitoringAbove2[] = {Gt(item::manu_check_monitoring_enabled, 2)};
// The transfer menus test the alarm enable code, not the threshold setting,
// against the settings: not 0, neither of the two without a low limit (2,
// 5), neither of the two without a high limit (1, 4).
inline constexpr Cond enableCodeNot0[] = {Ne(item::manu_alarm_enable_code, 0)};
inline constexpr Cond enableCodeNeither2Nor5[] = {All(2), Ne(item::manu_alarm_enable_code, 2),
                                                  Ne(item::manu_alarm_enable_code, 5)};
inline constexpr Cond enableCodeNeither1Nor4[] = {All(2), Ne(item::manu_alarm_enable_code, 1),
                                                  Ne(item::manu_alarm_enable_code, 4)};

// ------------------------------------------------------------ current input

// The current input on.
inline constexpr Cond currentInputOn[] = {Eq(item::manu_current_input_enabled, 1)};
// The control stop from the external input chosen, the input not tested.
inline constexpr Cond controlStopChosen[] = {Eq(item::manu_current_control_stop, 1)};
// The current input on and stopping the control.
inline constexpr Cond currentControlStop[] = {All(2), Eq(item::manu_current_input_enabled, 1),
                                                      Eq(item::manu_current_control_stop, 1)};
// The linear PID influence chosen, the input not tested.
inline constexpr Cond pidInfluenceChosen[] = {Eq(item::manu_current_PID_influence, 1)};
// The current input on and influencing the PID controller linearly.
inline constexpr Cond currentPidInfluence[] = {All(2), Eq(item::manu_current_input_enabled, 1),
                                                       Eq(item::manu_current_PID_influence, 1)};

// ---------------------------------------------------------------- GSD slots

// A slot's module may be changed while its protection variable holds 0.
inline constexpr Cond slot1Unprotected[] = {Eq(item::VEKGSD_ChannelProtectionSlot01, 0)};
inline constexpr Cond slot2Unprotected[] = {Eq(item::VEKGSD_ChannelProtectionSlot02, 0)};

// Every condition above is well formed and tests variables only.
namespace detail {
inline constexpr Condition conditions[] = {
    temperatureSensorFitted, temperatureFixedValue, inductiveMode, concentrationMode,
    notConcentrationMode, linearCompensation, linearCompensationInUse, sVersionEnabled,
    sVersionDisabled, relayFitted, relayLimitValue, relayLimitTemperature,
    relayLimitEither, relayPid, relayPidPulseLength, relayPidPulseFrequency,
    pidPulseLengthMode, relayTimer, relayCleaning, thirdRelayMayClean,
    cleaningTriggered, thresholdLow, thresholdHigh, monitoringCc,
    monitoringAbove2, enableCodeNot0, enableCodeNeither2Nor5, enableCodeNeither1Nor4,
    currentInputOn, controlStopChosen, currentControlStop, pidInfluenceChosen,
    currentPidInfluence, slot1Unprotected, slot2Unprotected};
consteval bool wellFormedOverVariables() {
    for (Condition condition : conditions) {
        if (!wellFormed(condition)) return false;
        for (const Cond& node : condition)
            if (isLeaf(node) && !isItemOfKind(node.variable, objectKindVariable)) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::wellFormedOverVariables(), "a device condition is malformed or tests an item that is no variable");

}  // namespace device
