// The two menus that name the parameter set for a transfer between host and
// device as a whole. Their entries follow the device's configuration: most
// stand in blocks whose conditions read other variables at the moment of the
// request, each leaf afresh. They carry the device's only action lists.
//
// Kept as the device has them: download_variables is labelled "Upload" and
// upload_variables "Download"; the guards of the limit-check entries test
// the lock variable manu_alarm_enable_code; and the pre-write list of
// upload_variables begins with the lock-restoring method, the same as its
// post-write list.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

using namespace item;

namespace transfer {
inline constexpr Cond temperatureNotMeasured[] = {Ne(manu_measurement_temperature, 1)};
inline constexpr Cond temperatureMeasured[] = {Eq(manu_measurement_temperature, 1)};
inline constexpr Cond mode0[] = {Eq(manu_mode, 0)};
inline constexpr Cond mode1[] = {Eq(manu_mode, 1)};
inline constexpr Cond compensation[] = {Eq(manu_temperature_compensation, 1)};
inline constexpr Cond sVersion[] = {Eq(manu_s_version_enabled, 1)};
// Cleaning on, and an error code that triggers the cleaning.
inline constexpr Cond cleaningTrigger[] = {
    All(2), Eq(manu_cleaning_function_enabled, 1),
            Any(15), Eq(manu_alarm_error_code_select, 57), Eq(manu_alarm_error_code_select, 59),
                     Eq(manu_alarm_error_code_select, 61), Eq(manu_alarm_error_code_select, 63),
                     Eq(manu_alarm_error_code_select, 64), Eq(manu_alarm_error_code_select, 65),
                     Eq(manu_alarm_error_code_select, 66), Eq(manu_alarm_error_code_select, 67),
                     Eq(manu_alarm_error_code_select, 68), Eq(manu_alarm_error_code_select, 69),
                     Eq(manu_alarm_error_code_select, 70), Eq(manu_alarm_error_code_select, 152),
                     Eq(manu_alarm_error_code_select, 155), Eq(manu_alarm_error_code_select, 156),
                     Eq(manu_alarm_error_code_select, 157)};
inline constexpr Cond lockCodeSet[] = {Ne(manu_alarm_enable_code, 0)};
inline constexpr Cond lowThreshold[] = {All(2), Ne(manu_alarm_enable_code, 2), Ne(manu_alarm_enable_code, 5)};
inline constexpr Cond highThreshold[] = {All(2), Ne(manu_alarm_enable_code, 1), Ne(manu_alarm_enable_code, 4)};
inline constexpr Cond alarmTimes[] = {Gt(manu_check_monitoring_enabled, 2)};
inline constexpr Cond currentInput[] = {Eq(manu_current_input_enabled, 1)};
inline constexpr Cond controlStop[] = {Eq(manu_current_control_stop, 1)};
inline constexpr Cond pidInfluence[] = {Eq(manu_current_PID_influence, 1)};
inline constexpr Cond relays[] = {Ne(manu_relay_number, 0)};
inline constexpr Cond pulseLength[] = {Eq(manu_relay_PID_mode, 0)};
}  // namespace transfer

