// Slot 1, indexes 108 to 128 and 186: the measured values, operating mode,
// display, temperature and relay selection. The installation factor sits at
// index 186, out of the run; the measured values and the raw value are read
// only; index 110 is also read into the diagnostic copy of the operating mode
// (command_slot_monitoring.h).
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// The 35 rows follow the listed order rather than the numeric one: the row pair for index 186 sits
// between 120 and 122. No row here uses 121, 124 or 125. Indexes 108, 109 and 115 have only a read
// row. Every other index has a read followed by a write of the same single variable. Index 110 is
// read here into manu_mode and again, by a separate command in the monitoring table, into
// manu_mode_diagnostic. Changing either row's index or addressing therefore makes the two reads
// disagree. Each row passes rowFits with one slot1 variable, as a write requires.
inline constexpr CommandRow slotMeasurementRows[] = {
    {.id = item::read_manu_meas_value_main,             .operation = operationRead,  .addressing = slot1, .index = 108, .items = {item::manu_meas_value_main}},
    {.id = item::read_manu_meas_value_temperature,      .operation = operationRead,  .addressing = slot1, .index = 109, .items = {item::manu_meas_value_temperature}},
    {.id = item::read_manu_mode,                        .operation = operationRead,  .addressing = slot1, .index = 110, .items = {item::manu_mode}},
    {.id = item::write_manu_mode,                       .operation = operationWrite, .addressing = slot1, .index = 110, .items = {item::manu_mode}},
    {.id = item::read_manu_unit_display_concentration,  .operation = operationRead,  .addressing = slot1, .index = 111, .items = {item::manu_unit_display_concentration}},
    {.id = item::write_manu_unit_display_concentration, .operation = operationWrite, .addressing = slot1, .index = 111, .items = {item::manu_unit_display_concentration}},
    {.id = item::read_manu_format_display,              .operation = operationRead,  .addressing = slot1, .index = 112, .items = {item::manu_format_display}},
    {.id = item::write_manu_format_display,             .operation = operationWrite, .addressing = slot1, .index = 112, .items = {item::manu_format_display}},
    {.id = item::read_manu_unit_display_conductivity,   .operation = operationRead,  .addressing = slot1, .index = 113, .items = {item::manu_unit_display_conductivity}},
    {.id = item::write_manu_unit_display_conductivity,  .operation = operationWrite, .addressing = slot1, .index = 113, .items = {item::manu_unit_display_conductivity}},
    {.id = item::read_manu_damping_measure_value,       .operation = operationRead,  .addressing = slot1, .index = 114, .items = {item::manu_damping_measure_value}},
    {.id = item::write_manu_damping_measure_value,      .operation = operationWrite, .addressing = slot1, .index = 114, .items = {item::manu_damping_measure_value}},
    {.id = item::read_manu_analog_value,                .operation = operationRead,  .addressing = slot1, .index = 115, .items = {item::manu_analog_value}},
    {.id = item::read_manu_measurement_temperature,     .operation = operationRead,  .addressing = slot1, .index = 116, .items = {item::manu_measurement_temperature}},
    {.id = item::write_manu_measurement_temperature,    .operation = operationWrite, .addressing = slot1, .index = 116, .items = {item::manu_measurement_temperature}},
    {.id = item::read_manu_temperature_compensation,    .operation = operationRead,  .addressing = slot1, .index = 117, .items = {item::manu_temperature_compensation}},
    {.id = item::write_manu_temperature_compensation,   .operation = operationWrite, .addressing = slot1, .index = 117, .items = {item::manu_temperature_compensation}},
    {.id = item::read_manu_alpha_value,                 .operation = operationRead,  .addressing = slot1, .index = 118, .items = {item::manu_alpha_value}},
    {.id = item::write_manu_alpha_value,                .operation = operationWrite, .addressing = slot1, .index = 118, .items = {item::manu_alpha_value}},
    {.id = item::read_manu_meas_value_temp_process,     .operation = operationRead,  .addressing = slot1, .index = 119, .items = {item::manu_meas_value_temp_process}},
    {.id = item::write_manu_meas_value_temp_process,    .operation = operationWrite, .addressing = slot1, .index = 119, .items = {item::manu_meas_value_temp_process}},
    {.id = item::read_manu_cell_constant,               .operation = operationRead,  .addressing = slot1, .index = 120, .items = {item::manu_cell_constant}},
    {.id = item::write_manu_cell_constant,              .operation = operationWrite, .addressing = slot1, .index = 120, .items = {item::manu_cell_constant}},
    {.id = item::read_manu_factor_installation,         .operation = operationRead,  .addressing = slot1, .index = 186, .items = {item::manu_factor_installation}},
    {.id = item::write_manu_factor_installation,        .operation = operationWrite, .addressing = slot1, .index = 186, .items = {item::manu_factor_installation}},
    {.id = item::read_manu_temperature_process_entry,   .operation = operationRead,  .addressing = slot1, .index = 122, .items = {item::manu_temperature_process_entry}},
    {.id = item::write_manu_temperature_process_entry,  .operation = operationWrite, .addressing = slot1, .index = 122, .items = {item::manu_temperature_process_entry}},
    {.id = item::read_manu_temperature_offset,          .operation = operationRead,  .addressing = slot1, .index = 123, .items = {item::manu_temperature_offset}},
    {.id = item::write_manu_temperature_offset,         .operation = operationWrite, .addressing = slot1, .index = 123, .items = {item::manu_temperature_offset}},
    {.id = item::read_manu_relay_select_relay,          .operation = operationRead,  .addressing = slot1, .index = 126, .items = {item::manu_relay_select_relay}},
    {.id = item::write_manu_relay_select_relay,         .operation = operationWrite, .addressing = slot1, .index = 126, .items = {item::manu_relay_select_relay}},
    {.id = item::read_manu_relay_function,              .operation = operationRead,  .addressing = slot1, .index = 127, .items = {item::manu_relay_function}},
    {.id = item::write_manu_relay_function,             .operation = operationWrite, .addressing = slot1, .index = 127, .items = {item::manu_relay_function}},
    {.id = item::read_manu_relay_enabled,               .operation = operationRead,  .addressing = slot1, .index = 128, .items = {item::manu_relay_enabled}},
    {.id = item::write_manu_relay_enabled,              .operation = operationWrite, .addressing = slot1, .index = 128, .items = {item::manu_relay_enabled}},
};

}  // namespace commands
