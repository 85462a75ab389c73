// The methods' part of the index.
#include "items/methods/method_rows.h"

namespace {
struct MethodRows;  // names the table in RowFault
constexpr KindIndex index = indexRows(objectKindMethod, [](auto add) { methods::forEachRow(add); });
static_assert(RowFault<MethodRows, index.fault.kind, index.fault.id>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindMethod>(std::int32_t id) {
    return index.entries[static_cast<std::size_t>(id)];
}
