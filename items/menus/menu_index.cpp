// The menus' part of the index.
#include "items/menus/menu_rows.h"

namespace {
constexpr KindIndex index = indexRows(objectKindMenu, [](auto add) { menus::forEachRow(add); });
static_assert(RowFault<index.fault>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindMenu>(std::int32_t id) {
    return index.entries[static_cast<std::size_t>(id)];
}