inline constexpr MenuNode download_variables_entries[] = {
    Entry(phys_blk_profile_rev), Entry(phys_st_rev), Entry(phys_tag_desc), Entry(phys_software_rev),
    Entry(phys_hardware_rev), Entry(phys_manufacturer_id), Entry(phys_device_id), Entry(phys_serial_num),
    Entry(phys_device_certification), Entry(phys_descriptor), Entry(phys_message), Entry(phys_install_date),
    Entry(phys_actual_error_code), Entry(phys_device_bus_address), Entry(phys_device_software_number),
    Entry(manu_temperature_offset), Entry(manu_meas_value_main),
    If(transfer::temperatureNotMeasured), Entry(manu_meas_value_temperature), End,
    Entry(manu_unit_display_concentration), Entry(manu_format_display),
    If(transfer::mode0),
        Entry(manu_unit_display_conductivity),
        If(transfer::compensation), Entry(manu_alpha_value), Entry(manu_meas_value_temp_ref), End,
    End,
    Entry(manu_damping_measure_value), Entry(manu_analog_value),
    If(transfer::temperatureMeasured), Entry(manu_meas_value_temp_process), End,
    Entry(manu_cell_constant), Entry(manu_factor_installation),
    If(transfer::sVersion),
        Entry(manu_conc_tab_material), Entry(manu_conc_tab_edit), Entry(manu_conc_tab_option),
        Entry(manu_conc_tab_point_number), Entry(manu_conc_tab_point_select), Entry(manu_conc_tab_conduct_org),
        Entry(manu_conc_tab_concentration), Entry(manu_conc_tab_temperature), Entry(manu_conc_tab_status),
        Entry(manu_alpha_tab_option), Entry(manu_alpha_tab_point_number), Entry(manu_alpha_tab_point_select),
        Entry(manu_alpha_tab_temperature), Entry(manu_alpha_tab_temp_coeff), Entry(manu_alpha_tab_status),
    End,
    Entry(manu_check_threshold_enabled), Entry(manu_alarm_contact_type), Entry(manu_alarm_delay_unit),
    Entry(manu_alarm_delay), Entry(manu_alarm_error_state), Entry(manu_alarm_contact_enabled),
    If(transfer::cleaningTrigger), Entry(manu_alarm_cleaning_trigger), End,
    Entry(manu_alarm_enable_code),
    If(transfer::lockCodeSet),
        Entry(manu_check_error_delay),
        If(transfer::lowThreshold), Entry(manu_check_threshold_low), End,
        If(transfer::highThreshold), Entry(manu_check_threshold_high), End,
        Entry(manu_check_monitoring_enabled),
        If(transfer::alarmTimes), Entry(manu_check_low_alarm_time_max), Entry(manu_check_high_alarm_time_max), End,
    End,
    Entry(manu_check_limit_value),
    If(transfer::currentInput),
        If(transfer::controlStop),
            Entry(manu_current_switch_off_delay), Entry(manu_current_switch_on_delay),
            Entry(manu_current_switch_off_value), Entry(manu_current_switch_off_direction),
        End,
        If(transfer::pidInfluence), Entry(manu_current_k_influence), End,
    End,
    Entry(manu_cleaning_function_enabled), Entry(manu_serial_num), Entry(manu_hold_configuration),
    Entry(manu_hold_time), Entry(manu_s_version_enabled), Entry(manu_SW_version),
    If(transfer::relays),
        Entry(manu_relay_select_relay), Entry(manu_relay_enabled),
        Select(manu_relay_function),
            Case(1), Entry(manu_relay_pv_switch_on), Entry(manu_relay_pv_switch_off), Entry(manu_relay_switch_on_delay),
                     Entry(manu_relay_switch_off_delay), Entry(manu_relay_pv_alarm_threshold),
                     Entry(manu_relay_limit_switch_state),
            Case(2), Entry(manu_relay_temp_switch_on), Entry(manu_relay_temp_switch_off),
                     Entry(manu_relay_switch_on_delay), Entry(manu_relay_switch_off_delay),
                     Entry(manu_relay_temp_alarm_threshold), Entry(manu_relay_limit_switch_state),
            Case(3), Entry(manu_relay_PID_nominal_value), Entry(manu_relay_PID_Kp), Entry(manu_relay_PID_Tn),
                     Entry(manu_relay_PID_Tv), Entry(manu_relay_PID_charac),
                     If(transfer::pulseLength),
                         Entry(manu_relay_PID_pulse_period), Entry(manu_relay_PID_switch_on_min),
                     Else,
                         Entry(manu_relay_PID_pulse_freq),
                     End,
                     Entry(manu_relay_PID_basic_load),
            Case(4), Entry(manu_relay_timer_clean_time), Entry(manu_relay_timer_pause_time),
                     Entry(manu_relay_timer_pause_time_min),
            Case(5), Entry(manu_relay_clean_start_pulse), Entry(manu_relay_clean_start_time),
                     Entry(manu_relay_clean_time), Entry(manu_relay_clean_after_time), Entry(manu_relay_clean_cycles),
                     Entry(manu_relay_clean_time_pause), Entry(manu_relay_clean_time_pause_min),
                     Entry(manu_relay_clean_economy),
        End,
    End};

inline constexpr MenuNode upload_variables_entries[] = {
    Entry(manu_mode_local), Entry(phys_tag_desc), Entry(phys_descriptor), Entry(phys_message), Entry(phys_install_date),
    Entry(manu_mode), Entry(manu_damping_measure_value), Entry(manu_measurement_temperature), Entry(manu_cell_constant),
    Entry(manu_alarm_contact_type), Entry(manu_alarm_delay_unit), Entry(manu_alarm_delay),
    Entry(manu_hold_configuration), Entry(manu_hold_time),
    If(transfer::mode1), Entry(manu_unit_display_concentration), Entry(manu_format_display), End,
    If(transfer::mode0),
        Entry(manu_unit_display_conductivity), Entry(manu_temperature_compensation),
        If(transfer::compensation), Entry(manu_alpha_value), End,
        Entry(manu_meas_value_temp_ref),
    End,
    If(transfer::temperatureMeasured), Entry(manu_meas_value_temp_process), End,
    Entry(manu_alarm_enable_code),
    If(transfer::lockCodeSet),
        Entry(manu_check_threshold_enabled), Entry(manu_check_error_delay),
        If(transfer::lowThreshold), Entry(manu_check_threshold_low), End,
        If(transfer::highThreshold), Entry(manu_check_threshold_high), End,
        Entry(manu_check_monitoring_enabled),
        If(transfer::alarmTimes), Entry(manu_check_low_alarm_time_max), Entry(manu_check_high_alarm_time_max), End,
    End,
    Entry(manu_check_limit_value),
    If(transfer::currentInput),
        Entry(manu_current_control_stop),
        If(transfer::controlStop),
            Entry(manu_current_switch_off_delay), Entry(manu_current_switch_on_delay),
            Entry(manu_current_switch_off_value), Entry(manu_current_switch_off_direction),
        End,
        Entry(manu_current_PID_influence),
        If(transfer::pidInfluence), Entry(manu_current_k_influence), End,
    End};

inline constexpr std::int32_t download_variables_preRead[] = {
    pre_read_download_variables, pre_read_dependencies_level_1, pre_read_dependencies_level_2};
inline constexpr std::int32_t upload_variables_preWrite[] = {
    post_write_upload_variables_lock, pre_write_dependencies, method_WriteToDevice_PRE_WRITE};
inline constexpr std::int32_t upload_variables_postWrite[] = {post_write_upload_variables_lock};

inline constexpr MenuRow transferMenus[] = {
    {.id = item::download_variables, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Menú Cargar"_l1, .entries = download_variables_entries, .preReadActions = download_variables_preRead},
    {.id = item::upload_variables, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"&Download Menu  |de|&Downloadmenü  |fr|Menu &Download  |it|Menu Scar&ica  |es|&Menú Descargar"_l1, .entries = upload_variables_entries, .preWriteActions = upload_variables_preWrite, .postWriteActions = upload_variables_postWrite},
};

}  // namespace menus
