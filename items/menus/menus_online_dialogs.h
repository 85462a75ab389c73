// The host's function menus, the online windows and the online dialogs with
// their pages, apart from the parameter tables: the observe, trend,
// diagnosis, reset and lock menus, the display and diagnosis windows, the
// dialogs that the specialist's Device menu opens, and the trend window, MRS
// dialog, physical block page and master reset dialog that no menu lists.
// All are static. The master reset dialog and its page are the only menus
// with a help text.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

// Texts that several menus share.
inline constexpr const char* observeLabel = "Observe  |de| Beobachten";
// Shared by DTM_diagnosis_menu and OnlineWindow_diagnosis, so changing it renames both. Each text
// is English first, then segments each opened by a |xx| language marker. Texts with non-ASCII
// characters, like this one, are u8 literals with the _l1 suffix from latin1.h. Pure-ASCII texts
// such as observeLabel stay plain literals.
inline constexpr const char* deviceStatusLabel =
    u8"Device Status  |de|Gerätezustand  |fr|Etat de l'appareil  |it|Stato del dispositivo  |es|Estado del aparato"_l1;
// Label of both OnlineWindow_yt and its page Page_yt_unavailable. Only the bar under them,
// Bar_yt_unavailable, writes its own "not available" text.
inline constexpr const char* ytDiagramLabel =
    u8"Y t diagram  |de|Verlaufskurve  |fr|Diagramme  |it|Diagramma del tempo  |es|Curva de evolución"_l1;
// Shared by the general pages of the concentration and alpha tables. Page_diagnosis_general writes
// its own General text, with different Italian and an added Spanish segment, so editing this text
// leaves that page unchanged.
inline constexpr const char* tableGeneralLabel = u8"General  |de|Allgemein  |fr|Général  |it|Generalemente"_l1;
// Shared by the edit pages of the concentration and alpha tables. It is plain ASCII, hence no u8
// prefix and no _l1 suffix.
inline constexpr const char* tableEditLabel = "Read/Edit  |de|Lesen/Editieren  |fr|Lire/Editer  |it|Elaborare";
// Label of both master reset rows, OnlineDialog_reset and Page_reset, which also share their help
// and entries.
inline constexpr const char* masterResetLabel =
    u8"Master Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset maestro"_l1;
// The five language segments are adjacent u8 literals that the compiler joins into one string. The
// _l1 suffix on the last one then applies to the joined whole.
inline constexpr const char* masterResetHelp =
    u8"Commands the field device electronics to reset.  |de|Bewirkt ein Rücksetzen der Feldgeräte-Elektronik.  "
    u8"|fr|Commande la remise à zéro du système électronique de l'appareil de terrain.  "
    u8"|it|Genera un reset della parte elettronica degli apparecchi di campo.  "
    u8"|es|Efectúa un reset de la electrónica del aparato de campo."_l1;

// function menus
inline constexpr MenuNode measuredValues_entries[] = {
    Entry(item::manu_meas_value_main), Entry(item::manu_analog_value), Entry(item::manu_meas_value_temperature)};
// Listed by both DTM_diagnosis_menu and OnlineWindow_diagnosis. Its two items are pages that have
// rows of their own further down in onlineDialogMenus.
inline constexpr MenuNode diagnosisPages_entries[] = {Entry(item::Page_diagnosis_general), Entry(item::Page_diagnosis_status)};
// Holds the same single item as OnlineDialog_reset_device_entries but is a separate array. Editing
// one leaves the reset menu and the reset dialog out of step.
inline constexpr MenuNode DTM_Reset_menu_entries[] = {Entry(item::manu_reset_device)};
// Holds the same single item as OnlineDialog_access_code_entries in a separate array. The lock
// menu and the access code dialog must be edited together to stay alike.
inline constexpr MenuNode DTM_lock_unlock_menu_entries[] = {Entry(item::manu_alarm_enable_code)};

// online windows and their pages
inline constexpr MenuNode OnlineWindow_display_entries[] = {
    Entry(item::BarVal_manu_meas_value_main), Entry(item::Val_manu_analog_value), Entry(item::BarVal_manu_meas_value_temperature)};
// First of the display window's three items: the main measured value, then its lower and upper
// limit. Its row, like those of the other two display items, has a single space as label.
inline constexpr MenuNode BarVal_manu_meas_value_main_entries[] = {
    Entry(item::manu_meas_value_main), Entry(item::pv_lower_limit), Entry(item::pv_upper_limit)};
// The analog value is listed alone, with no limit variables, unlike the two bar items on either
// side of it.
inline constexpr MenuNode Val_manu_analog_value_entries[] = {Entry(item::manu_analog_value)};
// Built like the main value's bar: the temperature value, then its own lower and upper limit.
inline constexpr MenuNode BarVal_manu_meas_value_temperature_entries[] = {
    Entry(item::manu_meas_value_temperature), Entry(item::temp_lower_limit), Entry(item::temp_upper_limit)};
