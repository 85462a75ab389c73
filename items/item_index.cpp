// The index: every kind's rows, collected at compile time.
//
// A build fails when an item of the catalogue has no row, has two, has a row
// of another kind, or when a row names no item of the catalogue: the error
// names the identifier as IndexFault<id> (-1 for a row whose name is in no
// catalogue line).
#include "items/item_index.h"

#include <array>

#include "items/block.h"
#include "items/commands/command_rows.h"
#include "items/menus/menu_rows.h"
#include "items/methods/method_rows.h"
#include "items/kit/row_check.h"
#include "items/relations/relation_rows.h"
#include "items/variables/variable_rows.h"

namespace {

struct Index {
    std::array<IndexEntry, itemTableSize> entries{};
    std::int32_t fault = 0;
};

consteval Index buildIndex() {
    Index index;
    RowCheck check;
    auto add = [&](const auto& table) {
        table.each([&](const RowRef& row) {
            if (check.take(row.id, isItemOfKind(row.id, row.kind))) index.entries[static_cast<std::size_t>(row.id)] = row.entry;
        });
    };
    block::forEachRow(add);
    variables::forEachRow(add);
    commands::forEachRow(add);
    menus::forEachRow(add);
    methods::forEachRow(add);
    relations::forEachRow(add);
    check.requireRows([](std::int32_t id) { return catalogue[static_cast<std::size_t>(id)].name != nullptr; });
    index.fault = check.fault;
    return index;
}

constexpr Index index = buildIndex();

template <std::int32_t Fault>
struct IndexFault {
    static_assert(Fault == 0, "an item has no row, two rows or a row of another kind, or a row names no item");
};
template struct IndexFault<index.fault>;

}  // namespace

const IndexEntry* itemIndexEntry(std::int32_t id) {
    if (id < 1 || id >= itemTableSize || index.entries[static_cast<std::size_t>(id)].calculate == nullptr)
        return nullptr;
    return &index.entries[static_cast<std::size_t>(id)];
}
