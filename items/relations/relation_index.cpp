// The refresh and unit relations' parts of the index.
#include "items/relations/relation_rows.h"

namespace {
// These empty types exist only to carry a table's name into RowFault, so that a failed
// static_assert below shows which table, of which kind and which identifier, broke the index.
struct RefreshRows;  // name the tables in RowFault
struct UnitRows;
// Both indexes walk the same tables through forEachRow; each is built for one kind only, and any
// fault it finds stops the build here.
constexpr KindIndex refreshIndex = indexRows(objectKindRefresh, [](auto add) { relations::forEachRow(add); });
static_assert(RowFault<RefreshRows, refreshIndex.fault.kind, refreshIndex.fault.id>::none);
constexpr KindIndex unitIndex = indexRows(objectKindUnit, [](auto add) { relations::forEachRow(add); });
static_assert(RowFault<UnitRows, unitIndex.fault.kind, unitIndex.fault.id>::none);
}  // namespace

// The identifier is the position in entries directly, so callers pass identifiers of this kind, as
// the registration does with the unit identifiers.
template <>
const IndexEntry& kindIndexEntry<objectKindRefresh>(std::int32_t id) {
    return refreshIndex.entries[static_cast<std::size_t>(id)];
}
template <>
const IndexEntry& kindIndexEntry<objectKindUnit>(std::int32_t id) {
    return unitIndex.entries[static_cast<std::size_t>(id)];
}
