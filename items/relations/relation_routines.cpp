// The routines of the refresh and unit relations. Each set a row names is
// made once, when the module loads; every request hands the relation new
// copies. The unit variable that follows the operating mode is chosen on
// each request.
#include "items/kit/prepared_rows.h"
#include "items/relations/relation_rows.h"

namespace relations {

namespace {

CDDVariableDefinitionSet definitionSet(const ItemSet& ids) {
    CDDVariableDefinitionSet set;
    for (std::int32_t id : ids) set.Insert(catalogueDefinition(id));
    return set;
}

struct PreparedRefresh {
    CDDVariableDefinitionSet reread, changed;
};

struct PreparedUnit {
    CDDVariableDefinitionSet reread;
};

PreparedRefresh prepare(const RefreshRow& row) { return {definitionSet(row.reread), definitionSet(row.changed)}; }
PreparedUnit prepare(const UnitRow& row) { return {definitionSet(row.reread)}; }

const PreparedRows<RefreshRow, PreparedRefresh> preparedRefreshRows(
    [](auto add) { forEachRow(add); }, [](const RefreshRow& row) { return prepare(row); });
const PreparedRows<UnitRow, PreparedUnit> preparedUnitRows([](auto add) { forEachRow(add); },
                                                           [](const UnitRow& row) { return prepare(row); });

void put(CDDRefresh& refresh, const PreparedRefresh& prepared) {
    refresh.setReread(new CDDVariableDefinitionSet(prepared.reread));
    refresh.setChanged(new CDDVariableDefinitionSet(prepared.changed));
    refresh.putAttributesAvailable(true);
}

std::int32_t unitVariable(ItemContext& ctx, const UnitVariable& unit) {
    if (unit.chosenBy == 0) return unit.variable;
    int chosen = choose(ctx, unit.chosenBy, unit.cases);
    return chosen < 0 ? unit.variable : unit.units[static_cast<std::size_t>(chosen)];
}

void put(ItemContext& ctx, CDDUnit& unit, const UnitRow& row, const PreparedUnit& prepared) {
    unit.putUnit(ctx.definition(unitVariable(ctx, row.unit)));
    unit.setReread(new CDDVariableDefinitionSet(prepared.reread));
    unit.putAttributesAvailable(true);
}

}  // namespace

void applyRefresh(ItemContext&, CDDRefresh& refresh, const RefreshRow& row) {
    if (const PreparedRefresh* prepared = preparedRefreshRows.find(row)) put(refresh, *prepared);
    else put(refresh, prepare(row));  // a row from outside the tables
}

void applyUnit(ItemContext& ctx, CDDUnit& unit, const UnitRow& row) {
    if (const PreparedUnit* prepared = preparedUnitRows.find(row)) put(ctx, unit, row, *prepared);
    else put(ctx, unit, row, prepare(row));  // a row from outside the tables
}

}  // namespace relations
