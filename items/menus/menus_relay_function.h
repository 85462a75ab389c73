// The relay function settings dialog: the selected relay, its function and
// its enable setting, then only the parameters of the function that
// manu_relay_function holds at the moment of the request (1 limit contact on
// the measured value, 2 limit contact on the temperature, 3 controller,
// 4 timer, 5 cleaning). Every request reads the function once.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

inline constexpr MenuNode OnlineDialog_set_function_param_entries[] = {
    ReadOnly(item::manu_relay_select_relay), ReadOnly(item::manu_relay_function), Entry(item::manu_relay_enabled),
    Select(item::manu_relay_function),
        Case(1), Entry(item::manu_relay_pv_switch_on), Entry(item::manu_relay_pv_switch_off), Entry(item::manu_relay_switch_on_delay),
                 Entry(item::manu_relay_switch_off_delay), Entry(item::manu_relay_pv_alarm_threshold),
                 ReadOnly(item::manu_relay_limit_switch_state),
        Case(2), Entry(item::manu_relay_temp_switch_on), Entry(item::manu_relay_temp_switch_off), Entry(item::manu_relay_switch_on_delay),
                 Entry(item::manu_relay_switch_off_delay), Entry(item::manu_relay_temp_alarm_threshold),
                 ReadOnly(item::manu_relay_limit_switch_state),
        Case(3), Entry(item::manu_relay_PID_nominal_value), Entry(item::manu_relay_PID_Kp), Entry(item::manu_relay_PID_Tn),
                 Entry(item::manu_relay_PID_Tv), Entry(item::manu_relay_PID_charac), Entry(item::manu_relay_PID_mode),
                 Entry(item::manu_relay_PID_pulse_period), Entry(item::manu_relay_PID_pulse_freq),
                 Entry(item::manu_relay_PID_switch_on_min), Entry(item::manu_relay_PID_basic_load),
        Case(4), Entry(item::manu_relay_timer_clean_time), Entry(item::manu_relay_timer_pause_time),
                 Entry(item::manu_relay_timer_pause_time_min),
        Case(5), Entry(item::manu_relay_clean_start_pulse), Entry(item::manu_relay_clean_start_time), Entry(item::manu_relay_clean_time),
                 Entry(item::manu_relay_clean_after_time), Entry(item::manu_relay_clean_cycles), Entry(item::manu_relay_clean_time_pause),
                 Entry(item::manu_relay_clean_time_pause_min), Entry(item::manu_relay_clean_economy),
    End};

inline constexpr MenuRow relayFunctionMenus[] = {
    {.id = item::OnlineDialog_set_function_param, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Function settings  |de|Einstellungen  |fr|Paramètres  |it|Impostazioni"_l1, .entries = OnlineDialog_set_function_param_entries},
};

}  // namespace menus
