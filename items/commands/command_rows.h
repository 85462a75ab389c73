// The rows of the commands, as the index collects them: every table of
// items/commands/ with its routine, in ascending command identifier.
#pragma once

#include "items/commands/command_block_diagnosis.h"
#include "items/commands/command_block_identity.h"
#include "items/commands/command_slot_cleaning.h"
#include "items/commands/command_slot_measurement.h"
#include "items/commands/command_slot_monitoring.h"
#include "items/commands/command_slot_relay.h"
#include "items/commands/command_slot_service.h"
#include "items/kit/item_rows.h"

namespace commands {

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(blockIdentityRows));
    add(rowsOf<&apply>(blockDiagnosisRows));
    add(rowsOf<&apply>(slotMeasurementRows));
    add(rowsOf<&apply>(slotRelayRows));
    add(rowsOf<&apply>(slotCleaningRows));
    add(rowsOf<&apply>(slotServiceRows));
    add(rowsOf<&apply>(slotMonitoringRows));
}

}  // namespace commands
