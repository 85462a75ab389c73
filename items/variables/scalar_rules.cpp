// The rules of the scalar variables that read other variables' values.
//
// C++ leaves the order of operands within one expression open, so every read
// here is a statement of its own, in the order the device reads. Sums and
// differences are the value variant's: defined for any value the host gives
// (a text makes the empty value, a NaN stays NaN, an overflow widens).
#include "items/variables/scalar_rules.h"

namespace variables::scalar {

namespace {

inline constexpr Cond editing(std::int32_t option) { return Eq(option, 1); }

// The entry's limits without a sensor, and the temperature range the device
// measures.
inline constexpr double lowestTemperature = -35.0;
inline constexpr double highestTemperature = 250.0;
// How far the entry may lie from the uncorrected measured temperature.
inline constexpr int entryMargin = 5;
// Beyond these distances from the offset the cut-off limit applies.
inline constexpr int lowCutOff = 30;
inline constexpr int highCutOff = 245;
// The pause-time maximum when its relay is not set up for it, in minutes.
inline constexpr int defaultPauseTimeMaximum = 120;

}  // namespace

const CDDCommonVariant& temperatureEntryDefault(ItemContext& ctx, CDDCommonVariant& work) {
    if (evaluate(ctx, device::temperatureSensorFitted)) return ctx.read(item::manu_meas_value_temperature);
    work = CDDCommonVariant(0);
    return work;
}

const CDDCommonVariant& temperatureEntryMinimum(ItemContext& ctx, CDDCommonVariant& work) {
    work = CDDCommonVariant(lowestTemperature);
    if (!evaluate(ctx, device::temperatureSensorFitted)) return work;
    const CDDCommonVariant& offset = ctx.read(item::manu_temperature_offset);
    const CDDCommonVariant& measured = ctx.read(item::manu_meas_value_temperature);
    if (measured < offset - CDDCommonVariant(lowCutOff)) return work;
    const CDDCommonVariant& offsetNow = ctx.read(item::manu_temperature_offset);
    const CDDCommonVariant& measuredNow = ctx.read(item::manu_meas_value_temperature);
    work = (measuredNow - offsetNow) - CDDCommonVariant(entryMargin);
    return work;
}

const CDDCommonVariant& temperatureEntryMaximum(ItemContext& ctx, CDDCommonVariant& work) {
    work = CDDCommonVariant(highestTemperature);
    if (!evaluate(ctx, device::temperatureSensorFitted)) return work;
    const CDDCommonVariant& offset = ctx.read(item::manu_temperature_offset);
    const CDDCommonVariant& measured = ctx.read(item::manu_meas_value_temperature);
    if (measured > offset + CDDCommonVariant(highCutOff)) return work;
    const CDDCommonVariant& offsetNow = ctx.read(item::manu_temperature_offset);
    const CDDCommonVariant& measuredNow = ctx.read(item::manu_meas_value_temperature);
    work = (measuredNow - offsetNow) + CDDCommonVariant(entryMargin);
    return work;
}

bool tableCountGate(ItemContext& ctx, const TableGate& table) {
    const Cond isEditing[] = {editing(table.option)};
    return evaluate(ctx, isEditing) && writeLockOpen(ctx);
}

bool tablePointGate(ItemContext& ctx, const TableGate& table) {
    const Cond isEditing[] = {editing(table.option)};
    if (!evaluate(ctx, isEditing)) return false;
    const CDDCommonVariant& count = ctx.read(table.count);
    const CDDCommonVariant& selected = ctx.read(table.selected);
    return selected <= count && writeLockOpen(ctx);
}

bool concentrationCountGate(ItemContext& ctx) { return tableCountGate(ctx, concentrationTable); }
bool concentrationPointGate(ItemContext& ctx) { return tablePointGate(ctx, concentrationTable); }
bool alphaCountGate(ItemContext& ctx) { return tableCountGate(ctx, alphaTable); }
bool alphaPointGate(ItemContext& ctx) { return tablePointGate(ctx, alphaTable); }

const CDDCommonVariant& pauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work, Condition when,
                                         std::int32_t pauseTime) {
    if (evaluate(ctx, when)) work = ctx.read(pauseTime);
    else work = CDDCommonVariant(defaultPauseTimeMaximum);
    return work;
}

const CDDCommonVariant& timerPauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work) {
    return pauseTimeMaximum(ctx, work, device::relayTimer, item::manu_relay_timer_pause_time);
}

const CDDCommonVariant& cleaningPauseTimeMaximum(ItemContext& ctx, CDDCommonVariant& work) {
    return pauseTimeMaximum(ctx, work, device::relayCleaning, item::manu_relay_clean_time_pause);
}

}  // namespace variables::scalar
