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

#include "items/kit/device_conditions.h"
#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

// Every entry here is an Entry and none is ReadOnly, so the limit switch state that the relay
// dialog only shows is an ordinary entry here. Each If and each Select is closed by its own End;
// the last two close the Select and If(device::relayFitted). Inside Case(3) an If/Else picks the
// PID parameters. With manu_relay_function 3 and device::pidPulseLengthMode true, the case lists
// nominal value, Kp, Tn, Tv, charac, pulse period, switch-on minimum and basic load, eight
// entries. When false, pulse frequency takes the place of those two, seven entries, where the
// relay dialog lists all ten.
inline constexpr MenuNode download_variables_entries[] = {
    Entry(item::phys_blk_profile_rev), Entry(item::phys_st_rev), Entry(item::phys_tag_desc), Entry(item::phys_software_rev),
    Entry(item::phys_hardware_rev), Entry(item::phys_manufacturer_id), Entry(item::phys_device_id), Entry(item::phys_serial_num),
    Entry(item::phys_device_certification), Entry(item::phys_descriptor), Entry(item::phys_message), Entry(item::phys_install_date),
    Entry(item::phys_actual_error_code), Entry(item::phys_device_bus_address), Entry(item::phys_device_software_number),
    Entry(item::manu_temperature_offset), Entry(item::manu_meas_value_main),
    If(device::temperatureSensorFitted), Entry(item::manu_meas_value_temperature), End,
    Entry(item::manu_unit_display_concentration), Entry(item::manu_format_display),
    If(device::inductiveMode),
        Entry(item::manu_unit_display_conductivity),
        If(device::linearCompensation), Entry(item::manu_alpha_value), Entry(item::manu_meas_value_temp_ref), End,
    End,
    Entry(item::manu_damping_measure_value), Entry(item::manu_analog_value),
    If(device::temperatureFixedValue), Entry(item::manu_meas_value_temp_process), End,
    Entry(item::manu_cell_constant), Entry(item::manu_factor_installation),
    If(device::sVersionEnabled),
        Entry(item::manu_conc_tab_material), Entry(item::manu_conc_tab_edit), Entry(item::manu_conc_tab_option),
        Entry(item::manu_conc_tab_point_number), Entry(item::manu_conc_tab_point_select), Entry(item::manu_conc_tab_conduct_org),
        Entry(item::manu_conc_tab_concentration), Entry(item::manu_conc_tab_temperature), Entry(item::manu_conc_tab_status),
        Entry(item::manu_alpha_tab_option), Entry(item::manu_alpha_tab_point_number), Entry(item::manu_alpha_tab_point_select),
        Entry(item::manu_alpha_tab_temperature), Entry(item::manu_alpha_tab_temp_coeff), Entry(item::manu_alpha_tab_status),
    End,
    Entry(item::manu_check_threshold_enabled), Entry(item::manu_alarm_contact_type), Entry(item::manu_alarm_delay_unit),
    Entry(item::manu_alarm_delay), Entry(item::manu_alarm_error_state), Entry(item::manu_alarm_contact_enabled),
    If(device::cleaningTriggered), Entry(item::manu_alarm_cleaning_trigger), End,
    Entry(item::manu_alarm_enable_code),
    If(device::enableCodeNot0),
        Entry(item::manu_check_error_delay),
        If(device::enableCodeNeither2Nor5), Entry(item::manu_check_threshold_low), End,
        If(device::enableCodeNeither1Nor4), Entry(item::manu_check_threshold_high), End,
        Entry(item::manu_check_monitoring_enabled),
        If(device::monitoringAbove2), Entry(item::manu_check_low_alarm_time_max), Entry(item::manu_check_high_alarm_time_max), End,
    End,
    Entry(item::manu_check_limit_value),
    If(device::currentInputOn),
        If(device::controlStopChosen),
            Entry(item::manu_current_switch_off_delay), Entry(item::manu_current_switch_on_delay),
            Entry(item::manu_current_switch_off_value), Entry(item::manu_current_switch_off_direction),
        End,
        If(device::pidInfluenceChosen), Entry(item::manu_current_k_influence), End,
    End,
    Entry(item::manu_cleaning_function_enabled), Entry(item::manu_serial_num), Entry(item::manu_hold_configuration),
    Entry(item::manu_hold_time), Entry(item::manu_s_version_enabled), Entry(item::manu_SW_version),
    If(device::relayFitted),
        Entry(item::manu_relay_select_relay), Entry(item::manu_relay_enabled),
        Select(item::manu_relay_function),
            Case(1), Entry(item::manu_relay_pv_switch_on), Entry(item::manu_relay_pv_switch_off), Entry(item::manu_relay_switch_on_delay),
                     Entry(item::manu_relay_switch_off_delay), Entry(item::manu_relay_pv_alarm_threshold),
                     Entry(item::manu_relay_limit_switch_state),
            Case(2), Entry(item::manu_relay_temp_switch_on), Entry(item::manu_relay_temp_switch_off),
                     Entry(item::manu_relay_switch_on_delay), Entry(item::manu_relay_switch_off_delay),
                     Entry(item::manu_relay_temp_alarm_threshold), Entry(item::manu_relay_limit_switch_state),
            Case(3), Entry(item::manu_relay_PID_nominal_value), Entry(item::manu_relay_PID_Kp), Entry(item::manu_relay_PID_Tn),
                     Entry(item::manu_relay_PID_Tv), Entry(item::manu_relay_PID_charac),
                     If(device::pidPulseLengthMode),
                         Entry(item::manu_relay_PID_pulse_period), Entry(item::manu_relay_PID_switch_on_min),
                     Else,
                         Entry(item::manu_relay_PID_pulse_freq),
                     End,
                     Entry(item::manu_relay_PID_basic_load),
            Case(4), Entry(item::manu_relay_timer_clean_time), Entry(item::manu_relay_timer_pause_time),
                     Entry(item::manu_relay_timer_pause_time_min),
            Case(5), Entry(item::manu_relay_clean_start_pulse), Entry(item::manu_relay_clean_start_time),
                     Entry(item::manu_relay_clean_time), Entry(item::manu_relay_clean_after_time), Entry(item::manu_relay_clean_cycles),
                     Entry(item::manu_relay_clean_time_pause), Entry(item::manu_relay_clean_time_pause_min),
                     Entry(item::manu_relay_clean_economy),
        End,
    End};

