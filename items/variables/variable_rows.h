// The rows of the variables, as the index collects them: every table of
// items/variables/ with its routine.
#pragma once

#include "items/kit/item_rows.h"

namespace variables {

// Until every variable has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    (void)add;
}

}  // namespace variables
