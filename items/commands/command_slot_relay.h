// Slot 1, indexes 129 to 144: the relay as a limit switch, PID controller and
// timer, a read and a write for each variable. Indexes 129, 130 and 133 each
// carry two variables, the measured-value one and the temperature one, through
// two pairs of commands.
#pragma once

#include "items/commands/command_row.h"

namespace commands {

// The table holds 38 rows: thirteen indexes with one read/write pair each, and indexes 129, 130
// and 133 with two pairs each. rowFits allows a write exactly one item, so the two variables at a
// shared index cannot travel in one write. Each gets its own write command instead, for example
// write_manu_relay_pv_switch_on and write_manu_relay_temp_switch_on, both at 129. The reads could
// carry both variables, but here each also carries one, mirroring its write. A new variable added
// at an existing index needs its own read and write pair, with matching read_ and write_ names,
// and no longer list on an existing row.
inline constexpr CommandRow slotRelayRows[] = {
    {.id = item::read_manu_relay_pv_switch_on,          .operation = operationRead,  .addressing = slot1, .index = 129, .items = {item::manu_relay_pv_switch_on}},
    {.id = item::write_manu_relay_pv_switch_on,         .operation = operationWrite, .addressing = slot1, .index = 129, .items = {item::manu_relay_pv_switch_on}},
    {.id = item::read_manu_relay_temp_switch_on,        .operation = operationRead,  .addressing = slot1, .index = 129, .items = {item::manu_relay_temp_switch_on}},
    {.id = item::write_manu_relay_temp_switch_on,       .operation = operationWrite, .addressing = slot1, .index = 129, .items = {item::manu_relay_temp_switch_on}},
    {.id = item::read_manu_relay_pv_switch_off,         .operation = operationRead,  .addressing = slot1, .index = 130, .items = {item::manu_relay_pv_switch_off}},
    {.id = item::write_manu_relay_pv_switch_off,        .operation = operationWrite, .addressing = slot1, .index = 130, .items = {item::manu_relay_pv_switch_off}},
    {.id = item::read_manu_relay_temp_switch_off,       .operation = operationRead,  .addressing = slot1, .index = 130, .items = {item::manu_relay_temp_switch_off}},
    {.id = item::write_manu_relay_temp_switch_off,      .operation = operationWrite, .addressing = slot1, .index = 130, .items = {item::manu_relay_temp_switch_off}},
    {.id = item::read_manu_relay_switch_on_delay,       .operation = operationRead,  .addressing = slot1, .index = 131, .items = {item::manu_relay_switch_on_delay}},
    {.id = item::write_manu_relay_switch_on_delay,      .operation = operationWrite, .addressing = slot1, .index = 131, .items = {item::manu_relay_switch_on_delay}},
    {.id = item::read_manu_relay_switch_off_delay,      .operation = operationRead,  .addressing = slot1, .index = 132, .items = {item::manu_relay_switch_off_delay}},
    {.id = item::write_manu_relay_switch_off_delay,     .operation = operationWrite, .addressing = slot1, .index = 132, .items = {item::manu_relay_switch_off_delay}},
    {.id = item::read_manu_relay_pv_alarm_threshold,    .operation = operationRead,  .addressing = slot1, .index = 133, .items = {item::manu_relay_pv_alarm_threshold}},
    {.id = item::write_manu_relay_pv_alarm_threshold,   .operation = operationWrite, .addressing = slot1, .index = 133, .items = {item::manu_relay_pv_alarm_threshold}},
    {.id = item::read_manu_relay_temp_alarm_threshold,  .operation = operationRead,  .addressing = slot1, .index = 133, .items = {item::manu_relay_temp_alarm_threshold}},
    {.id = item::write_manu_relay_temp_alarm_threshold, .operation = operationWrite, .addressing = slot1, .index = 133, .items = {item::manu_relay_temp_alarm_threshold}},
    {.id = item::read_manu_relay_PID_nominal_value,     .operation = operationRead,  .addressing = slot1, .index = 134, .items = {item::manu_relay_PID_nominal_value}},
    {.id = item::write_manu_relay_PID_nominal_value,    .operation = operationWrite, .addressing = slot1, .index = 134, .items = {item::manu_relay_PID_nominal_value}},
    {.id = item::read_manu_relay_PID_Kp,                .operation = operationRead,  .addressing = slot1, .index = 135, .items = {item::manu_relay_PID_Kp}},
    {.id = item::write_manu_relay_PID_Kp,               .operation = operationWrite, .addressing = slot1, .index = 135, .items = {item::manu_relay_PID_Kp}},
    {.id = item::read_manu_relay_PID_Tn,                .operation = operationRead,  .addressing = slot1, .index = 136, .items = {item::manu_relay_PID_Tn}},
    {.id = item::write_manu_relay_PID_Tn,               .operation = operationWrite, .addressing = slot1, .index = 136, .items = {item::manu_relay_PID_Tn}},
    {.id = item::read_manu_relay_PID_Tv,                .operation = operationRead,  .addressing = slot1, .index = 137, .items = {item::manu_relay_PID_Tv}},
    {.id = item::write_manu_relay_PID_Tv,               .operation = operationWrite, .addressing = slot1, .index = 137, .items = {item::manu_relay_PID_Tv}},
    {.id = item::read_manu_relay_PID_charac,            .operation = operationRead,  .addressing = slot1, .index = 138, .items = {item::manu_relay_PID_charac}},
    {.id = item::write_manu_relay_PID_charac,           .operation = operationWrite, .addressing = slot1, .index = 138, .items = {item::manu_relay_PID_charac}},
    {.id = item::read_manu_relay_PID_mode,              .operation = operationRead,  .addressing = slot1, .index = 139, .items = {item::manu_relay_PID_mode}},
    {.id = item::write_manu_relay_PID_mode,             .operation = operationWrite, .addressing = slot1, .index = 139, .items = {item::manu_relay_PID_mode}},
    {.id = item::read_manu_relay_PID_pulse_period,      .operation = operationRead,  .addressing = slot1, .index = 140, .items = {item::manu_relay_PID_pulse_period}},
    {.id = item::write_manu_relay_PID_pulse_period,     .operation = operationWrite, .addressing = slot1, .index = 140, .items = {item::manu_relay_PID_pulse_period}},
    {.id = item::read_manu_relay_PID_pulse_freq,        .operation = operationRead,  .addressing = slot1, .index = 141, .items = {item::manu_relay_PID_pulse_freq}},
    {.id = item::write_manu_relay_PID_pulse_freq,       .operation = operationWrite, .addressing = slot1, .index = 141, .items = {item::manu_relay_PID_pulse_freq}},
    {.id = item::read_manu_relay_PID_switch_on_min,     .operation = operationRead,  .addressing = slot1, .index = 142, .items = {item::manu_relay_PID_switch_on_min}},
    {.id = item::write_manu_relay_PID_switch_on_min,    .operation = operationWrite, .addressing = slot1, .index = 142, .items = {item::manu_relay_PID_switch_on_min}},
    {.id = item::read_manu_relay_timer_clean_time,      .operation = operationRead,  .addressing = slot1, .index = 143, .items = {item::manu_relay_timer_clean_time}},
    {.id = item::write_manu_relay_timer_clean_time,     .operation = operationWrite, .addressing = slot1, .index = 143, .items = {item::manu_relay_timer_clean_time}},
    {.id = item::read_manu_relay_timer_pause_time,      .operation = operationRead,  .addressing = slot1, .index = 144, .items = {item::manu_relay_timer_pause_time}},
    {.id = item::write_manu_relay_timer_pause_time,     .operation = operationWrite, .addressing = slot1, .index = 144, .items = {item::manu_relay_timer_pause_time}},
};

}  // namespace commands
