// The variables' part of the index.
#include "items/variables/variable_rows.h"

namespace {
struct VariableRows;  // names the table in RowFault
constexpr KindIndex index = indexRows(objectKindVariable, [](auto add) { variables::forEachRow(add); });
static_assert(RowFault<VariableRows, index.fault.kind, index.fault.id>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindVariable>(std::int32_t id) {
    return index.entries[static_cast<std::size_t>(id)];
}
