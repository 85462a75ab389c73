// The rows of the commands, as the index collects them: every table of
// items/commands/ with its routine.
#pragma once

#include "items/kit/item_rows.h"

namespace commands {

// Until every command has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    (void)add;
}

}  // namespace commands
