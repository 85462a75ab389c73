// The rows of the relations, as the index collects them: every table of
// items/relations/ with its routine.
#pragma once

#include "items/kit/item_rows.h"
#include "items/relations/refresh_and_unit.h"

namespace relations {

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&applyRefresh>(refreshRows));
    add(rowsOf<&applyUnit>(unitRows));
}

}  // namespace relations
