// The rows of the methods, as the index collects them: every table of
// items/methods/ with its routine.
#pragma once

#include "items/kit/item_rows.h"
#include "items/methods/methods_device.h"
#include "items/methods/methods_host_menus.h"

namespace methods {

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(hostMenuMethods));
    add(rowsOf<&apply>(deviceMethods));
}

}  // namespace methods
