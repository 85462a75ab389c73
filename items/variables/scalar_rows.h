// The scalar variables' tables, as the index collects them: add one line per
// group file below.
#pragma once

#include "items/kit/item_rows.h"
#include "items/variables/scalar_conditional_float.h"
#include "items/variables/scalar_conditional_unsigned.h"
#include "items/variables/scalar_plain_float_integer.h"
#include "items/variables/scalar_plain_unsigned.h"
#include "items/variables/scalar_routine.h"
#include "items/variables/scalar_strings.h"

namespace variables::scalar {

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(plainUnsignedRows));
    add(rowsOf<&apply>(plainFloatRows));
    add(rowsOf<&apply>(plainIntegerRows));
    add(rowsOf<&apply>(stringRows));
    add(rowsOf<&apply>(placeholderRows));
    add(rowsOf<&apply>(conditionalFloatRows));
    add(rowsOf<&apply>(conditionalUnsignedRows));
}

}  // namespace variables::scalar
