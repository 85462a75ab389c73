// executeMethod: finds the method's procedure by identifier and runs it in
// the frame that is the same for every method (runMethod).
//
// The procedure table holds each of the device's methods exactly once; the
// build checks it against the catalogue.
#include "items/methods/method_execution.h"

#include <array>

#include "items/methods/procedures.h"

namespace methods {

namespace {

struct ProcedureEntry {
    std::int32_t method;
    Procedure procedure;
};

constexpr ProcedureEntry procedureTable[] = {
    {item::CommError_IgnoreAllErrors, commErrorIgnoreAllErrors},
    {item::CommError_CheckAllErrors, commErrorCheckAllErrors},
    {item::CommError_DefaultHandling, commErrorDefaultHandling},
    {item::std_Save, emptyProcedure},
    {item::SEPARATOR, emptyProcedure},
    {item::std_Eigenschaften, emptyProcedure},
    {item::std_Comparison, emptyProcedure},
    {item::std_Print, emptyProcedure},
    {item::std_PrintPreview, emptyProcedure},
    {item::std_PrintSetup, emptyProcedure},
    {item::std_PageSetup, emptyProcedure},
    {item::std_Schriftfelder, emptyProcedure},
    {item::std_Exit, emptyProcedure},
    {item::std_NodeAddress, emptyProcedure},
    {item::std_LoadinDevice, emptyProcedure},
    {item::std_LoadinPC, emptyProcedure},
    {item::std_Funktionsleiste, emptyProcedure},
    {item::std_Statuszeile, emptyProcedure},
    {item::std_Update, emptyProcedure},
    {item::std_HilfeGeraet, emptyProcedure},
    {item::std_Hilfethemen, emptyProcedure},
    {item::std_HilfeKontext, emptyProcedure},
    {item::std_HilfeEinfuehrung, emptyProcedure},
    {item::std_HilfeErsteSchritte, emptyProcedure},
    {item::std_Hilfebenutzen, emptyProcedure},
    {item::std_Info, emptyProcedure},
    {item::std_Einstellungen, emptyProcedure},
    {item::std_Untereintraege, emptyProcedure},
    {item::meth_set_pv_upper_limit_ONLINE, methSetPvUpperLimit},
    {item::method_phys_factory_reset_params, methodPhysFactoryResetParams},
    {item::method_phys_factory_reset_warm, methodPhysFactoryResetWarm},
    {item::method_phys_factory_reset_address, methodPhysFactoryResetAddress},
    {item::method_phys_factory_reset_device_specific, methodPhysFactoryResetDeviceSpecific},
    {item::GetNumericSoftwareRevision, getNumericSoftwareRevision},
    {item::method_delay_1s, methodDelay1s},
    {item::method_delay_3s_with_text, methodDelay3sWithText},
    {item::meth_read_temperature_params, methReadTemperatureParams},
    {item::meth_read_function_params, methReadFunctionParams},
    {item::meth_read_function_params_1, methReadFunctionParams1},
    {item::meth_read_function_params_2, methReadFunctionParams2},
    {item::meth_read_function_params_PID, methReadFunctionParamsPID},
    {item::meth_read_function_params_timer, methReadFunctionParamsTimer},
    {item::meth_read_function_params_clean, methReadFunctionParamsClean},
    {item::meth_read_conc_table_general, methReadConcTableGeneral},
    {item::meth_read_conc_table_edit, methReadConcTableEdit},
    {item::meth_read_alpha_table_general, methReadAlphaTableGeneral},
    {item::meth_read_alpha_table_edit, methReadAlphaTableEdit},
    {item::meth_read_alarm_status_params, methReadAlarmStatusParams},
    {item::meth_set_pv_upper_limit, methSetPvUpperLimit},
    {item::method_set, emptyProcedure},
    {item::method_reset_sensor, methodResetSensor},
    {item::method_reset_general, methodResetGeneral},
    {item::method_select_relay, methodSelectRelay},
    {item::method_message_no_relays, methodMessageNoRelays},
    {item::method_message_no_access, methodMessageNoAccess},
    {item::method_select_relay_function, methodSelectRelayFunction},
    {item::pre_read_download_variables, emptyProcedure},
    {item::pre_read_dependencies_level_1, preReadDependenciesLevel1},
    {item::pre_read_dependencies_level_2, preReadDependenciesLevel2},
    {item::pre_write_upload_variables, preWriteUploadVariables},
    {item::pre_write_dependencies, preWriteDependencies},
    {item::method_manu_mode_remember, methodManuModeRemember},
    {item::method_write_manu_mode, methodWriteManuMode},
    {item::method_WriteToDevice_PRE_WRITE, methodWriteToDevicePreWrite},
    {item::pre_write_upload_variables_lock, preWriteUploadVariablesLock},
    {item::post_write_upload_variables_lock, postWriteUploadVariablesLock},
};

// The procedure of each identifier; null where no method is.
struct ProcedureIndex {
    std::array<Procedure, itemTableSize> procedures{};
    bool sound = true;  // every method once, nothing else
};

consteval ProcedureIndex buildProcedureIndex() {
    ProcedureIndex index;
    std::array<int, itemTableSize> count{};  // entries per identifier
    for (const ProcedureEntry& entry : procedureTable) {
        if (!isItemOfKind(entry.method, objectKindMethod) || count[static_cast<std::size_t>(entry.method)]++ > 0)
            index.sound = false;
        else
            index.procedures[static_cast<std::size_t>(entry.method)] = entry.procedure;
    }
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, objectKindMethod) && count[static_cast<std::size_t>(id)] == 0) index.sound = false;
    return index;
}

constexpr ProcedureIndex procedureIndex = buildProcedureIndex();
static_assert(procedureIndex.sound, "every method needs exactly one procedure, and only methods have one");

}  // namespace

int executeMethod(ItemContext& ctx, const CDDDefinition& requested, int hostArgument, bool suppressAbort) {
    std::int32_t id = requested.getID();
    if (id < 0) return -1;
    if (!isItemOfKind(id, objectKindMethod)) {
        ctx.report("illegal method ID (execute)");
        return -1;
    }
    return runMethod(ctx, requested, hostArgument, suppressAbort, procedureIndex.procedures[static_cast<std::size_t>(id)]);
}

}  // namespace methods
