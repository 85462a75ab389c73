// The rows of the menus, as the index collects them: every table of
// items/menus/ with its routine.
#pragma once

#include "items/kit/item_rows.h"
#include "items/menus/menus_application.h"
#include "items/menus/menus_offline_tabs.h"
#include "items/menus/menus_online_dialogs.h"
#include "items/menus/menus_online_tabs.h"

namespace menus {

// Until every menu has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(applicationMenus));
    add(rowsOf<&apply>(onlineDialogMenus));
    add(rowsOf<&apply>(offlineTabMenus));
    add(RowTable<&apply, MenuRow>{onlineTabMenus});
}

}  // namespace menus
