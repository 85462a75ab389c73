// The commands' part of the index.
#include "items/commands/command_rows.h"

namespace {
struct CommandRows;  // names the table in RowFault
constexpr KindIndex index = indexRows(objectKindCommand, [](auto add) { commands::forEachRow(add); });
static_assert(RowFault<CommandRows, index.fault.kind, index.fault.id>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindCommand>(std::int32_t id) {
    return index.entries[static_cast<std::size_t>(id)];
}
