// The rows of the methods, as the index collects them: every table of
// items/methods/ with its routine.
#pragma once

#include "items/kit/item_rows.h"

namespace methods {

// Until every method has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    (void)add;
}

}  // namespace methods
