// The procedures of the device's methods, one function each, grouped as the
// device description groups them. Each runs inside runMethod's frame.
#pragma once

#include "items/kit/latin1.h"
#include "items/kit/variable_handling.h"
#include "items/methods/method_run.h"

namespace methods {

// The answer to a locked device, from the reset, relay and upload methods.
inline constexpr const char* noAccessText =
    u8"No access!\nAccess code required\nsee Menu Device -> Access code  "
    u8"|de|Kein Zugriff!\nCode Eingabe erforderlich\ns. Menü Gerät -> Verriegelung  "
    u8"|fr|Pas d'entrée!\nEntrée code nécessaire\n  "
    u8"|it|Nessun accesso!\nCodice accesso necessaria\n"_l1;

// 32-bit arithmetic on values the host answers, wrapping around as the
// device description's 32-bit integers do, never overflowing.
constexpr std::int32_t wrap32(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Communication-error filter (comm_error_procedures.cpp).
void commErrorIgnoreAllErrors(MethodRun& run);
void commErrorCheckAllErrors(MethodRun& run);
void commErrorDefaultHandling(MethodRun& run);

// Resets (reset_procedures.cpp).
void methodPhysFactoryResetParams(MethodRun& run);
void methodPhysFactoryResetWarm(MethodRun& run);
void methodPhysFactoryResetAddress(MethodRun& run);
void methodPhysFactoryResetDeviceSpecific(MethodRun& run);
void methodResetSensor(MethodRun& run);
void methodResetGeneral(MethodRun& run);

// Relay selection, messages and delays (relay_procedures.cpp).
void methodDelay1s(MethodRun& run);
void methodDelay3sWithText(MethodRun& run);
void methodMessageNoRelays(MethodRun& run);
void methodMessageNoAccess(MethodRun& run);
void methodSelectRelay(MethodRun& run);
void methodSelectRelayFunction(MethodRun& run);

// Computed values (computed_value_procedures.cpp).
void methSetPvUpperLimit(MethodRun& run);
void getNumericSoftwareRevision(MethodRun& run);

// Parameter re-reads (reread_procedures.cpp).
void methReadTemperatureParams(MethodRun& run);
void methReadFunctionParams(MethodRun& run);
void methReadFunctionParams1(MethodRun& run);
void methReadFunctionParams2(MethodRun& run);
void methReadFunctionParamsPID(MethodRun& run);
void methReadFunctionParamsTimer(MethodRun& run);
void methReadFunctionParamsClean(MethodRun& run);
void methReadConcTableGeneral(MethodRun& run);
void methReadConcTableEdit(MethodRun& run);
void methReadAlphaTableGeneral(MethodRun& run);
void methReadAlphaTableEdit(MethodRun& run);
void methReadAlarmStatusParams(MethodRun& run);

// Upload and download actions (transfer_procedures.cpp).
void preReadDependenciesLevel1(MethodRun& run);
void preReadDependenciesLevel2(MethodRun& run);
void preWriteUploadVariables(MethodRun& run);
void preWriteDependencies(MethodRun& run);
void methodManuModeRemember(MethodRun& run);
void methodWriteManuMode(MethodRun& run);
void methodWriteToDevicePreWrite(MethodRun& run);
void preWriteUploadVariablesLock(MethodRun& run);
void postWriteUploadVariablesLock(MethodRun& run);

}  // namespace methods
