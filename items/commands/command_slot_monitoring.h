// Slot 1, indexes 187 to 206 (198 unused) and three second reads: the
// reference temperature, serial number, PID basic load, process monitoring
// and current input; index 170 read into the limit-switch state, and indexes
// 110 and 178 read again into the two diagnostic variables.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// The 39 rows are not in index order: the limit-switch read at 170 comes first, then 187 to 206,
// then the second reads of 110 and 178. Indexes 170, 188, 199, 110 and 178 have only a read row.
// Every other index pairs a read and a write of one variable. The last two rows give the same slot
// 1 index a second command with a different target variable: read_manu_mode_diagnostic and
// read_manu_mode, from the measurement table, both address 110. Each command keeps its own id and
// row, so removing one read leaves the other untouched. Like every row, they must satisfy rowFits.
inline constexpr CommandRow slotMonitoringRows[] = {
    {.id = item::read_manu_relay_limit_switch_state,      .operation = operationRead,  .addressing = slot1, .index = 170, .items = {item::manu_relay_limit_switch_state}},
    {.id = item::read_manu_meas_value_temp_ref,           .operation = operationRead,  .addressing = slot1, .index = 187, .items = {item::manu_meas_value_temp_ref}},
    {.id = item::write_manu_meas_value_temp_ref,          .operation = operationWrite, .addressing = slot1, .index = 187, .items = {item::manu_meas_value_temp_ref}},
    {.id = item::read_manu_serial_num,                    .operation = operationRead,  .addressing = slot1, .index = 188, .items = {item::manu_serial_num}},
    {.id = item::read_manu_relay_PID_basic_load,          .operation = operationRead,  .addressing = slot1, .index = 189, .items = {item::manu_relay_PID_basic_load}},
    {.id = item::write_manu_relay_PID_basic_load,         .operation = operationWrite, .addressing = slot1, .index = 189, .items = {item::manu_relay_PID_basic_load}},
    {.id = item::read_manu_check_threshold_enabled,       .operation = operationRead,  .addressing = slot1, .index = 190, .items = {item::manu_check_threshold_enabled}},
    {.id = item::write_manu_check_threshold_enabled,      .operation = operationWrite, .addressing = slot1, .index = 190, .items = {item::manu_check_threshold_enabled}},
    {.id = item::read_manu_check_error_delay,             .operation = operationRead,  .addressing = slot1, .index = 191, .items = {item::manu_check_error_delay}},
    {.id = item::write_manu_check_error_delay,            .operation = operationWrite, .addressing = slot1, .index = 191, .items = {item::manu_check_error_delay}},
    {.id = item::read_manu_check_threshold_low,           .operation = operationRead,  .addressing = slot1, .index = 192, .items = {item::manu_check_threshold_low}},
    {.id = item::write_manu_check_threshold_low,          .operation = operationWrite, .addressing = slot1, .index = 192, .items = {item::manu_check_threshold_low}},
    {.id = item::read_manu_check_threshold_high,          .operation = operationRead,  .addressing = slot1, .index = 193, .items = {item::manu_check_threshold_high}},
    {.id = item::write_manu_check_threshold_high,         .operation = operationWrite, .addressing = slot1, .index = 193, .items = {item::manu_check_threshold_high}},
    {.id = item::read_manu_check_monitoring_enabled,      .operation = operationRead,  .addressing = slot1, .index = 194, .items = {item::manu_check_monitoring_enabled}},
    {.id = item::write_manu_check_monitoring_enabled,     .operation = operationWrite, .addressing = slot1, .index = 194, .items = {item::manu_check_monitoring_enabled}},
    {.id = item::read_manu_check_low_alarm_time_max,      .operation = operationRead,  .addressing = slot1, .index = 195, .items = {item::manu_check_low_alarm_time_max}},
    {.id = item::write_manu_check_low_alarm_time_max,     .operation = operationWrite, .addressing = slot1, .index = 195, .items = {item::manu_check_low_alarm_time_max}},
    {.id = item::read_manu_check_high_alarm_time_max,     .operation = operationRead,  .addressing = slot1, .index = 196, .items = {item::manu_check_high_alarm_time_max}},
    {.id = item::write_manu_check_high_alarm_time_max,    .operation = operationWrite, .addressing = slot1, .index = 196, .items = {item::manu_check_high_alarm_time_max}},
    {.id = item::read_manu_check_limit_value,             .operation = operationRead,  .addressing = slot1, .index = 197, .items = {item::manu_check_limit_value}},
    {.id = item::write_manu_check_limit_value,            .operation = operationWrite, .addressing = slot1, .index = 197, .items = {item::manu_check_limit_value}},
    {.id = item::read_manu_current_input_enabled,         .operation = operationRead,  .addressing = slot1, .index = 199, .items = {item::manu_current_input_enabled}},
    {.id = item::read_manu_current_control_stop,          .operation = operationRead,  .addressing = slot1, .index = 200, .items = {item::manu_current_control_stop}},
    {.id = item::write_manu_current_control_stop,         .operation = operationWrite, .addressing = slot1, .index = 200, .items = {item::manu_current_control_stop}},
    {.id = item::read_manu_current_switch_off_delay,      .operation = operationRead,  .addressing = slot1, .index = 201, .items = {item::manu_current_switch_off_delay}},
    {.id = item::write_manu_current_switch_off_delay,     .operation = operationWrite, .addressing = slot1, .index = 201, .items = {item::manu_current_switch_off_delay}},
    {.id = item::read_manu_current_switch_on_delay,       .operation = operationRead,  .addressing = slot1, .index = 202, .items = {item::manu_current_switch_on_delay}},
    {.id = item::write_manu_current_switch_on_delay,      .operation = operationWrite, .addressing = slot1, .index = 202, .items = {item::manu_current_switch_on_delay}},
    {.id = item::read_manu_current_switch_off_value,      .operation = operationRead,  .addressing = slot1, .index = 203, .items = {item::manu_current_switch_off_value}},
    {.id = item::write_manu_current_switch_off_value,     .operation = operationWrite, .addressing = slot1, .index = 203, .items = {item::manu_current_switch_off_value}},
    {.id = item::read_manu_current_switch_off_direction,  .operation = operationRead,  .addressing = slot1, .index = 204, .items = {item::manu_current_switch_off_direction}},
    {.id = item::write_manu_current_switch_off_direction, .operation = operationWrite, .addressing = slot1, .index = 204, .items = {item::manu_current_switch_off_direction}},
    {.id = item::read_manu_current_PID_influence,         .operation = operationRead,  .addressing = slot1, .index = 205, .items = {item::manu_current_PID_influence}},
    {.id = item::write_manu_current_PID_influence,        .operation = operationWrite, .addressing = slot1, .index = 205, .items = {item::manu_current_PID_influence}},
    {.id = item::read_manu_current_k_influence,           .operation = operationRead,  .addressing = slot1, .index = 206, .items = {item::manu_current_k_influence}},
    {.id = item::write_manu_current_k_influence,          .operation = operationWrite, .addressing = slot1, .index = 206, .items = {item::manu_current_k_influence}},
    {.id = item::read_manu_mode_diagnostic,               .operation = operationRead,  .addressing = slot1, .index = 110, .items = {item::manu_mode_diagnostic}},
    {.id = item::read_manu_alarm_enable_code_DIAGNOSTIC,  .operation = operationRead,  .addressing = slot1, .index = 178, .items = {item::manu_alarm_enable_code_DIAGNOSTIC}},
};

}  // namespace commands
