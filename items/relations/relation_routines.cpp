// The routines of the refresh and unit relations. Each set a row names is
// made once, by the first registration; every request hands the relation new
// copies. The unit variable that follows the operating mode is chosen on
// each request.
#include "items/kit/prepared_rows.h"
#include "items/relations/relation_rows.h"

namespace relations {

namespace {

// Converts each identifier to its catalogue definition and keeps the row's order, so a set lists
// its items as the row lists them.
CDDVariableDefinitionSet definitionSet(const ItemSet& ids) {
    CDDVariableDefinitionSet set;
    for (std::int32_t id : ids) set.Insert(catalogueDefinition(id));
    return set;
}

// reread comes first so that prepare's braced list below fills it from row.reread and not from
// row.changed.
struct PreparedRefresh {
    CDDVariableDefinitionSet reread, changed;
};

struct PreparedUnit {
    CDDVariableDefinitionSet reread;
};

PreparedRefresh prepare(const RefreshRow& row) { return {definitionSet(row.reread), definitionSet(row.changed)}; }
PreparedUnit prepare(const UnitRow& row) { return {definitionSet(row.reread)}; }

// Both are empty at start-up and are filled by prepareRelationRows; with() then hands the prepared
// sets for one row to its callback.
constinit PreparedRows<RefreshRow, PreparedRefresh> preparedRefreshRows(prepare);
constinit PreparedRows<UnitRow, PreparedUnit> preparedUnitRows(prepare);

// Each request gets heap copies, which the relation adopts, so the prepared sets are never handed
// over and stay for the next request; reread is set before changed.
void put(CDDRefresh& refresh, const PreparedRefresh& prepared) {
    refresh.setReread(new CDDVariableDefinitionSet(prepared.reread));
    refresh.setChanged(new CDDVariableDefinitionSet(prepared.changed));
    refresh.putAttributesAvailable(true);
}

// chosenBy 0 is a fixed unit. Otherwise choose gives the position of the first matching case or a
// negative value: manu_mode at 1 gives position 1 and so manu_unit_display_concentration, while 2
// matches nothing and falls back to manu_unit_display_conductivity.
std::int32_t unitVariable(ItemContext& ctx, const UnitVariable& unit) {
    if (unit.chosenBy == 0) return unit.variable;
    int chosen = choose(ctx, unit.chosenBy, unit.cases);
    return chosen < 0 ? unit.variable : unit.units[static_cast<std::size_t>(chosen)];
}

// The unit variable is read from the current state on each call and is put before the reread set.
void put(ItemContext& ctx, CDDUnit& unit, const UnitRow& row, const PreparedUnit& prepared) {
    unit.putUnit(ctx.definition(unitVariable(ctx, row.unit)));
    unit.setReread(new CDDVariableDefinitionSet(prepared.reread));
    unit.putAttributesAvailable(true);
}

}  // namespace

void applyRefresh(ItemContext&, CDDRefresh& refresh, const RefreshRow& row) {
    preparedRefreshRows.with(row, [&](const PreparedRefresh& prepared) { put(refresh, prepared); });
}

void applyUnit(ItemContext& ctx, CDDUnit& unit, const UnitRow& row) {
    preparedUnitRows.with(row, [&](const PreparedUnit& prepared) { put(ctx, unit, row, prepared); });
}

}  // namespace relations

// Uses the same forEachRow as the index, so every row that the index knows is also prepared.
void prepareRelationRows(PreparedRowsBatch& batch) {
    batch.add(relations::preparedRefreshRows, [](auto add) { relations::forEachRow(add); });
    batch.add(relations::preparedUnitRows, [](auto add) { relations::forEachRow(add); });
}