// Only the tag description and the install date carry ReadOnly marks; the other six are plain
// entries. This page's row is offline with access before labels, while its sibling
// Page_diagnosis_status is online with access after labels.
inline constexpr MenuNode Page_diagnosis_general_entries[] = {
    ReadOnly(item::phys_tag_desc), Entry(item::phys_manufacturer_id), Entry(item::phys_device_id), Entry(item::phys_serial_num),
    Entry(item::phys_software_rev), Entry(item::phys_hardware_rev), ReadOnly(item::phys_install_date), Entry(item::phys_actual_error_code)};
// Both diagnosis variables are marked read-only.
inline constexpr MenuNode Page_diagnosis_status_entries[] = {ReadOnly(item::phys_diagnosis), ReadOnly(item::phys_diagnosis_mask)};
// A three-level chain: the window lists one page, the page lists one bar, and the bar lists the
// main measured value. All three rows are offline with access before labels.
inline constexpr MenuNode OnlineWindow_yt_entries[] = {Entry(item::Page_yt_unavailable)};
inline constexpr MenuNode Page_yt_unavailable_entries[] = {Entry(item::Bar_yt_unavailable)};
inline constexpr MenuNode Bar_yt_unavailable_entries[] = {Entry(item::manu_meas_value_main)};

// online dialogs and their pages
inline constexpr MenuNode OnlineDialog_manu_mode_entries[] = {Entry(item::manu_mode)};
// The two pages hold the same pair of variables with their roles swapped.
inline constexpr MenuNode OnlineDialog_temperature_entries[] = {
    Entry(item::Page_set_temperature_absolute), Entry(item::Page_set_temperature_relative)};
// On the absolute page the process temperature entry is editable and the offset is read-only. The
// relative page below reverses both marks.
inline constexpr MenuNode Page_set_temperature_absolute_entries[] = {
    Entry(item::manu_temperature_process_entry), ReadOnly(item::manu_temperature_offset)};
inline constexpr MenuNode Page_set_temperature_relative_entries[] = {
    ReadOnly(item::manu_temperature_process_entry), Entry(item::manu_temperature_offset)};
inline constexpr MenuNode Menu_contact_output_entries[] = {
    Entry(item::OnlineDialog_select_relay_function), Entry(item::OnlineDialog_set_function_param)};
// The selected relay and its function are read-only and the enable flag is editable. SEPARATOR is
// added as an ordinary Entry and sets those apart from the two method items.
inline constexpr MenuNode OnlineDialog_select_relay_function_entries[] = {
    ReadOnly(item::manu_relay_select_relay), ReadOnly(item::manu_relay_function), Entry(item::manu_relay_enabled), Entry(item::SEPARATOR),
    Entry(item::method_select_relay), Entry(item::method_select_relay_function)};
inline constexpr MenuNode OnlineDialog_conc_table_entries[] = {Entry(item::Page_conc_table_general), Entry(item::Page_conc_table_edit)};
// The general page lets all four table settings be edited: material, edit, option and point
// number.
inline constexpr MenuNode Page_conc_table_general_entries[] = {
    Entry(item::manu_conc_tab_material), Entry(item::manu_conc_tab_edit), Entry(item::manu_conc_tab_option),
    Entry(item::manu_conc_tab_point_number)};
// Option and point number reappear read-only, since the general page is where they are edited. The
// point selection and the point's conductivity, concentration and temperature are editable, and
// the status is read-only.
inline constexpr MenuNode Page_conc_table_edit_entries[] = {
    ReadOnly(item::manu_conc_tab_option), ReadOnly(item::manu_conc_tab_point_number), Entry(item::manu_conc_tab_point_select),
    Entry(item::manu_conc_tab_conduct_org), Entry(item::manu_conc_tab_concentration), Entry(item::manu_conc_tab_temperature),
    ReadOnly(item::manu_conc_tab_status)};
inline constexpr MenuNode OnlineDialog_alpha_table_entries[] = {Entry(item::Page_alpha_table_general), Entry(item::Page_alpha_table_edit)};
// Unlike the concentration table's general page, it lists only option and point number, with no
// material or edit items.
inline constexpr MenuNode Page_alpha_table_general_entries[] = {Entry(item::manu_alpha_tab_option), Entry(item::manu_alpha_tab_point_number)};
// Same layout as the concentration edit page, with temperature and temperature coefficient as the
// editable point values.
inline constexpr MenuNode Page_alpha_table_edit_entries[] = {
    ReadOnly(item::manu_alpha_tab_option), ReadOnly(item::manu_alpha_tab_point_number), Entry(item::manu_alpha_tab_point_select),
    Entry(item::manu_alpha_tab_temperature), Entry(item::manu_alpha_tab_temp_coeff), ReadOnly(item::manu_alpha_tab_status)};
