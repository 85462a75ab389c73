// The rows of the variables, as the index collects them: the scalar tables
// and the enumerated tables, each with its routine.
#pragma once

#include "items/variables/enumerated_rows.h"
#include "items/variables/scalar_rows.h"

namespace variables {

template <class F>
constexpr void forEachRow(F&& add) {
    scalar::forEachRow(add);
    enumerated::forEachRow(add);
}

}  // namespace variables
