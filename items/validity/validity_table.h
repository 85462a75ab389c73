// The validity of every variable in the device's current state.
//
// One row per variable names what its validity depends on: nothing (always
// valid), the constant true or false, a condition over other variables'
// current values, or a choice among cases that reads its variable once.
// Conditions are the device's, named once in items/kit/device_conditions.h.
// Menus and methods are always valid and have no rows.
//
// validity.cpp checks at compile time that every variable of the catalogue
// has exactly one row and that every condition is well formed.
#pragma once

#include <cstdint>
#include <span>

#include "items/kit/device_conditions.h"

namespace validity {

// evaluateRow in validity.cpp maps each rule to a result, and rowSound checks at compile time that
// a row fills only the field its rule uses.
enum class Rule : std::uint8_t {
    // Always and ConstantTrue give the same result; in the tables, constantTrue is used only in
    // constantRows and always only in unconditionalRows.
    Always,        // no condition: valid without reading anything
    ConstantTrue,  // the constant true: valid without reading anything
    // Used by item::dummy, which is therefore never valid and reads nothing.
    Never,         // the constant false
    // The condition is evaluated on each request from the values read then; rowSound requires it
    // to be well formed and every leaf to name a variable.
    When,          // valid while `condition` holds
    // Valid when choose returns a position of zero or more; rowSound requires the chosen item to
    // be a variable and the cases to be non-empty, so an empty case list fails the build and not
    // the request.
    OneOf,         // valid while `choice.variable` equals one of the cases
};

// A choice among cases on one variable, read once; every case makes the
// item valid, no match makes it not valid.
struct Choice {
    // Only OneOf reads this; every other rule needs cases empty, and this field is not checked for
    // them.
    std::int32_t variable = 0;
    // A span that refers to a case array and owns nothing, so the array must outlive the tables,
    // as device::cleaningTriggerCodes does; its order decides which case matches first, but for
    // validity only a match or no match counts.
    std::span<const std::int32_t> cases;
};

// Only the field that rule names is used; the others must stay empty, or rowSound rejects the row
// and its variable counts as having no fitting row.
struct Validity {
    // The default is Always, so a Validity built with no arguments is valid and reads nothing.
    Rule rule = Rule::Always;
    // Iterated node by node: readsVariables checks each leaf and evaluate reads the leaves'
    // variables when the rule is When.
    Condition condition;
    Choice choice;
};

// These constants and the two makers below leave unused fields empty, so any row built through
// them passes rowSound's emptiness checks by construction.
inline constexpr Validity always{Rule::Always, {}, {}};
inline constexpr Validity constantTrue{Rule::ConstantTrue, {}, {}};
inline constexpr Validity never{Rule::Never, {}, {}};
// The condition is kept as given and is not evaluated here; it is evaluated only when a request
// asks for the row's variable.
constexpr Validity when(Condition condition) { return {Rule::When, condition, {}}; }
// For example, manu_alarm_cleaning_trigger below is valid while manu_alarm_error_code_select holds
// one of device::cleaningTriggerCodes; that value is read once per request.
constexpr Validity oneOf(std::int32_t variable, std::span<const std::int32_t> cases) {
    return {Rule::OneOf, {}, {variable, cases}};
}

// buildIndex stores each row by its id across all four tables; any id that is not a variable,
// appears twice or has an unsound rule is reported through RowFault and stops the build.
struct ValidityRow {
    // Used as the position in the index's array, so it lies below itemTableSize for any item that
    // can be a variable.
    std::int32_t id;  // the variable
    // Read on each request for this variable only; isValid returns true for menus and methods
    // before any row is consulted.
    Validity valid;
};

// ---------------------------------------------------------------------------
// Measurement, table and alarm parameters.

inline constexpr ValidityRow measurementRows[] = {
    {.id = item::manu_meas_value_temperature,         .valid = when(device::temperatureSensorFitted)},
    {.id = item::manu_unit_display_conductivity,      .valid = when(device::inductiveMode)},
    {.id = item::manu_temperature_compensation,       .valid = when(device::notConcentrationMode)},
    {.id = item::manu_alpha_value,                    .valid = when(device::linearCompensationInUse)},
    {.id = item::manu_meas_value_temp_process,        .valid = when(device::temperatureFixedValue)},
    {.id = item::manu_temperature_process_entry,      .valid = when(device::temperatureSensorFitted)},
    {.id = item::manu_temperature_offset,             .valid = when(device::temperatureSensorFitted)},
    {.id = item::manu_conc_tab_material,              .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_edit,                  .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_option,                .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_point_number,          .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_point_select,          .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_conduct_org,           .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_concentration,         .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_temperature,           .valid = when(device::sVersionEnabled)},
    {.id = item::manu_conc_tab_status,                .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_option,               .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_point_number,         .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_point_select,         .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_temperature,          .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_temp_coeff,           .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alpha_tab_status,               .valid = when(device::sVersionEnabled)},
    {.id = item::manu_pcs_alarm,                      .valid = when(device::sVersionEnabled)},
    {.id = item::manu_alarm_cleaning_trigger,         .valid = oneOf(item::manu_alarm_error_code_select, device::cleaningTriggerCodes)},
    // The device's own condition compares manu_mode with itself and is never
    // true; both transfer menus offer the reference temperature together
    // with manu_alpha_value, so it is valid when that one is.
    {.id = item::manu_meas_value_temp_ref,            .valid = when(device::linearCompensationInUse)},
};

// ---------------------------------------------------------------------------
// Relay, limit-check and current-input parameters.

inline constexpr ValidityRow relayRows[] = {
    {.id = item::manu_relay_select_relay,             .valid = when(device::relayFitted)},
    {.id = item::manu_relay_function,                 .valid = when(device::relayFitted)},
    {.id = item::manu_relay_enabled,                  .valid = when(device::relayFitted)},
    {.id = item::manu_relay_pv_switch_on,             .valid = when(device::relayLimitValue)},
    {.id = item::manu_relay_pv_switch_off,            .valid = when(device::relayLimitValue)},
    {.id = item::manu_relay_pv_alarm_threshold,       .valid = when(device::relayLimitValue)},
    {.id = item::manu_relay_temp_switch_on,           .valid = when(device::relayLimitTemperature)},
    {.id = item::manu_relay_temp_switch_off,          .valid = when(device::relayLimitTemperature)},
    {.id = item::manu_relay_temp_alarm_threshold,     .valid = when(device::relayLimitTemperature)},
    {.id = item::manu_relay_switch_on_delay,          .valid = when(device::relayLimitEither)},
    {.id = item::manu_relay_switch_off_delay,         .valid = when(device::relayLimitEither)},
    {.id = item::manu_relay_limit_switch_state,       .valid = when(device::relayLimitEither)},
    {.id = item::manu_relay_PID_nominal_value,        .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_Kp,                   .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_Tn,                   .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_Tv,                   .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_charac,               .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_mode,                 .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_basic_load,           .valid = when(device::relayPid)},
    {.id = item::manu_relay_PID_pulse_period,         .valid = when(device::relayPidPulseLength)},
    {.id = item::manu_relay_PID_switch_on_min,        .valid = when(device::relayPidPulseLength)},
    {.id = item::manu_relay_PID_pulse_freq,           .valid = when(device::relayPidPulseFrequency)},
    {.id = item::manu_relay_timer_clean_time,         .valid = when(device::relayTimer)},
    {.id = item::manu_relay_timer_pause_time,         .valid = when(device::relayTimer)},
    {.id = item::manu_relay_timer_pause_time_min,     .valid = when(device::relayTimer)},
    {.id = item::manu_relay_clean_start_pulse,        .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_start_time,         .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_time,               .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_after_time,         .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_cycles,             .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_time_pause,         .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_time_pause_min,     .valid = when(device::relayCleaning)},
    {.id = item::manu_relay_clean_economy,            .valid = when(device::relayCleaning)},
    {.id = item::manu_check_threshold_low,            .valid = when(device::thresholdLow)},
    {.id = item::manu_check_threshold_high,           .valid = when(device::thresholdHigh)},
    {.id = item::manu_check_low_alarm_time_max,       .valid = when(device::monitoringCc)},
    {.id = item::manu_check_high_alarm_time_max,      .valid = when(device::monitoringCc)},
    {.id = item::manu_current_control_stop,           .valid = when(device::currentInputOn)},
    {.id = item::manu_current_PID_influence,          .valid = when(device::currentInputOn)},
    {.id = item::manu_current_switch_off_delay,       .valid = when(device::currentControlStop)},
    {.id = item::manu_current_switch_on_delay,        .valid = when(device::currentControlStop)},
    {.id = item::manu_current_switch_off_value,       .valid = when(device::currentControlStop)},
    {.id = item::manu_current_switch_off_direction,   .valid = when(device::currentControlStop)},
    {.id = item::manu_current_k_influence,            .valid = when(device::currentPidInfluence)},
};

// ---------------------------------------------------------------------------
// The two constant rows, and the variables valid at all times.

inline constexpr ValidityRow constantRows[] = {
    {.id = item::dummy,                               .valid = never},
    {.id = item::VEK_FDTLogingLocation,               .valid = constantTrue},
};

// isValid returns true for each of these without reading any value. Some of them, such as
// manu_mode and manu_alarm_error_code_select, are the variables that choices elsewhere read, and
// they are themselves valid at all times. Moving a variable from here into another table keeps the
// build sound only if it then appears in exactly one table, since the index is filled by
// identifier and the order of the tables does not matter.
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
