// The device's own methods: computed values, resets, relay selection,
// messages and delays, parameter re-reads and the actions around upload and
// download (91 to 645). One row per method, in identifier order.
#pragma once

#include "items/methods/method_row.h"

namespace methods {

// The help of method_set, the transfer command of the device menus.
inline constexpr const char* transferHelp =
    u8"Transfer: Transfers the inputs to the field device  |de|Übertragen: Überträgt Eingaben zum Feldgerät.  |fr|Transférer : transfère les entrées à l'appareil de terrain.  |it|Trasferisci: Trasferisce dati all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato de campo."_l1;

// Each row ties an item identifier to the procedure the host runs for it, plus a label whose
// translations follow "|de|", "|fr|", "|it|" and "|es|" markers. The same procedure,
// methSetPvUpperLimit, serves two identifiers: the offline one carries accessOffline and the
// _ONLINE one does not. The rows for method_message_no_relays, method_message_no_access and
// method_write_manu_mode must stay, because methodSelectRelayFunction and
// methodWriteToDevicePreWrite reach them by identifier through callMethod. method_set and
// pre_read_download_variables run emptyProcedure. pre_read_download_variables and both
// pre_write_upload_variables rows are marked methodClassInput.
inline constexpr MethodRow deviceMethods[] = {
    {.id = item::meth_set_pv_upper_limit_ONLINE, .procedure = methSetPvUpperLimit, .label = u8"Set PV upper limit"_l1},
    {.id = item::method_phys_factory_reset_params, .procedure = methodPhysFactoryResetParams, .label = u8"Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"_l1},
    {.id = item::method_phys_factory_reset_warm, .procedure = methodPhysFactoryResetWarm, .label = u8"Warm start  |de|Warmstart  |fr|Démarrage à chaud  |it|Avvio a caldo  |es|Arranque en caliente"_l1},
    {.id = item::method_phys_factory_reset_address, .procedure = methodPhysFactoryResetAddress, .label = u8"Reset Address to '126'  |de|Rücksetzen der Adresse auf '126'  |fr|Remise de l'adresse à '126'  |it|Riportare l'indirizzo su '126'  |es|Reponer dirección a '126'"_l1},
    {.id = item::method_phys_factory_reset_device_specific, .procedure = methodPhysFactoryResetDeviceSpecific, .label = u8"Reset (device specific)  |de|Rücksetzen (Gerätespezifisch)  |fr|Remise à zéro (spécifique à l'appareil)  |it|Reset (specifico per il tipo di dispositivo)  |es|Reset (específ. aparato)"_l1},
    {.id = item::GetNumericSoftwareRevision, .procedure = getNumericSoftwareRevision, .label = u8"GetNumericSoftwareRevision"_l1},
    {.id = item::method_delay_1s, .procedure = methodDelay1s, .label = u8"method_delay_1s"_l1},
    {.id = item::method_delay_3s_with_text, .procedure = methodDelay3sWithText, .label = u8"method_delay_3s"_l1, .access = accessOffline},
    {.id = item::meth_read_temperature_params, .procedure = methReadTemperatureParams, .label = u8"meth_read_manu_temperature_offset"_l1},
    {.id = item::meth_read_function_params, .procedure = methReadFunctionParams, .label = u8"meth_read_function_params"_l1},
    {.id = item::meth_read_function_params_1, .procedure = methReadFunctionParams1, .label = u8"meth_read_function_params_1"_l1},
    {.id = item::meth_read_function_params_2, .procedure = methReadFunctionParams2, .label = u8"meth_read_function_params_2"_l1},
    {.id = item::meth_read_function_params_PID, .procedure = methReadFunctionParamsPID, .label = u8"meth_read_function_params_PID"_l1},
    {.id = item::meth_read_function_params_timer, .procedure = methReadFunctionParamsTimer, .label = u8"meth_read_function_params_timer"_l1},
    {.id = item::meth_read_function_params_clean, .procedure = methReadFunctionParamsClean, .label = u8"meth_read_function_params_clean"_l1},
    {.id = item::meth_read_conc_table_general, .procedure = methReadConcTableGeneral, .label = u8"meth_read_conc_table_general"_l1},
    {.id = item::meth_read_conc_table_edit, .procedure = methReadConcTableEdit, .label = u8"meth_read_conc_table_edit"_l1},
    {.id = item::meth_read_alpha_table_general, .procedure = methReadAlphaTableGeneral, .label = u8"meth_read_alpha_table_general"_l1},
    {.id = item::meth_read_alpha_table_edit, .procedure = methReadAlphaTableEdit, .label = u8"meth_read_alpha_table_edit"_l1},
    {.id = item::meth_read_alarm_status_params, .procedure = methReadAlarmStatusParams, .label = u8"meth_read_alarm_status_params"_l1},
    {.id = item::meth_set_pv_upper_limit, .procedure = methSetPvUpperLimit, .label = u8"Set PV upper limit"_l1, .access = accessOffline},
    {.id = item::method_set, .procedure = emptyProcedure, .label = u8"Transfer  |de|Übertragen  |fr|Transférer  |it|Trasferisci  |es|Transferir"_l1, .help = transferHelp},
    {.id = item::method_reset_sensor, .procedure = methodResetSensor, .label = u8"Sensor reset  |de|Sensor reset  |fr|Reset capteur  |it|Reset sensore"_l1},
    {.id = item::method_reset_general, .procedure = methodResetGeneral, .label = u8"General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale"_l1},
    {.id = item::method_select_relay, .procedure = methodSelectRelay, .label = u8"Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele"_l1},
    {.id = item::method_message_no_relays, .procedure = methodMessageNoRelays, .label = u8" "_l1},
    {.id = item::method_message_no_access, .procedure = methodMessageNoAccess, .label = u8" "_l1},
    {.id = item::method_select_relay_function, .procedure = methodSelectRelayFunction, .label = u8"Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo"_l1},
    {.id = item::pre_read_download_variables, .procedure = emptyProcedure, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::pre_read_dependencies_level_1, .procedure = preReadDependenciesLevel1, .label = u8" "_l1},
    {.id = item::pre_read_dependencies_level_2, .procedure = preReadDependenciesLevel2, .label = u8" "_l1},
    {.id = item::pre_write_upload_variables, .procedure = preWriteUploadVariables, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::pre_write_dependencies, .procedure = preWriteDependencies, .label = u8" "_l1},
    {.id = item::method_manu_mode_remember, .procedure = methodManuModeRemember, .label = u8""_l1, .access = accessOffline},
    {.id = item::method_write_manu_mode, .procedure = methodWriteManuMode, .label = u8""_l1},
    {.id = item::method_WriteToDevice_PRE_WRITE, .procedure = methodWriteToDevicePreWrite, .label = u8""_l1},
    {.id = item::pre_write_upload_variables_lock, .procedure = preWriteUploadVariablesLock, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::post_write_upload_variables_lock, .procedure = postWriteUploadVariablesLock, .label = u8""_l1},
};

}  // namespace methods
