// The enumerated variables' tables, as the index collects them: one line per
// group file below.
#pragma once

#include "items/kit/item_rows.h"
#include "items/variables/enumerated_bit.h"
#include "items/variables/enumerated_comm_errors.h"
#include "items/variables/enumerated_diagnosis.h"
#include "items/variables/enumerated_identity.h"
#include "items/variables/enumerated_lock_gated.h"
#include "items/variables/enumerated_manufacturers.h"
#include "items/variables/enumerated_static.h"
#include "items/variables/enumerated_value_dependent.h"

namespace variables::enumerated {

// Calls add once for each group's table, each passed through rowsOf with apply as its template
// argument. prepareEnumeratedVariableRows gives this function a lambda that hands every table to
// the batch along with preparedRows.
template <class F>
constexpr void forEachRow(F&& add) {
    // The calls run in this fixed order, identity first and lock-gated last. Each table is a
    // constant array of EnumeratedRow from the group headers included above.
    add(rowsOf<&apply>(identityRows));
    add(rowsOf<&apply>(menuPointerRows));
    add(rowsOf<&apply>(gsdSlotRows));
    add(rowsOf<&apply>(commErrorRows));
    add(rowsOf<&apply>(bitEnumeratedRows));
    add(rowsOf<&apply>(staticRows));
    add(rowsOf<&apply>(manufacturerRows));
    add(rowsOf<&apply>(diagnosisRows));
    add(rowsOf<&apply>(valueDependentRows));
    add(rowsOf<&apply>(lockGatedRows));
}

}  // namespace variables::enumerated