// The two pages share the error code selection: it is edited on the first page and shown read-only
// on the second.
inline constexpr MenuNode OnlineDialog_alarm_relays_entries[] = {Entry(item::Page_diagnose_code), Entry(item::Page_alarm_status)};
inline constexpr MenuNode Page_diagnose_code_entries[] = {Entry(item::manu_alarm_error_code_select)};
// Next to the read-only code selection, the error state, contact enable and cleaning trigger stay
// editable.
inline constexpr MenuNode Page_alarm_status_entries[] = {
    ReadOnly(item::manu_alarm_error_code_select), Entry(item::manu_alarm_error_state), Entry(item::manu_alarm_contact_enabled),
    Entry(item::manu_alarm_cleaning_trigger)};
// Holds the same item as DTM_lock_unlock_menu_entries, in its own array.
inline constexpr MenuNode OnlineDialog_access_code_entries[] = {Entry(item::manu_alarm_enable_code)};
inline constexpr MenuNode OnlineDialog_reset_device_entries[] = {Entry(item::manu_reset_device)};

// MRS dialog, physical block page, master reset dialog
inline constexpr MenuNode OnlineDialog_MRS_entries[] = {
    Entry(item::Page_MRS_actual_MRS), Entry(item::Page_MRS_edit_MRS), Entry(item::Page_MRS_setup)};
// Nine plain entries, none of them read-only.
inline constexpr MenuNode Page_diagnosis_phys_block_entries[] = {
    Entry(item::phys_blk_object), Entry(item::phys_blk_parent_class), Entry(item::phys_blk_class), Entry(item::phys_blk_dd_reference),
    Entry(item::phys_blk_dd_rev), Entry(item::phys_blk_profile), Entry(item::phys_blk_profile_rev), Entry(item::phys_st_rev),
    Entry(item::phys_actual_mode)};
// Shared by both master reset rows: the diagnosis variable, followed by three factory reset
// methods.
inline constexpr MenuNode masterReset_entries[] = {
    Entry(item::phys_diagnosis), Entry(item::method_phys_factory_reset_params), Entry(item::method_phys_factory_reset_warm),
    Entry(item::method_phys_factory_reset_address)};