// Of the physical block it lists only tag, descriptor, message and install date, and it has no
// relay block. Unlike download_variables, the display unit and format sit under
// device::concentrationMode. manu_meas_value_temp_ref stays inside the inductive block but outside
// device::linearCompensation. The switches manu_current_control_stop and
// manu_current_PID_influence stand just before the blocks guarded by device::controlStopChosen and
// device::pidInfluenceChosen. The final End closes If(device::currentInputOn), and the array ends
// there.
inline constexpr MenuNode upload_variables_entries[] = {
    Entry(item::manu_mode_local), Entry(item::phys_tag_desc), Entry(item::phys_descriptor), Entry(item::phys_message), Entry(item::phys_install_date),
    Entry(item::manu_mode), Entry(item::manu_damping_measure_value), Entry(item::manu_measurement_temperature), Entry(item::manu_cell_constant),
    Entry(item::manu_alarm_contact_type), Entry(item::manu_alarm_delay_unit), Entry(item::manu_alarm_delay),
    Entry(item::manu_hold_configuration), Entry(item::manu_hold_time),
    If(device::concentrationMode), Entry(item::manu_unit_display_concentration), Entry(item::manu_format_display), End,
    If(device::inductiveMode),
        Entry(item::manu_unit_display_conductivity), Entry(item::manu_temperature_compensation),
        If(device::linearCompensation), Entry(item::manu_alpha_value), End,
        Entry(item::manu_meas_value_temp_ref),
    End,
    If(device::temperatureFixedValue), Entry(item::manu_meas_value_temp_process), End,
    Entry(item::manu_alarm_enable_code),
    If(device::enableCodeNot0),
        Entry(item::manu_check_threshold_enabled), Entry(item::manu_check_error_delay),
        If(device::enableCodeNeither2Nor5), Entry(item::manu_check_threshold_low), End,
        If(device::enableCodeNeither1Nor4), Entry(item::manu_check_threshold_high), End,
        Entry(item::manu_check_monitoring_enabled),
        If(device::monitoringAbove2), Entry(item::manu_check_low_alarm_time_max), Entry(item::manu_check_high_alarm_time_max), End,
    End,
    Entry(item::manu_check_limit_value),
    If(device::currentInputOn),
        Entry(item::manu_current_control_stop),
        If(device::controlStopChosen),
            Entry(item::manu_current_switch_off_delay), Entry(item::manu_current_switch_on_delay),
            Entry(item::manu_current_switch_off_value), Entry(item::manu_current_switch_off_direction),
        End,
        Entry(item::manu_current_PID_influence),
        If(device::pidInfluenceChosen), Entry(item::manu_current_k_influence), End,
    End};

// The item identifiers that the download_variables row names as its pre-read actions, in this
// order: the menu's own pre-read first, then pre_read_dependencies_level_1 and
// pre_read_dependencies_level_2.
inline constexpr std::int32_t download_variables_preRead[] = {
    item::pre_read_download_variables, item::pre_read_dependencies_level_1, item::pre_read_dependencies_level_2};
// Three identifiers for the upload_variables row to name before a write: pre_write_dependencies
// stands in the middle and method_WriteToDevice_PRE_WRITE last.
inline constexpr std::int32_t upload_variables_preWrite[] = {
    item::post_write_upload_variables_lock, item::pre_write_dependencies, item::method_WriteToDevice_PRE_WRITE};
// An array rather than a single value, so a row can name any number of actions; this one names
// one, the same action that opens the pre-write list.
inline constexpr std::int32_t upload_variables_postWrite[] = {item::post_write_upload_variables_lock};

// Only download_variables sets preReadActions, and only upload_variables sets preWriteActions and
// postWriteActions; the designated initializers leave every member not named to MenuRow's
// defaults. Both rows are online-only, with accessAt AfterLabels. Each label holds the English
// text followed by segments tagged |de|, |fr|, |it| and |es|, one more language than the relay
// dialog's label.
inline constexpr MenuRow transferMenus[] = {
    {.id = item::download_variables, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Menú Cargar"_l1, .entries = download_variables_entries, .preReadActions = download_variables_preRead},
    {.id = item::upload_variables, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"&Download Menu  |de|&Downloadmenü  |fr|Menu &Download  |it|Menu Scar&ica  |es|&Menú Descargar"_l1, .entries = upload_variables_entries, .preWriteActions = upload_variables_preWrite, .postWriteActions = upload_variables_postWrite},
};

}  // namespace menus
