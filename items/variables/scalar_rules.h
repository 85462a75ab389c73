// The rules by which scalar variables follow other variables' current values:
//
// - decimal places: in concentration mode (manu_mode 1) the measured value
//   and the relay's process-value settings show the decimals that
//   manu_format_display names; otherwise two;
// - temperature entry: with a temperature sensor (manu_measurement_temperature
//   not 1, fixed value) the process temperature entry defaults to the measured
//   temperature and is held to the uncorrected temperature plus or minus 5,
//   cut off at -35.0 and 250.0; with a fixed value it ranges over -35.0..250.0;
// - table gates: a table's number of points, and the values of its selected
//   point, are writable only while the table is being edited, the selected
//   point is one of its points, and the write lock is open (tested last);
// - pause-time maximum: the minimum pause time of the relay timer and of the
//   cleaning programme may not exceed the pause time set, while the relay is
//   set up for that function; otherwise 120.
//
// Every test reads its variable afresh when it is evaluated; a test that is
// not reached reads nothing.
#pragma once

#include "items/kit/device_conditions.h"
#include "items/variables/scalar_routine.h"

namespace variables::scalar {

// manu_format_display's enumerators 0 "X.xxx", 1 "XX.xx", 2 "XXX.x", 3 "XXXX".
inline constexpr FormatCase decimalPlaceCases[] = {{0, ".3f"}, {1, ".2f"}, {2, ".1f"}, {3, ".0f"}};

inline constexpr FormatRule decimalPlaces{.gate = device::concentrationMode, .gateFails = ".2f",
                                          .variable = item::manu_format_display, .cases = decimalPlaceCases,
                                          .noMatch = ".3f"};
// The concentration table's values follow manu_format_display in every mode.
inline constexpr FormatRule decimalPlacesNoModeTest{.variable = item::manu_format_display,
                                                    .cases = decimalPlaceCases, .noMatch = ".3f"};

const CDDCommonVariant& temperatureEntryDefault(ItemContext& ctx, CDDCommonVariant& work);
const CDDCommonVariant& temperatureEntryMinimum(ItemContext& ctx, CDDCommonVariant& work);
const CDDCommonVariant& temperatureEntryMaximum(ItemContext& ctx, CDDCommonVariant& work);

// The variables of one table's gate.
struct TableGate {
    std::int32_t option;    // enumerated: 0 read, 1 edit
    std::int32_t count;     // the number of points
    std::int32_t selected;  // the point being edited; one past the count is "ready"
};
inline constexpr TableGate concentrationTable{item::manu_conc_tab_option, item::manu_conc_tab_point_number,
                                              item::manu_conc_tab_point_select};
inline constexpr TableGate alphaTable{item::manu_alpha_tab_option, item::manu_alpha_tab_point_number,
                                      item::manu_alpha_tab_point_select};

// Count form: option == 1, then the lock.
bool tableCountGate(ItemContext& ctx, const TableGate& table);
// Point form: option == 1, then selected <= count, then the lock.
bool tablePointGate(ItemContext& ctx, const TableGate& table);

bool concentrationCountGate(ItemContext& ctx);
bool concentrationPointGate(ItemContext& ctx);
bool alphaCountGate(ItemContext& ctx);
bool alphaPointGate(ItemContext& ctx);

// The pause time read now while `when` holds, else the int 120.
const CDDCommonVariant& pauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work, Condition when,
                                         std::int32_t pauseTime);
const CDDCommonVariant& timerPauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work);
const CDDCommonVariant& cleaningPauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work);

}  // namespace variables::scalar
