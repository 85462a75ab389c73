// The rows of the menus, as the index collects them: every table of
// items/menus/ with its routine. Every menu of the catalogue has exactly one
// row; the index refuses to build otherwise.
#pragma once

#include "items/kit/item_rows.h"
#include "items/menus/menus_application.h"
#include "items/menus/menus_offline_tabs.h"
#include "items/menus/menus_online_dialogs.h"
#include "items/menus/menus_online_tabs.h"
#include "items/menus/menus_relay_function.h"
#include "items/menus/menus_transfer.h"

namespace menus {

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(applicationMenus));
    add(rowsOf<&apply>(onlineDialogMenus));
    add(rowsOf<&apply>(offlineTabMenus));
    add(RowTable<&apply, MenuRow>{onlineTabMenus});
    add(rowsOf<&apply>(relayFunctionMenus));
    add(rowsOf<&apply>(transferMenus));
}

}  // namespace menus
