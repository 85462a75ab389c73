// The device's own methods: computed values, resets, relay selection,
// messages and delays, parameter re-reads and the actions around upload and
// download (91 to 645). One row per method, in identifier order.
#pragma once

#include "items/methods/method_row.h"

namespace methods {

// The help of method_set, the transfer command of the device menus.
inline constexpr const char* transferHelp =
    u8"Transfer: Transfers the inputs to the field device  |de|Übertragen: Überträgt Eingaben zum Feldgerät.  |fr|Transférer : transfère les entrées à l'appareil de terrain.  |it|Trasferisci: Trasferisce dati all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato de campo."_l1;

inline constexpr MethodRow deviceMethods[] = {
    {.id = item::meth_set_pv_upper_limit_ONLINE, .label = u8"Set PV upper limit"_l1},
    {.id = item::method_phys_factory_reset_params, .label = u8"Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"_l1},
    {.id = item::method_phys_factory_reset_warm, .label = u8"Warm start  |de|Warmstart  |fr|Démarrage à chaud  |it|Avvio a caldo  |es|Arranque en caliente"_l1},
    {.id = item::method_phys_factory_reset_address, .label = u8"Reset Address to '126'  |de|Rücksetzen der Adresse auf '126'  |fr|Remise de l'adresse à '126'  |it|Riportare l'indirizzo su '126'  |es|Reponer dirección a '126'"_l1},
    {.id = item::method_phys_factory_reset_device_specific, .label = u8"Reset (device specific)  |de|Rücksetzen (Gerätespezifisch)  |fr|Remise à zéro (spécifique à l'appareil)  |it|Reset (specifico per il tipo di dispositivo)  |es|Reset (específ. aparato)"_l1},
    {.id = item::GetNumericSoftwareRevision, .label = u8"GetNumericSoftwareRevision"_l1},
    {.id = item::method_delay_1s, .label = u8"method_delay_1s"_l1},
    {.id = item::method_delay_3s_with_text, .label = u8"method_delay_3s"_l1, .access = accessOffline},
    {.id = item::meth_read_temperature_params, .label = u8"meth_read_manu_temperature_offset"_l1},
    {.id = item::meth_read_function_params, .label = u8"meth_read_function_params"_l1},
    {.id = item::meth_read_function_params_1, .label = u8"meth_read_function_params_1"_l1},
    {.id = item::meth_read_function_params_2, .label = u8"meth_read_function_params_2"_l1},
    {.id = item::meth_read_function_params_PID, .label = u8"meth_read_function_params_PID"_l1},
    {.id = item::meth_read_function_params_timer, .label = u8"meth_read_function_params_timer"_l1},
    {.id = item::meth_read_function_params_clean, .label = u8"meth_read_function_params_clean"_l1},
    {.id = item::meth_read_conc_table_general, .label = u8"meth_read_conc_table_general"_l1},
    {.id = item::meth_read_conc_table_edit, .label = u8"meth_read_conc_table_edit"_l1},
    {.id = item::meth_read_alpha_table_general, .label = u8"meth_read_alpha_table_general"_l1},
    {.id = item::meth_read_alpha_table_edit, .label = u8"meth_read_alpha_table_edit"_l1},
    {.id = item::meth_read_alarm_status_params, .label = u8"meth_read_alarm_status_params"_l1},
    {.id = item::meth_set_pv_upper_limit, .label = u8"Set PV upper limit"_l1, .access = accessOffline},
    {.id = item::method_set, .label = u8"Transfer  |de|Übertragen  |fr|Transférer  |it|Trasferisci  |es|Transferir"_l1, .help = transferHelp},
    {.id = item::method_reset_sensor, .label = u8"Sensor reset  |de|Sensor reset  |fr|Reset capteur  |it|Reset sensore"_l1},
    {.id = item::method_reset_general, .label = u8"General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale"_l1},
    {.id = item::method_select_relay, .label = u8"Select relay  |de|Relais Auswahl  |fr|Choix du relais  |it|Seleziona rele"_l1},
    {.id = item::method_message_no_relays, .label = u8" "_l1},
    {.id = item::method_message_no_access, .label = u8" "_l1},
    {.id = item::method_select_relay_function, .label = u8"Select relay function  |de|Kontaktfunktion Auswahl  |fr|Choix du fonction du relais  |it|Seleziona tipo"_l1},
    {.id = item::pre_read_download_variables, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::pre_read_dependencies_level_1, .label = u8" "_l1},
    {.id = item::pre_read_dependencies_level_2, .label = u8" "_l1},
    {.id = item::pre_write_upload_variables, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::pre_write_dependencies, .label = u8" "_l1},
    {.id = item::method_manu_mode_remember, .label = u8""_l1, .access = accessOffline},
    {.id = item::method_write_manu_mode, .label = u8""_l1},
    {.id = item::method_WriteToDevice_PRE_WRITE, .label = u8""_l1},
    {.id = item::pre_write_upload_variables_lock, .label = u8" "_l1, .methodClass = methodClassInput},
    {.id = item::post_write_upload_variables_lock, .label = u8""_l1},
};

}  // namespace methods
