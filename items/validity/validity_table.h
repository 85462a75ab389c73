// The validity of every variable in the device's current state.
//
// One row per variable names what its validity depends on: nothing (always
// valid), the constant true or false, a condition over other variables'
// current values, or a choice among cases that reads its variable once.
// Conditions are constant data in the item kit's form; a condition that
// several variables share is written once and named by each of their rows.
// Menus and methods are always valid and have no rows.
//
// validity.cpp checks at compile time that every variable of the catalogue
// has exactly one row and that every condition is well formed.
#pragma once

#include <cstdint>
#include <span>

#include "items/kit/conditions.h"

namespace validity {

enum class Rule : std::uint8_t {
    Always,        // no condition: valid without reading anything
    ConstantTrue,  // the constant true: valid without reading anything
    Never,         // the constant false
    When,          // valid while `condition` holds
    OneOf,         // valid while `choice.variable` equals one of the cases
};

// A choice among cases on one variable, read once; every case makes the
// item valid, no match makes it not valid.
struct Choice {
    std::int32_t variable = 0;
    std::span<const std::int32_t> cases;
};

struct Validity {
    Rule rule = Rule::Always;
    Condition condition;
    Choice choice;
};

inline constexpr Validity always{Rule::Always, {}, {}};
inline constexpr Validity constantTrue{Rule::ConstantTrue, {}, {}};
inline constexpr Validity never{Rule::Never, {}, {}};
constexpr Validity when(Condition condition) { return {Rule::When, condition, {}}; }
constexpr Validity oneOf(std::int32_t variable, std::span<const std::int32_t> cases) {
    return {Rule::OneOf, {}, {variable, cases}};
}

struct ValidityRow {
    std::int32_t id;  // the variable
    Validity valid;
};

// ---------------------------------------------------------------------------
// Measurement, table and alarm parameters.

// The temperature is measured (not a fixed value).
inline constexpr Cond temperatureMeasured[] = {Ne(item::manu_measurement_temperature, 1)};
// The temperature is a fixed value.
inline constexpr Cond temperatureFixed[] = {Eq(item::manu_measurement_temperature, 1)};
// Inductive conductivity measurement.
inline constexpr Cond modeInductive[] = {Eq(item::manu_mode, 0)};
// Any mode but concentration measurement.
inline constexpr Cond modeNotConcentration[] = {Ne(item::manu_mode, 1)};
// Linear temperature compensation, which itself exists only outside
// concentration measurement.
inline constexpr Cond linearCompensation[] = {All(2), Ne(item::manu_mode, 1),
                                              Eq(item::manu_temperature_compensation, 1)};
// The S-version (concentration and alpha tables, PCS alarm) is switched on.
inline constexpr Cond sVersionEnabled[] = {Eq(item::manu_s_version_enabled, 1)};
// The diagnosis codes whose alarm can trigger a cleaning, in comparison order.
inline constexpr std::int32_t cleaningTriggerCodes[] = {57, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 152, 155, 156, 157};

inline constexpr ValidityRow measurementRows[] = {
    {.id = item::manu_meas_value_temperature,         .valid = when(temperatureMeasured)},
    {.id = item::manu_unit_display_conductivity,      .valid = when(modeInductive)},
    {.id = item::manu_temperature_compensation,       .valid = when(modeNotConcentration)},
    {.id = item::manu_alpha_value,                    .valid = when(linearCompensation)},
    {.id = item::manu_meas_value_temp_process,        .valid = when(temperatureFixed)},
    {.id = item::manu_temperature_process_entry,      .valid = when(temperatureMeasured)},
    {.id = item::manu_temperature_offset,             .valid = when(temperatureMeasured)},
    {.id = item::manu_conc_tab_material,              .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_edit,                  .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_option,                .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_point_number,          .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_point_select,          .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_conduct_org,           .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_concentration,         .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_temperature,           .valid = when(sVersionEnabled)},
    {.id = item::manu_conc_tab_status,                .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_option,               .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_point_number,         .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_point_select,         .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_temperature,          .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_temp_coeff,           .valid = when(sVersionEnabled)},
    {.id = item::manu_alpha_tab_status,               .valid = when(sVersionEnabled)},
    {.id = item::manu_pcs_alarm,                      .valid = when(sVersionEnabled)},
    {.id = item::manu_alarm_cleaning_trigger,         .valid = oneOf(item::manu_alarm_error_code_select, cleaningTriggerCodes)},
    // The device's own condition compares manu_mode with itself and is never
    // true; both transfer menus offer the reference temperature together
    // with manu_alpha_value, so it is valid when that one is.
    {.id = item::manu_meas_value_temp_ref,            .valid = when(linearCompensation)},
};

// ---------------------------------------------------------------------------
// Relay, limit-check and current-input parameters. The relay number is tested
// last, so it is read only when the rest of a relay condition holds.

// A relay is accessible at all.
inline constexpr Cond relayPresent[] = {Ne(item::manu_relay_number, 0)};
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
inline constexpr Cond relayPid[] = {All(2), Eq(item::manu_relay_function, 3),
                                    Ne(item::manu_relay_number, 0)};
// PID controller with pulse-length output; repeats the PID mode's own
// condition around its test.
inline constexpr Cond relayPidPulseLength[] = {All(3), Eq(item::manu_relay_function, 3),
                                               Eq(item::manu_relay_PID_mode, 0),
                                               Ne(item::manu_relay_number, 0)};
// PID controller with pulse-frequency output.
inline constexpr Cond relayPidPulseFrequency[] = {All(3), Eq(item::manu_relay_function, 3),
                                                  Eq(item::manu_relay_PID_mode, 1),
                                                  Ne(item::manu_relay_number, 0)};
// Timer.
inline constexpr Cond relayTimer[] = {All(2), Eq(item::manu_relay_function, 4),
                                      Ne(item::manu_relay_number, 0)};
// Cleaning on the third relay (selection 2), with the cleaning function on.
inline constexpr Cond relayCleaning[] = {All(4), Eq(item::manu_relay_select_relay, 2),
                                                 Eq(item::manu_relay_function, 5),
                                                 Eq(item::manu_cleaning_function_enabled, 1),
                                                 Ne(item::manu_relay_number, 0)};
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
// Every monitoring setting that includes "CC".
inline constexpr Cond monitoringCc[] = {Any(4), Eq(item::manu_check_monitoring_enabled, 3),
                                                Eq(item::manu_check_monitoring_enabled, 4),
                                                Eq(item::manu_check_monitoring_enabled, 5),
                                                Eq(item::manu_check_monitoring_enabled, 6)};
// The current input is on.
inline constexpr Cond currentInput[] = {Eq(item::manu_current_input_enabled, 1)};
// The current input stops the control from an external input.
inline constexpr Cond currentControlStop[] = {All(2), Eq(item::manu_current_input_enabled, 1),
                                                      Eq(item::manu_current_control_stop, 1)};
// The current input influences the PID controller linearly.
inline constexpr Cond currentPidInfluence[] = {All(2), Eq(item::manu_current_input_enabled, 1),
                                                       Eq(item::manu_current_PID_influence, 1)};

inline constexpr ValidityRow relayRows[] = {
    {.id = item::manu_relay_select_relay,             .valid = when(relayPresent)},
    {.id = item::manu_relay_function,                 .valid = when(relayPresent)},
    {.id = item::manu_relay_enabled,                  .valid = when(relayPresent)},
    {.id = item::manu_relay_pv_switch_on,             .valid = when(relayLimitValue)},
    {.id = item::manu_relay_pv_switch_off,            .valid = when(relayLimitValue)},
    {.id = item::manu_relay_pv_alarm_threshold,       .valid = when(relayLimitValue)},
    {.id = item::manu_relay_temp_switch_on,           .valid = when(relayLimitTemperature)},
    {.id = item::manu_relay_temp_switch_off,          .valid = when(relayLimitTemperature)},
    {.id = item::manu_relay_temp_alarm_threshold,     .valid = when(relayLimitTemperature)},
    {.id = item::manu_relay_switch_on_delay,          .valid = when(relayLimitEither)},
    {.id = item::manu_relay_switch_off_delay,         .valid = when(relayLimitEither)},
    {.id = item::manu_relay_limit_switch_state,       .valid = when(relayLimitEither)},
    {.id = item::manu_relay_PID_nominal_value,        .valid = when(relayPid)},
    {.id = item::manu_relay_PID_Kp,                   .valid = when(relayPid)},
    {.id = item::manu_relay_PID_Tn,                   .valid = when(relayPid)},
    {.id = item::manu_relay_PID_Tv,                   .valid = when(relayPid)},
    {.id = item::manu_relay_PID_charac,               .valid = when(relayPid)},
    {.id = item::manu_relay_PID_mode,                 .valid = when(relayPid)},
    {.id = item::manu_relay_PID_basic_load,           .valid = when(relayPid)},
    {.id = item::manu_relay_PID_pulse_period,         .valid = when(relayPidPulseLength)},
    {.id = item::manu_relay_PID_switch_on_min,        .valid = when(relayPidPulseLength)},
    {.id = item::manu_relay_PID_pulse_freq,           .valid = when(relayPidPulseFrequency)},
    {.id = item::manu_relay_timer_clean_time,         .valid = when(relayTimer)},
    {.id = item::manu_relay_timer_pause_time,         .valid = when(relayTimer)},
    {.id = item::manu_relay_timer_pause_time_min,     .valid = when(relayTimer)},
    {.id = item::manu_relay_clean_start_pulse,        .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_start_time,         .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_time,               .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_after_time,         .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_cycles,             .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_time_pause,         .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_time_pause_min,     .valid = when(relayCleaning)},
    {.id = item::manu_relay_clean_economy,            .valid = when(relayCleaning)},
    {.id = item::manu_check_threshold_low,            .valid = when(thresholdLow)},
    {.id = item::manu_check_threshold_high,           .valid = when(thresholdHigh)},
    {.id = item::manu_check_low_alarm_time_max,       .valid = when(monitoringCc)},
    {.id = item::manu_check_high_alarm_time_max,      .valid = when(monitoringCc)},
    {.id = item::manu_current_control_stop,           .valid = when(currentInput)},
    {.id = item::manu_current_PID_influence,          .valid = when(currentInput)},
    {.id = item::manu_current_switch_off_delay,       .valid = when(currentControlStop)},
    {.id = item::manu_current_switch_on_delay,        .valid = when(currentControlStop)},
    {.id = item::manu_current_switch_off_value,       .valid = when(currentControlStop)},
    {.id = item::manu_current_switch_off_direction,   .valid = when(currentControlStop)},
    {.id = item::manu_current_k_influence,            .valid = when(currentPidInfluence)},
};

// ---------------------------------------------------------------------------
// The two constant rows, and the variables valid at all times.

inline constexpr ValidityRow constantRows[] = {
    {.id = item::dummy,                               .valid = never},
    {.id = item::VEK_FDTLogingLocation,               .valid = constantTrue},
};

inline constexpr ValidityRow unconditionalRows[] = {
    {.id = item::VEK_phys_device_man_id,              .valid = always},
    {.id = item::VEK_device_man_id,                   .valid = always},
    {.id = item::VEK_phys_device_id,                  .valid = always},
    {.id = item::VEK_DD_device_id,                    .valid = always},
    {.id = item::VEK_phys_software_rev,               .valid = always},
    {.id = item::VEK_software_rev,                    .valid = always},
    {.id = item::VEK_dummy_8bit,                      .valid = always},
    {.id = item::VEK_dummy_16bit,                     .valid = always},
    {.id = item::VEK_dummy_32bit,                     .valid = always},
    {.id = item::VEK_phys_profile_rev,                .valid = always},
    {.id = item::VEK_profile_rev,                     .valid = always},
    {.id = item::VEK_ident_number,                    .valid = always},
    {.id = item::CommError_0000_009F,                 .valid = always},
    {.id = item::CommError_00A0_00A0,                 .valid = always},
    {.id = item::CommError_00A1_00A1,                 .valid = always},
    {.id = item::CommError_00A2_00A2,                 .valid = always},
    {.id = item::CommError_00A3_00A7,                 .valid = always},
    {.id = item::CommError_00A8_00A8,                 .valid = always},
    {.id = item::CommError_00A9_00A9,                 .valid = always},
    {.id = item::CommError_00AA_00AF,                 .valid = always},
    {.id = item::CommError_00B0_00B0,                 .valid = always},
    {.id = item::CommError_00B1_00B1,                 .valid = always},
    {.id = item::CommError_00B2_00B2,                 .valid = always},
    {.id = item::CommError_00B3_00B3,                 .valid = always},
    {.id = item::CommError_00B4_00B4,                 .valid = always},
    {.id = item::CommError_00B5_00B5,                 .valid = always},
    {.id = item::CommError_00B6_00B6,                 .valid = always},
    {.id = item::CommError_00B7_00B7,                 .valid = always},
    {.id = item::CommError_00B8_00B8,                 .valid = always},
    {.id = item::CommError_00B9_00B9,                 .valid = always},
    {.id = item::CommError_00BA_00BF,                 .valid = always},
    {.id = item::CommError_00C0_00C0,                 .valid = always},
    {.id = item::CommError_00C1_00C1,                 .valid = always},
    {.id = item::CommError_00C2_00C2,                 .valid = always},
    {.id = item::CommError_00C3_00C3,                 .valid = always},
    {.id = item::CommError_00C4_00C7,                 .valid = always},
    {.id = item::CommError_00C8_00CF,                 .valid = always},
    {.id = item::CommError_00D0_00FF,                 .valid = always},
    {.id = item::CommError_ShowIgnoredErrors,         .valid = always},
    {.id = item::CommError_Delay_Read,                .valid = always},
    {.id = item::CommError_Delay_Write,               .valid = always},
    {.id = item::phys_software_rev_numeric,           .valid = always},
    {.id = item::phys_software_rev_000,               .valid = always},
    {.id = item::phys_software_rev_001,               .valid = always},
    {.id = item::phys_software_rev_002,               .valid = always},
    {.id = item::phys_software_rev_003,               .valid = always},
    {.id = item::phys_software_rev_004,               .valid = always},
    {.id = item::phys_software_rev_005,               .valid = always},
    {.id = item::phys_software_rev_006,               .valid = always},
    {.id = item::phys_software_rev_rest,              .valid = always},
    {.id = item::phys_blk_reserve,                    .valid = always},
    {.id = item::phys_blk_object,                     .valid = always},
    {.id = item::phys_blk_parent_class,               .valid = always},
    {.id = item::phys_blk_class,                      .valid = always},
    {.id = item::phys_blk_dd_reference,               .valid = always},
    {.id = item::phys_blk_dd_rev,                     .valid = always},
    {.id = item::phys_blk_profile,                    .valid = always},
    {.id = item::phys_blk_profile_rev,                .valid = always},
    {.id = item::phys_blk_execution_time,             .valid = always},
    {.id = item::phys_blk_highest_rel_offset,         .valid = always},
    {.id = item::phys_blk_index_view_1,               .valid = always},
    {.id = item::phys_blk_num_view_lists,             .valid = always},
    {.id = item::phys_st_rev,                         .valid = always},
    {.id = item::phys_tag_desc,                       .valid = always},
    {.id = item::phys_strategy,                       .valid = always},
    {.id = item::phys_alert_key,                      .valid = always},
    {.id = item::phys_target_mode,                    .valid = always},
    {.id = item::phys_actual_mode,                    .valid = always},
    {.id = item::phys_permitted_mode,                 .valid = always},
    {.id = item::phys_normal_mode,                    .valid = always},
    {.id = item::phys_current_state_alarm_sum,        .valid = always},
    {.id = item::phys_unacknowledged_state_alarm_sum, .valid = always},
    {.id = item::phys_unreported_state_alarm_sum,     .valid = always},
    {.id = item::phys_disabled_state_alarm_sum,       .valid = always},
    {.id = item::phys_software_rev,                   .valid = always},
    {.id = item::phys_hardware_rev,                   .valid = always},
    {.id = item::phys_manufacturer_id,                .valid = always},
    {.id = item::phys_device_id,                      .valid = always},
    {.id = item::phys_serial_num,                     .valid = always},
    {.id = item::phys_diagnosis,                      .valid = always},
    {.id = item::phys_diagnosis_mask,                 .valid = always},
    {.id = item::phys_diagnosis_extension,            .valid = always},
    {.id = item::phys_diagnosis_extension_mask,       .valid = always},
    {.id = item::phys_device_certification,           .valid = always},
    {.id = item::phys_security_locking,               .valid = always},
    {.id = item::phys_factory_reset,                  .valid = always},
    {.id = item::phys_descriptor,                     .valid = always},
    {.id = item::phys_message,                        .valid = always},
    {.id = item::phys_install_date,                   .valid = always},
    {.id = item::phys_actual_error_code,              .valid = always},
    {.id = item::phys_device_bus_address,             .valid = always},
    {.id = item::phys_bus_address,                    .valid = always},
    {.id = item::phys_device_software_number,         .valid = always},
    {.id = item::phys_pa_set_unit_to_bus,             .valid = always},
    {.id = item::manu_meas_value_main,                .valid = always},
    {.id = item::manu_mode,                           .valid = always},
    {.id = item::manu_unit_display_concentration,     .valid = always},
    {.id = item::manu_format_display,                 .valid = always},
    {.id = item::manu_damping_measure_value,          .valid = always},
    {.id = item::manu_analog_value,                   .valid = always},
    {.id = item::manu_measurement_temperature,        .valid = always},
    {.id = item::manu_cell_constant,                  .valid = always},
    {.id = item::manu_factor_installation,            .valid = always},
    {.id = item::manu_temperature_process_entry_ref,  .valid = always},
    {.id = item::manu_temperature_offset_ref,         .valid = always},
    {.id = item::manu_alarm_contact_type,             .valid = always},
    {.id = item::manu_alarm_delay_unit,               .valid = always},
    {.id = item::manu_alarm_delay,                    .valid = always},
    {.id = item::manu_alarm_error_code_select,        .valid = always},
    {.id = item::manu_alarm_error_state,              .valid = always},
    {.id = item::manu_alarm_contact_enabled,          .valid = always},
    {.id = item::manu_alarm_enable_code,              .valid = always},
    {.id = item::manu_hold_configuration,             .valid = always},
    {.id = item::manu_hold_time,                      .valid = always},
    {.id = item::manu_s_version_enabled,              .valid = always},
    {.id = item::manu_cleaning_function_enabled,      .valid = always},
    {.id = item::manu_reset_device,                   .valid = always},
    {.id = item::manu_reset_device_ref,               .valid = always},
    {.id = item::manu_SW_version,                     .valid = always},
    {.id = item::manu_relay_number,                   .valid = always},
    {.id = item::last_manu_mode,                      .valid = always},
    {.id = item::pv_lower_limit,                      .valid = always},
    {.id = item::pv_upper_limit,                      .valid = always},
    {.id = item::temp_lower_limit,                    .valid = always},
    {.id = item::temp_upper_limit,                    .valid = always},
    {.id = item::var_QZ_Device_Matrix_v3_ref,         .valid = always},
    {.id = item::var_QZ_Device_Matrix_v4_ref,         .valid = always},
    {.id = item::var_QZ_Device_Matrix_v5_ref,         .valid = always},
    {.id = item::var_QZ_Device_Matrix_v6_ref,         .valid = always},
    {.id = item::var_alarm_error_ref,                 .valid = always},
    {.id = item::manu_transmitter_type,               .valid = always},
    {.id = item::manu_check_threshold_enabled,        .valid = always},
    {.id = item::manu_check_error_delay,              .valid = always},
    {.id = item::manu_check_monitoring_enabled,       .valid = always},
    {.id = item::manu_check_limit_value,              .valid = always},
    {.id = item::manu_current_input_enabled,          .valid = always},
    {.id = item::manu_serial_num,                     .valid = always},
    {.id = item::manu_pressure_state,                 .valid = always},
    {.id = item::last_manu_unit_display,              .valid = always},
    {.id = item::manu_mode_local,                     .valid = always},
    {.id = item::manu_mode_diagnostic,                .valid = always},
    {.id = item::manu_alarm_enable_code_BACKUP,       .valid = always},
    {.id = item::manu_alarm_enable_code_DIAGNOSTIC,   .valid = always},
    {.id = item::VEKGSD_SIFlag,                       .valid = always},
    {.id = item::VEKGSD_SlaveType,                    .valid = always},
    {.id = item::VEKGSD_OctetReserved,                .valid = always},
    {.id = item::VEKGSD_AddTab,                       .valid = always},
    {.id = item::VEKGSD_SlaveUserData,                .valid = always},
    {.id = item::VEKGSD_ParamFlags,                   .valid = always},
    {.id = item::VEKGSD_WatchDogZeit,                 .valid = always},
    {.id = item::VEKGSD_minTsdr,                      .valid = always},
    {.id = item::VEKGSD_groupIdent,                   .valid = always},
    {.id = item::VEKGSD_userPrm,                      .valid = always},
    {.id = item::VEKGSD_identNumber,                  .valid = always},
    {.id = item::VEKGSD_Modular_Station,              .valid = always},
    {.id = item::VEKGSD_MaxModule,                    .valid = always},
    {.id = item::VEKGSD_ChannelSetup01,               .valid = always},
    {.id = item::VEKGSD_ChannelProtectionSlot01,      .valid = always},
    {.id = item::VEKGSD_ChannelSetup02,               .valid = always},
    {.id = item::VEKGSD_ChannelProtectionSlot02,      .valid = always},
};

// Every table of rows, for the index in validity.cpp.
inline constexpr std::span<const ValidityRow> validityTables[] = {
    measurementRows, relayRows, constantRows, unconditionalRows,
};

}  // namespace validity
