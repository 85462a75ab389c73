// The enumerated variables' tables, as the index collects them: one line per
// group file below.
#pragma once

#include "items/kit/item_rows.h"
#include "items/variables/enumerated_bit.h"
#include "items/variables/enumerated_comm_errors.h"
#include "items/variables/enumerated_identity.h"
#include "items/variables/enumerated_manufacturers.h"
#include "items/variables/enumerated_static.h"

namespace variables::enumerated {

// Until every enumerated variable has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(identityRows));
    add(rowsOf<&apply>(menuPointerRows));
    add(rowsOf<&apply>(gsdSlotRows));
    add(rowsOf<&apply>(commErrorRows));
    add(rowsOf<&apply>(bitEnumeratedRows));
    add(rowsOf<&apply>(staticRows));
    add(rowsOf<&apply>(manufacturerRows));
}

}  // namespace variables::enumerated
