// Slot 1, indexes 163 to 185 (169 unused): the temperature-coefficient table,
// PCS alarm, alarm contact, hold, option flags, reset, software version and
// relay count. Writes are built whatever the variables' own handling says.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

inline constexpr CommandRow slotServiceRows[] = {
    {.name = "read_manu_alpha_tab_option",          .operation = operationRead,  .addressing = slot1, .index = 163, .items = {item::manu_alpha_tab_option}},
    {.name = "write_manu_alpha_tab_option",         .operation = operationWrite, .addressing = slot1, .index = 163, .items = {item::manu_alpha_tab_option}},
    {.name = "read_manu_alpha_tab_point_number",    .operation = operationRead,  .addressing = slot1, .index = 164, .items = {item::manu_alpha_tab_point_number}},
    {.name = "write_manu_alpha_tab_point_number",   .operation = operationWrite, .addressing = slot1, .index = 164, .items = {item::manu_alpha_tab_point_number}},
    {.name = "read_manu_alpha_tab_point_select",    .operation = operationRead,  .addressing = slot1, .index = 165, .items = {item::manu_alpha_tab_point_select}},
    {.name = "write_manu_alpha_tab_point_select",   .operation = operationWrite, .addressing = slot1, .index = 165, .items = {item::manu_alpha_tab_point_select}},
    {.name = "read_manu_alpha_tab_temperature",     .operation = operationRead,  .addressing = slot1, .index = 166, .items = {item::manu_alpha_tab_temperature}},
    {.name = "write_manu_alpha_tab_temperature",    .operation = operationWrite, .addressing = slot1, .index = 166, .items = {item::manu_alpha_tab_temperature}},
    {.name = "read_manu_alpha_tab_temp_coeff",      .operation = operationRead,  .addressing = slot1, .index = 167, .items = {item::manu_alpha_tab_temp_coeff}},
    {.name = "write_manu_alpha_tab_temp_coeff",     .operation = operationWrite, .addressing = slot1, .index = 167, .items = {item::manu_alpha_tab_temp_coeff}},
    {.name = "read_manu_alpha_tab_status",          .operation = operationRead,  .addressing = slot1, .index = 168, .items = {item::manu_alpha_tab_status}},
    {.name = "write_manu_alpha_tab_status",         .operation = operationWrite, .addressing = slot1, .index = 168, .items = {item::manu_alpha_tab_status}},
    {.name = "read_manu_pcs_alarm",                 .operation = operationRead,  .addressing = slot1, .index = 170, .items = {item::manu_pcs_alarm}},
    {.name = "write_manu_pcs_alarm",                .operation = operationWrite, .addressing = slot1, .index = 170, .items = {item::manu_pcs_alarm}},
    {.name = "read_manu_alarm_contact_type",        .operation = operationRead,  .addressing = slot1, .index = 171, .items = {item::manu_alarm_contact_type}},
    {.name = "write_manu_alarm_contact_type",       .operation = operationWrite, .addressing = slot1, .index = 171, .items = {item::manu_alarm_contact_type}},
    {.name = "read_manu_alarm_delay_unit",          .operation = operationRead,  .addressing = slot1, .index = 172, .items = {item::manu_alarm_delay_unit}},
    {.name = "write_manu_alarm_delay_unit",         .operation = operationWrite, .addressing = slot1, .index = 172, .items = {item::manu_alarm_delay_unit}},
    {.name = "read_manu_alarm_delay",               .operation = operationRead,  .addressing = slot1, .index = 173, .items = {item::manu_alarm_delay}},
    {.name = "write_manu_alarm_delay",              .operation = operationWrite, .addressing = slot1, .index = 173, .items = {item::manu_alarm_delay}},
    {.name = "read_manu_alarm_error_code_select",   .operation = operationRead,  .addressing = slot1, .index = 174, .items = {item::manu_alarm_error_code_select}},
    {.name = "write_manu_alarm_error_code_select",  .operation = operationWrite, .addressing = slot1, .index = 174, .items = {item::manu_alarm_error_code_select}},
    {.name = "read_manu_alarm_error_state",         .operation = operationRead,  .addressing = slot1, .index = 175, .items = {item::manu_alarm_error_state}},
    {.name = "read_manu_alarm_contact_enabled",     .operation = operationRead,  .addressing = slot1, .index = 176, .items = {item::manu_alarm_contact_enabled}},
    {.name = "write_manu_alarm_contact_enabled",    .operation = operationWrite, .addressing = slot1, .index = 176, .items = {item::manu_alarm_contact_enabled}},
    {.name = "read_manu_alarm_cleaning_trigger",    .operation = operationRead,  .addressing = slot1, .index = 177, .items = {item::manu_alarm_cleaning_trigger}},
    {.name = "write_manu_alarm_cleaning_trigger",   .operation = operationWrite, .addressing = slot1, .index = 177, .items = {item::manu_alarm_cleaning_trigger}},
    {.name = "read_manu_alarm_enable_code",         .operation = operationRead,  .addressing = slot1, .index = 178, .items = {item::manu_alarm_enable_code}},
    {.name = "write_manu_alarm_enable_code",        .operation = operationWrite, .addressing = slot1, .index = 178, .items = {item::manu_alarm_enable_code}},
    {.name = "read_manu_hold_configuration",        .operation = operationRead,  .addressing = slot1, .index = 179, .items = {item::manu_hold_configuration}},
    {.name = "write_manu_hold_configuration",       .operation = operationWrite, .addressing = slot1, .index = 179, .items = {item::manu_hold_configuration}},
    {.name = "read_manu_hold_time",                 .operation = operationRead,  .addressing = slot1, .index = 180, .items = {item::manu_hold_time}},
    {.name = "write_manu_hold_time",                .operation = operationWrite, .addressing = slot1, .index = 180, .items = {item::manu_hold_time}},
    {.name = "read_manu_s_version_enabled",         .operation = operationRead,  .addressing = slot1, .index = 181, .items = {item::manu_s_version_enabled}},
    {.name = "read_manu_cleaning_function_enabled", .operation = operationRead,  .addressing = slot1, .index = 182, .items = {item::manu_cleaning_function_enabled}},
    {.name = "read_manu_reset_device",              .operation = operationRead,  .addressing = slot1, .index = 183, .items = {item::manu_reset_device}},
    {.name = "write_manu_reset_device",             .operation = operationWrite, .addressing = slot1, .index = 183, .items = {item::manu_reset_device}},
    {.name = "read_manu_SW_version",                .operation = operationRead,  .addressing = slot1, .index = 184, .items = {item::manu_SW_version}},
    {.name = "read_manu_relay_number",              .operation = operationRead,  .addressing = slot1, .index = 185, .items = {item::manu_relay_number}},
};

}  // namespace commands
