// The scalar variables' tables, as the index collects them: add one line per
// group file below.
#pragma once

#include "items/kit/item_rows.h"

namespace variables::scalar {

// Until every scalar variable has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    (void)add;
}

}  // namespace variables::scalar
