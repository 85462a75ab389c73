// Slot 1, indexes 145 to 162: the timer's minimum pause, the cleaning
// function and the concentration table, a read and a write for each. The four
// values of the table's selected point keep their fixed indexes 159 to 162.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// Every row here uses slot1 addressing, so its index counts within slot 1 rather than from the
// physical block, and each row carries exactly one variable. The reads and writes come in adjacent
// pairs that share an index and a variable, such as read_ and write_manu_conc_tab_status at 162,
// giving 36 rows for the 18 indexes. rowFits requires a write to carry exactly one item and a read
// at least one, each item to be a variable, and the name prefix to match the operation. A new row
// must keep all three. The table reaches the index through its own entry in forEachRow.
inline constexpr CommandRow slotCleaningRows[] = {
    {.id = item::read_manu_relay_timer_pause_time_min,  .operation = operationRead,  .addressing = slot1, .index = 145, .items = {item::manu_relay_timer_pause_time_min}},
    {.id = item::write_manu_relay_timer_pause_time_min, .operation = operationWrite, .addressing = slot1, .index = 145, .items = {item::manu_relay_timer_pause_time_min}},
    {.id = item::read_manu_relay_clean_start_pulse,     .operation = operationRead,  .addressing = slot1, .index = 146, .items = {item::manu_relay_clean_start_pulse}},
    {.id = item::write_manu_relay_clean_start_pulse,    .operation = operationWrite, .addressing = slot1, .index = 146, .items = {item::manu_relay_clean_start_pulse}},
    {.id = item::read_manu_relay_clean_start_time,      .operation = operationRead,  .addressing = slot1, .index = 147, .items = {item::manu_relay_clean_start_time}},
    {.id = item::write_manu_relay_clean_start_time,     .operation = operationWrite, .addressing = slot1, .index = 147, .items = {item::manu_relay_clean_start_time}},
    {.id = item::read_manu_relay_clean_time,            .operation = operationRead,  .addressing = slot1, .index = 148, .items = {item::manu_relay_clean_time}},
    {.id = item::write_manu_relay_clean_time,           .operation = operationWrite, .addressing = slot1, .index = 148, .items = {item::manu_relay_clean_time}},
    {.id = item::read_manu_relay_clean_after_time,      .operation = operationRead,  .addressing = slot1, .index = 149, .items = {item::manu_relay_clean_after_time}},
    {.id = item::write_manu_relay_clean_after_time,     .operation = operationWrite, .addressing = slot1, .index = 149, .items = {item::manu_relay_clean_after_time}},
    {.id = item::read_manu_relay_clean_cycles,          .operation = operationRead,  .addressing = slot1, .index = 150, .items = {item::manu_relay_clean_cycles}},
    {.id = item::write_manu_relay_clean_cycles,         .operation = operationWrite, .addressing = slot1, .index = 150, .items = {item::manu_relay_clean_cycles}},
    {.id = item::read_manu_relay_clean_time_pause,      .operation = operationRead,  .addressing = slot1, .index = 151, .items = {item::manu_relay_clean_time_pause}},
    {.id = item::write_manu_relay_clean_time_pause,     .operation = operationWrite, .addressing = slot1, .index = 151, .items = {item::manu_relay_clean_time_pause}},
    {.id = item::read_manu_relay_clean_time_pause_min,  .operation = operationRead,  .addressing = slot1, .index = 152, .items = {item::manu_relay_clean_time_pause_min}},
    {.id = item::write_manu_relay_clean_time_pause_min, .operation = operationWrite, .addressing = slot1, .index = 152, .items = {item::manu_relay_clean_time_pause_min}},
    {.id = item::read_manu_relay_clean_economy,         .operation = operationRead,  .addressing = slot1, .index = 153, .items = {item::manu_relay_clean_economy}},
    {.id = item::write_manu_relay_clean_economy,        .operation = operationWrite, .addressing = slot1, .index = 153, .items = {item::manu_relay_clean_economy}},
    {.id = item::read_manu_conc_tab_material,           .operation = operationRead,  .addressing = slot1, .index = 154, .items = {item::manu_conc_tab_material}},
    {.id = item::write_manu_conc_tab_material,          .operation = operationWrite, .addressing = slot1, .index = 154, .items = {item::manu_conc_tab_material}},
    {.id = item::read_manu_conc_tab_edit,               .operation = operationRead,  .addressing = slot1, .index = 155, .items = {item::manu_conc_tab_edit}},
    {.id = item::write_manu_conc_tab_edit,              .operation = operationWrite, .addressing = slot1, .index = 155, .items = {item::manu_conc_tab_edit}},
    {.id = item::read_manu_conc_tab_option,             .operation = operationRead,  .addressing = slot1, .index = 156, .items = {item::manu_conc_tab_option}},
    {.id = item::write_manu_conc_tab_option,            .operation = operationWrite, .addressing = slot1, .index = 156, .items = {item::manu_conc_tab_option}},
    {.id = item::read_manu_conc_tab_point_number,       .operation = operationRead,  .addressing = slot1, .index = 157, .items = {item::manu_conc_tab_point_number}},
    {.id = item::write_manu_conc_tab_point_number,      .operation = operationWrite, .addressing = slot1, .index = 157, .items = {item::manu_conc_tab_point_number}},
    {.id = item::read_manu_conc_tab_point_select,       .operation = operationRead,  .addressing = slot1, .index = 158, .items = {item::manu_conc_tab_point_select}},
    {.id = item::write_manu_conc_tab_point_select,      .operation = operationWrite, .addressing = slot1, .index = 158, .items = {item::manu_conc_tab_point_select}},
    {.id = item::read_manu_conc_tab_conduct_org,        .operation = operationRead,  .addressing = slot1, .index = 159, .items = {item::manu_conc_tab_conduct_org}},
    {.id = item::write_manu_conc_tab_conduct_org,       .operation = operationWrite, .addressing = slot1, .index = 159, .items = {item::manu_conc_tab_conduct_org}},
    {.id = item::read_manu_conc_tab_concentration,      .operation = operationRead,  .addressing = slot1, .index = 160, .items = {item::manu_conc_tab_concentration}},
    {.id = item::write_manu_conc_tab_concentration,     .operation = operationWrite, .addressing = slot1, .index = 160, .items = {item::manu_conc_tab_concentration}},
    {.id = item::read_manu_conc_tab_temperature,        .operation = operationRead,  .addressing = slot1, .index = 161, .items = {item::manu_conc_tab_temperature}},
    {.id = item::write_manu_conc_tab_temperature,       .operation = operationWrite, .addressing = slot1, .index = 161, .items = {item::manu_conc_tab_temperature}},
    {.id = item::read_manu_conc_tab_status,             .operation = operationRead,  .addressing = slot1, .index = 162, .items = {item::manu_conc_tab_status}},
    {.id = item::write_manu_conc_tab_status,            .operation = operationWrite, .addressing = slot1, .index = 162, .items = {item::manu_conc_tab_status}},
};

}  // namespace commands
