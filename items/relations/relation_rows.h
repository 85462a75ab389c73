// The rows of the relations, as the index collects them: every table of
// items/relations/ with its routine.
#pragma once

#include "items/kit/item_rows.h"

namespace relations {

// Until every relation has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    (void)add;
}

}  // namespace relations
