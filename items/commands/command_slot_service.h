// Slot 1, indexes 163 to 185 (169 unused): the temperature-coefficient table,
// PCS alarm, alarm contact, hold, option flags, reset, software version and
// relay count. Writes are built whatever the variables' own handling says.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// Rows for slot 1, ordered by ascending index with the read row before the write row, and each row
// carries exactly one variable. At registration, a read row's variable goes into the reply set and
// a write row's variable into the request set, and the other set is handed over empty. Indexes
// 175, 181, 182, 184 and 185 have only a read row, so those variables can be read but never
// written through this table. Index 169 has no row. Each command listed here must have exactly one
// row across its kind's tables, or the index build fails with RowFault.
inline constexpr CommandRow slotServiceRows[] = {
    {.id = item::read_manu_alpha_tab_option,          .operation = operationRead,  .addressing = slot1, .index = 163, .items = {item::manu_alpha_tab_option}},
    {.id = item::write_manu_alpha_tab_option,         .operation = operationWrite, .addressing = slot1, .index = 163, .items = {item::manu_alpha_tab_option}},
    {.id = item::read_manu_alpha_tab_point_number,    .operation = operationRead,  .addressing = slot1, .index = 164, .items = {item::manu_alpha_tab_point_number}},
    {.id = item::write_manu_alpha_tab_point_number,   .operation = operationWrite, .addressing = slot1, .index = 164, .items = {item::manu_alpha_tab_point_number}},
    {.id = item::read_manu_alpha_tab_point_select,    .operation = operationRead,  .addressing = slot1, .index = 165, .items = {item::manu_alpha_tab_point_select}},
    {.id = item::write_manu_alpha_tab_point_select,   .operation = operationWrite, .addressing = slot1, .index = 165, .items = {item::manu_alpha_tab_point_select}},
    {.id = item::read_manu_alpha_tab_temperature,     .operation = operationRead,  .addressing = slot1, .index = 166, .items = {item::manu_alpha_tab_temperature}},
    {.id = item::write_manu_alpha_tab_temperature,    .operation = operationWrite, .addressing = slot1, .index = 166, .items = {item::manu_alpha_tab_temperature}},
    {.id = item::read_manu_alpha_tab_temp_coeff,      .operation = operationRead,  .addressing = slot1, .index = 167, .items = {item::manu_alpha_tab_temp_coeff}},
    {.id = item::write_manu_alpha_tab_temp_coeff,     .operation = operationWrite, .addressing = slot1, .index = 167, .items = {item::manu_alpha_tab_temp_coeff}},
    {.id = item::read_manu_alpha_tab_status,          .operation = operationRead,  .addressing = slot1, .index = 168, .items = {item::manu_alpha_tab_status}},
    {.id = item::write_manu_alpha_tab_status,         .operation = operationWrite, .addressing = slot1, .index = 168, .items = {item::manu_alpha_tab_status}},
    {.id = item::read_manu_pcs_alarm,                 .operation = operationRead,  .addressing = slot1, .index = 170, .items = {item::manu_pcs_alarm}},
    {.id = item::write_manu_pcs_alarm,                .operation = operationWrite, .addressing = slot1, .index = 170, .items = {item::manu_pcs_alarm}},
    {.id = item::read_manu_alarm_contact_type,        .operation = operationRead,  .addressing = slot1, .index = 171, .items = {item::manu_alarm_contact_type}},
    {.id = item::write_manu_alarm_contact_type,       .operation = operationWrite, .addressing = slot1, .index = 171, .items = {item::manu_alarm_contact_type}},
    {.id = item::read_manu_alarm_delay_unit,          .operation = operationRead,  .addressing = slot1, .index = 172, .items = {item::manu_alarm_delay_unit}},
    {.id = item::write_manu_alarm_delay_unit,         .operation = operationWrite, .addressing = slot1, .index = 172, .items = {item::manu_alarm_delay_unit}},
    {.id = item::read_manu_alarm_delay,               .operation = operationRead,  .addressing = slot1, .index = 173, .items = {item::manu_alarm_delay}},
    {.id = item::write_manu_alarm_delay,              .operation = operationWrite, .addressing = slot1, .index = 173, .items = {item::manu_alarm_delay}},
    {.id = item::read_manu_alarm_error_code_select,   .operation = operationRead,  .addressing = slot1, .index = 174, .items = {item::manu_alarm_error_code_select}},
    {.id = item::write_manu_alarm_error_code_select,  .operation = operationWrite, .addressing = slot1, .index = 174, .items = {item::manu_alarm_error_code_select}},
    {.id = item::read_manu_alarm_error_state,         .operation = operationRead,  .addressing = slot1, .index = 175, .items = {item::manu_alarm_error_state}},
    {.id = item::read_manu_alarm_contact_enabled,     .operation = operationRead,  .addressing = slot1, .index = 176, .items = {item::manu_alarm_contact_enabled}},
    {.id = item::write_manu_alarm_contact_enabled,    .operation = operationWrite, .addressing = slot1, .index = 176, .items = {item::manu_alarm_contact_enabled}},
    {.id = item::read_manu_alarm_cleaning_trigger,    .operation = operationRead,  .addressing = slot1, .index = 177, .items = {item::manu_alarm_cleaning_trigger}},
    {.id = item::write_manu_alarm_cleaning_trigger,   .operation = operationWrite, .addressing = slot1, .index = 177, .items = {item::manu_alarm_cleaning_trigger}},
    {.id = item::read_manu_alarm_enable_code,         .operation = operationRead,  .addressing = slot1, .index = 178, .items = {item::manu_alarm_enable_code}},
    {.id = item::write_manu_alarm_enable_code,        .operation = operationWrite, .addressing = slot1, .index = 178, .items = {item::manu_alarm_enable_code}},
    {.id = item::read_manu_hold_configuration,        .operation = operationRead,  .addressing = slot1, .index = 179, .items = {item::manu_hold_configuration}},
    {.id = item::write_manu_hold_configuration,       .operation = operationWrite, .addressing = slot1, .index = 179, .items = {item::manu_hold_configuration}},
    {.id = item::read_manu_hold_time,                 .operation = operationRead,  .addressing = slot1, .index = 180, .items = {item::manu_hold_time}},
    {.id = item::write_manu_hold_time,                .operation = operationWrite, .addressing = slot1, .index = 180, .items = {item::manu_hold_time}},
    {.id = item::read_manu_s_version_enabled,         .operation = operationRead,  .addressing = slot1, .index = 181, .items = {item::manu_s_version_enabled}},
    {.id = item::read_manu_cleaning_function_enabled, .operation = operationRead,  .addressing = slot1, .index = 182, .items = {item::manu_cleaning_function_enabled}},
    {.id = item::read_manu_reset_device,              .operation = operationRead,  .addressing = slot1, .index = 183, .items = {item::manu_reset_device}},
    {.id = item::write_manu_reset_device,             .operation = operationWrite, .addressing = slot1, .index = 183, .items = {item::manu_reset_device}},
    {.id = item::read_manu_SW_version,                .operation = operationRead,  .addressing = slot1, .index = 184, .items = {item::manu_SW_version}},
    {.id = item::read_manu_relay_number,              .operation = operationRead,  .addressing = slot1, .index = 185, .items = {item::manu_relay_number}},
};

}  // namespace commands
