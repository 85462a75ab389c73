// The rows of the commands, as the index collects them: every table of
// items/commands/ with its routine, in ascending command identifier.
#pragma once

#include "items/commands/command_block_diagnosis.h"
#include "items/commands/command_block_identity.h"
#include "items/kit/item_rows.h"

namespace commands {

// Until every command has its row, the rest only get the availability mark.
inline constexpr bool complete = false;

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(blockIdentityRows));
    add(rowsOf<&apply>(blockDiagnosisRows));
}

}  // namespace commands
