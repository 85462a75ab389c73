// The menus' prepared rows and the routine the index calls for a menu.
//
// A row's texts and action lists never change, and neither do the entries of
// a menu without If or Select: those are made into the support library's
// objects once, by the first registration, and every request hands the menu
// copies. A menu with If or Select blocks walks them on each request, reading
// what its conditions need.
#include "items/menus/menu_row.h"

#include <algorithm>

#include "items/kit/prepared_rows.h"
#include "items/menus/menu_rows.h"

namespace menus {

namespace {

std::optional<CDDDefinitionList> actionList(std::span<const std::int32_t> methods) {
    if (methods.empty()) return std::nullopt;  // no list is set
    CDDDefinitionList list;
    for (std::int32_t method : methods) list.Add(catalogueDefinition(method), -1, -1);
    return list;
}

bool entriesFixed(const MenuRow& row) {
    return std::all_of(row.entries.begin(), row.entries.end(),
                       [](const MenuNode& node) { return node.kind == NodeKind::Entry; });
}

constinit PreparedRows<MenuRow, PreparedMenu> preparedRows(prepare);

}  // namespace

PreparedMenu prepare(const MenuRow& row) {
    PreparedMenu prepared;
    prepared.label = preparedText(row.label);
    if (row.help != nullptr) prepared.help = CStrPP(row.help);
    prepared.preReadActions = actionList(row.preReadActions);
    prepared.preWriteActions = actionList(row.preWriteActions);
    prepared.postWriteActions = actionList(row.postWriteActions);
    if (entriesFixed(row)) {
        CDDMenuItemList& entries = prepared.entries.emplace();
        for (const MenuNode& node : row.entries) {
            CDDMenuItem item(catalogueDefinition(node.value));
            if (node.readOnly) item.putQualification(qualifyReadOnly, true);
            entries.Add(item, -1, -1);
        }
    }
    return prepared;
}

void apply(ItemContext& ctx, CDDMenu& menu, const MenuRow& row) {
    preparedRows.with(row, [&](const PreparedMenu& prepared) { fillMenu(ctx, menu, row, prepared); });
}

}  // namespace menus

void prepareMenuRows(PreparedRowsBatch& batch) {
    batch.add(menus::preparedRows, [](auto add) { menus::forEachRow(add); });
}
