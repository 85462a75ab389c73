// The menus' part of the index.
#include "items/menus/menu_rows.h"

namespace {
struct MenuRows;  // names the table in RowFault
constexpr KindIndex index = indexRows(objectKindMenu, [](auto add) { menus::forEachRow(add); });
static_assert(RowFault<MenuRows, index.fault.kind, index.fault.id>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindMenu>(std::int32_t id) {
    return index.entries[static_cast<std::size_t>(id)];
}
