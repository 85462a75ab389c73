// The device's four refresh relations and three unit relations.
//
// A refresh relation tells the host which variables to read again (reread)
// when others change (changed). A unit relation names the variable whose
// value is the unit of a group of variables (its reread set). The sets are
// made once, by the first registration (relation_routines.cpp); every request
// hands the relation new copies, which it adopts, dropping the sets of an
// earlier request. Only unit_main_value reads a value: its unit follows the
// operating mode, read once per request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "items/kit/conditions.h"
#include "items/kit/fixed_list.h"
#include "items/kit/item_rows.h"

namespace relations {

// A relation's set: up to eight item identifiers in order.
using ItemSet = FixedList<8>;

// The unit variable of a unit relation: `variable`, or, when `chosenBy` is
// set, the entry of `units` at the first of `cases` equal to chosenBy's
// value (read once), and `variable` when none is equal.
struct UnitVariable {
    std::int32_t variable = 0;
    std::int32_t chosenBy = 0;
    std::span<const std::int32_t> cases;
    std::span<const std::int32_t> units;
};

constexpr UnitVariable fixedUnit(std::int32_t variable) { return {variable, 0, {}, {}}; }

struct RefreshRow {
    std::int32_t id;
    ItemSet changed;
    ItemSet reread;
};

struct UnitRow {
    std::int32_t id;
    ItemSet reread;
    UnitVariable unit;
};

// The reread set before the changed set.
void applyRefresh(ItemContext& ctx, CDDRefresh& refresh, const RefreshRow& row);
// The unit before the reread set.
void applyUnit(ItemContext& ctx, CDDUnit& unit, const UnitRow& row);

inline constexpr RefreshRow refreshRows[] = {
    {.id = item::refresh_concentration_table, .changed = {item::manu_conc_tab_point_select},
     .reread = {item::manu_conc_tab_conduct_org, item::manu_conc_tab_concentration, item::manu_conc_tab_temperature,
                item::manu_conc_tab_status}},
    {.id = item::refresh_alpha_table, .changed = {item::manu_alpha_tab_point_select},
     .reread = {item::manu_alpha_tab_temperature, item::manu_alpha_tab_temp_coeff, item::manu_alpha_tab_status}},
    {.id = item::refresh_temperature_params, .changed = {item::manu_temperature_process_entry, item::manu_temperature_offset},
     .reread = {item::manu_temperature_process_entry, item::manu_temperature_offset}},
    {.id = item::refresh_alarm_status_params, .changed = {item::manu_alarm_error_code_select},
     .reread = {item::manu_alarm_contact_enabled, item::manu_alarm_cleaning_trigger}},
};

// The main value's unit follows the operating mode: the conductivity
// display's in inductive mode (0), the concentration display's in
// concentration mode (1), the conductivity display's for any other value.
inline constexpr std::int32_t operatingModes[] = {0, 1};
inline constexpr std::int32_t mainValueUnits[] = {item::manu_unit_display_conductivity,
                                                  item::manu_unit_display_concentration};

inline constexpr UnitRow unitRows[] = {
    {.id = item::unit_main_value,
     .reread = {item::manu_meas_value_main, item::manu_relay_pv_switch_on, item::manu_relay_pv_switch_off,
                item::manu_relay_pv_alarm_threshold, item::manu_relay_PID_nominal_value, item::manu_check_threshold_low,
                item::manu_check_threshold_high, item::manu_check_limit_value},
     .unit = {.variable = item::manu_unit_display_conductivity, .chosenBy = item::manu_mode,
              .cases = operatingModes, .units = mainValueUnits}},
    {.id = item::unit_alarm_delay, .reread = {item::manu_alarm_delay}, .unit = fixedUnit(item::manu_alarm_delay_unit)},
    {.id = item::unit_manu_conc_tab_concentration, .reread = {item::manu_conc_tab_concentration},
     .unit = fixedUnit(item::manu_unit_display_concentration)},
};

// Every set names variables only and is not empty, and a choice has a unit
// for each case.
constexpr bool variablesOnly(const ItemSet& set) {
    if (set.size() == 0) return false;
    for (std::int32_t id : set)
        if (!isItemOfKind(id, objectKindVariable)) return false;
    return true;
}
constexpr bool unitSound(const UnitVariable& unit) {
    if (!isItemOfKind(unit.variable, objectKindVariable)) return false;
    if (unit.chosenBy == 0) return unit.cases.empty() && unit.units.empty();
    if (!isItemOfKind(unit.chosenBy, objectKindVariable) || unit.units.size() != unit.cases.size()) return false;
    for (std::int32_t id : unit.units)
        if (!isItemOfKind(id, objectKindVariable)) return false;
    return true;
}
constexpr bool rowFits(const RefreshRow& row) { return variablesOnly(row.changed) && variablesOnly(row.reread); }
constexpr bool rowFits(const UnitRow& row) { return variablesOnly(row.reread) && unitSound(row.unit); }

}  // namespace relations