// One row per menu, grouped like the entry arrays above. The designators must follow MenuRow's
// declaration order, which is why .help sits between .label and .entries. The three MRS pages give
// no .entries and so keep MenuRow's default. Offline access is set only on Page_diagnosis_general,
// the three y t rows and the two master reset rows. Access before labels is set on those same rows
// plus the observe menu, trend menu and physical block page. Every entry array is an inline
// constexpr namespace-scope variable with static storage, so the entries each row refers to stay
// valid for the whole run.
inline constexpr MenuRow onlineDialogMenus[] = {
    // function menus
    {.id = item::DTM_observe_menu, .access = accessOnline, .accessAt = AccessAt::BeforeLabels, .label = observeLabel, .entries = measuredValues_entries},
    {.id = item::DTM_trend_menu, .access = accessOnline, .accessAt = AccessAt::BeforeLabels, .label = observeLabel, .entries = measuredValues_entries},
    {.id = item::DTM_diagnosis_menu, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = deviceStatusLabel, .entries = diagnosisPages_entries},
    {.id = item::DTM_Reset_menu, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Reset|de|Reset", .entries = DTM_Reset_menu_entries},
    {.id = item::DTM_lock_unlock_menu, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Write Locking|de|Schreibschutz", .entries = DTM_lock_unlock_menu_entries},
    // online windows and their pages
    {.id = item::OnlineWindow_display, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Display  |de|Meßwertanzeige  |fr|Affichage des valeurs de mesure  |it|Visualizza valori di misura/processo  |es|Visualizar valores medidos"_l1, .entries = OnlineWindow_display_entries},
    {.id = item::BarVal_manu_meas_value_main, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = " ", .entries = BarVal_manu_meas_value_main_entries},
    {.id = item::Val_manu_analog_value, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = " ", .entries = Val_manu_analog_value_entries},
    {.id = item::BarVal_manu_meas_value_temperature, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = " ", .entries = BarVal_manu_meas_value_temperature_entries},
    {.id = item::OnlineWindow_diagnosis, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = deviceStatusLabel, .entries = diagnosisPages_entries},
    {.id = item::Page_diagnosis_general, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = u8"General  |de|Allgemein  |fr|Général  |it|Generale  |es|General"_l1, .entries = Page_diagnosis_general_entries},
    {.id = item::Page_diagnosis_status, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del aparato", .entries = Page_diagnosis_status_entries},
    {.id = item::OnlineWindow_yt, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = ytDiagramLabel, .entries = OnlineWindow_yt_entries},
    {.id = item::Page_yt_unavailable, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = ytDiagramLabel, .entries = Page_yt_unavailable_entries},
    {.id = item::Bar_yt_unavailable, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = u8"Y t diagram not available !  |de|Verlaufskurve nicht verfügbar !"_l1, .entries = Bar_yt_unavailable_entries},
    // online dialogs and their pages
    {.id = item::OnlineDialog_manu_mode, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Operating mode  |de|Betriebsart  |fr|Mode de fonctionnement  |it|Modo operativo", .entries = OnlineDialog_manu_mode_entries},
    {.id = item::OnlineDialog_temperature, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Temperature correction  |de|Temperaturkorrektur  |fr|Correction température  |it|Correzione temperatura"_l1, .entries = OnlineDialog_temperature_entries},
    {.id = item::Page_set_temperature_absolute, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Set absolute temperature  |de|Absolute Temperatur setzen  |fr|Température absolute  |it|Temperatura assoluta"_l1, .entries = Page_set_temperature_absolute_entries},
    {.id = item::Page_set_temperature_relative, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Set offset of temperature  |de|Temperaturoffset setzen  |fr|Offset Temperature  |it|Offset de temperatura", .entries = Page_set_temperature_relative_entries},
    {.id = item::Menu_contact_output, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Contact output  |de|Kontakt Ausgang  |fr|Sortie contact  |it|Uscita contatti", .entries = Menu_contact_output_entries},
    {.id = item::OnlineDialog_select_relay_function, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Relay function  |de|Kontaktfunktion  |fr|Fonction du relais  |it|Seleziona tipo", .entries = OnlineDialog_select_relay_function_entries},
    {.id = item::OnlineDialog_conc_table, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Concentration table  |de|Konzentrationstabelle  |fr|Tableau de concentration  |it|Tabella di conc.", .entries = OnlineDialog_conc_table_entries},
    {.id = item::Page_conc_table_general, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = tableGeneralLabel, .entries = Page_conc_table_general_entries},
    {.id = item::Page_conc_table_edit, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = tableEditLabel, .entries = Page_conc_table_edit_entries},
    {.id = item::OnlineDialog_alpha_table, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Alpha table  |de|Alpha-Tabelle  |fr|Tableau alpha  |it|Tabella di alfa", .entries = OnlineDialog_alpha_table_entries},
    {.id = item::Page_alpha_table_general, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = tableGeneralLabel, .entries = Page_alpha_table_general_entries},
    {.id = item::Page_alpha_table_edit, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = tableEditLabel, .entries = Page_alpha_table_edit_entries},
    {.id = item::OnlineDialog_alarm_relays, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Alarm relays  |de|Alarm Relais  |fr|Contact d'alarme  |it|Contacto di allarme", .entries = OnlineDialog_alarm_relays_entries},
    {.id = item::Page_diagnose_code, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Diag. code select  |de|Diagnosecode Auswahl  |fr|Sélection code diag.  |it|Selez. cod. diagn."_l1, .entries = Page_diagnose_code_entries},
    {.id = item::Page_alarm_status, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Alarm states  |de|Alarmstatus  |fr|Etat d'alarme  |it|Stato dell'allarme", .entries = Page_alarm_status_entries},
    {.id = item::OnlineDialog_access_code, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Access code  |de|Verriegelung  |fr|Verrouillage  |it|Blocco sicurezza", .entries = OnlineDialog_access_code_entries},
    {.id = item::OnlineDialog_reset_device, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = u8"Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset"_l1, .entries = OnlineDialog_reset_device_entries},
    // MRS dialog, physical block page, master reset dialog
    {.id = item::OnlineDialog_MRS, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "MRS  |de|MBU  |fr|MRS  |it|MRS", .entries = OnlineDialog_MRS_entries},
    {.id = item::Page_MRS_actual_MRS, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Actual MRS  |de|Aktueller MBU  |fr|MRS actuelle  |it|MRS attuale"},
    {.id = item::Page_MRS_edit_MRS, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Edit MRS  |de|Edit MBU  |fr|Edition MRS  |it|Edizione MRS"},
    {.id = item::Page_MRS_setup, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "Setup MRS  |de|Setup MBU  |fr|MRS configuration  |it|MRS setup"},
    {.id = item::Page_diagnosis_phys_block, .access = accessOnline, .accessAt = AccessAt::BeforeLabels, .label = u8"Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico"_l1, .entries = Page_diagnosis_phys_block_entries},
    {.id = item::OnlineDialog_reset, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = masterResetLabel, .help = masterResetHelp, .entries = masterReset_entries},
    {.id = item::Page_reset, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = masterResetLabel, .help = masterResetHelp, .entries = masterReset_entries},
};

}  // namespace menus
