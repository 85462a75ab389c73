// The application's menus: the two main menus with their File, Device, View,
// Options and Help menus, and the settings of communication-error handling
// (the dialog with its five pages and two plain lists). All are static; the
// method entries are the standard commands and SEPARATOR, which each list
// as a separator line of its own.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

// Texts that several menus share.
inline constexpr const char* mainMenuLabel =
    u8"&Main Menu  |de|&Hauptmenü  |fr|Menu &principal  |it|Menu P&rincipale  |es|&Menú principal"_l1;
// Shared by Menu_S_Device and Menu_M_Device. Like every label here, it is one string: an untagged
// first text, then one section after each |de|, |fr|, |it| and |es| tag, each section preceded by
// two spaces.
inline constexpr const char* deviceMenuLabel = u8"&Device  |de|&Gerät  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato"_l1;
// Shared by Menu_S_View and Menu_M_View, whose rows still give them different access: accessOnline
// for the specialist view and accessOffline for the maintenance view.
inline constexpr const char* viewMenuLabel = u8"View  |de|Ansicht  |fr|Affichage  |it|Visualizza  |es|Ver"_l1;
// Shared by all three options menus (Menu_Options, Menu_S_Options and Menu_M_Options), which
// differ only in their entries.
inline constexpr const char* optionsMenuLabel =
    u8"&Options  |de|&Extras  |fr|&Outils  |it|&Strumenti  |es|&Herramientas"_l1;

// Both main menus list only submenus. wellFormed accepts them because a menu is one of the three
// kinds an Entry may name, besides variables and methods. The walk adds the entries in the order
// written.
inline constexpr MenuNode Menu_Main_Specialist_entries[] = {Entry(item::Menu_S_Device), Entry(item::Menu_S_View), Entry(item::Menu_Options)};
inline constexpr MenuNode Menu_Main_Maintenance_entries[] = {Entry(item::Menu_M_Device), Entry(item::Menu_M_View), Entry(item::Menu_M_Options)};
// Thirteen entries, four of them the same SEPARATOR. The walk adds one menu item per Entry and
// never merges repeats, so each SEPARATOR gives its own line. The lines fall between std_Save,
// std_Eigenschaften, std_Comparison, the four print entries with std_Schriftfelder, and std_Exit.
inline constexpr MenuNode Menu_File_entries[] = {
    Entry(item::std_Save), Entry(item::SEPARATOR), Entry(item::std_Eigenschaften), Entry(item::SEPARATOR), Entry(item::std_Comparison),
    Entry(item::SEPARATOR), Entry(item::std_Print), Entry(item::std_PrintPreview), Entry(item::std_PrintSetup), Entry(item::std_PageSetup),
    Entry(item::std_Schriftfelder), Entry(item::SEPARATOR), Entry(item::std_Exit)};
// Eight entries that mix online dialogs with one submenu, Menu_contact_output. An entry list may
// mix the kinds wellFormed accepts.
inline constexpr MenuNode Menu_S_Device_entries[] = {
    Entry(item::OnlineDialog_manu_mode), Entry(item::OnlineDialog_temperature), Entry(item::Menu_contact_output),
    Entry(item::OnlineDialog_conc_table), Entry(item::OnlineDialog_alpha_table), Entry(item::OnlineDialog_alarm_relays),
    Entry(item::OnlineDialog_access_code), Entry(item::OnlineDialog_reset_device)};
// The maintenance device menu holds only std_LoadinDevice and std_LoadinPC.
inline constexpr MenuNode Menu_M_Device_entries[] = {Entry(item::std_LoadinDevice), Entry(item::std_LoadinPC)};
// The same two online windows open Menu_M_View's list below, which adds three standard commands
// after them.
inline constexpr MenuNode Menu_S_View_entries[] = {Entry(item::OnlineWindow_display), Entry(item::OnlineWindow_diagnosis)};
inline constexpr MenuNode Menu_M_View_entries[] = {
    Entry(item::OnlineWindow_display), Entry(item::OnlineWindow_diagnosis), Entry(item::std_Funktionsleiste), Entry(item::std_Statuszeile),
    Entry(item::std_Update)};
// Only the error-handling dialog. Menu_S_Options holds the same entry after its own two commands
// and a SEPARATOR.
inline constexpr MenuNode Menu_Options_entries[] = {Entry(item::OfflineDialog_CommErrorHandling)};
// The only options list with a SEPARATOR. Menu_M_Options has the same two commands and no dialog.
inline constexpr MenuNode Menu_S_Options_entries[] = {
    Entry(item::std_Einstellungen), Entry(item::std_Untereintraege), Entry(item::SEPARATOR), Entry(item::OfflineDialog_CommErrorHandling)};
inline constexpr MenuNode Menu_M_Options_entries[] = {Entry(item::std_Einstellungen), Entry(item::std_Untereintraege)};
// Seven entries. Two SEPARATORs set std_HilfeGeraet apart from the entries before and after it.
inline constexpr MenuNode Menu_Help_entries[] = {
    Entry(item::std_Hilfethemen), Entry(item::std_HilfeKontext), Entry(item::SEPARATOR), Entry(item::std_HilfeGeraet), Entry(item::SEPARATOR),
    Entry(item::std_Hilfebenutzen), Entry(item::std_Info)};

// The error-range filters are named by the first and last code of their range.
inline constexpr MenuNode OfflineDialog_CommErrorHandling_entries[] = {
    Entry(item::Page_CommError_General), Entry(item::Page_CommError_Application), Entry(item::Page_CommError_Access),
    Entry(item::Page_CommError_Resource), Entry(item::Page_CommError_Other)};
// The first page: both delays, which are also the whole of Menu_CommError_Delay, then four further
// settings.
inline constexpr MenuNode Page_CommError_General_entries[] = {
    Entry(item::CommError_Delay_Read), Entry(item::CommError_Delay_Write), Entry(item::CommError_ShowIgnoredErrors),
    Entry(item::CommError_DefaultHandling), Entry(item::CommError_CheckAllErrors), Entry(item::CommError_IgnoreAllErrors)};
// Seven filters that cover 00A0 to 00AF with no gap: single codes A0, A1, A2, A8 and A9, and the
// ranges A3–A7 and AA–AF.
inline constexpr MenuNode Page_CommError_Application_entries[] = {
    Entry(item::CommError_00A0_00A0), Entry(item::CommError_00A1_00A1), Entry(item::CommError_00A2_00A2), Entry(item::CommError_00A3_00A7),
    Entry(item::CommError_00A8_00A8), Entry(item::CommError_00A9_00A9), Entry(item::CommError_00AA_00AF)};
// Eleven filters over 00B0 to 00BF: single codes B0 to B9, then the range BA–BF.
inline constexpr MenuNode Page_CommError_Access_entries[] = {
    Entry(item::CommError_00B0_00B0), Entry(item::CommError_00B1_00B1), Entry(item::CommError_00B2_00B2), Entry(item::CommError_00B3_00B3),
    Entry(item::CommError_00B4_00B4), Entry(item::CommError_00B5_00B5), Entry(item::CommError_00B6_00B6), Entry(item::CommError_00B7_00B7),
    Entry(item::CommError_00B8_00B8), Entry(item::CommError_00B9_00B9), Entry(item::CommError_00BA_00BF)};
// Six filters over 00C0 to 00CF: single codes C0 to C3, then the ranges C4–C7 and C8–CF.
inline constexpr MenuNode Page_CommError_Resource_entries[] = {
    Entry(item::CommError_00C0_00C0), Entry(item::CommError_00C1_00C1), Entry(item::CommError_00C2_00C2), Entry(item::CommError_00C3_00C3),
    Entry(item::CommError_00C4_00C7), Entry(item::CommError_00C8_00CF)};
// The codes the other pages leave out: 0000–009F below them and 00D0–00FF above. Together, the
// 2+7+11+6 = 26 filters of the pages tile 0000 to 00FF with no gap or overlap.
inline constexpr MenuNode Page_CommError_Other_entries[] = {Entry(item::CommError_0000_009F), Entry(item::CommError_00D0_00FF)};
// The same 26 filters as the pages, each once, in code order: 0000_009F first, then the 7, 11 and
// 6 filters of the Application, Access and Resource pages, and 00D0_00FF last.
inline constexpr MenuNode Menu_CommError_entries[] = {
    Entry(item::CommError_0000_009F), Entry(item::CommError_00A0_00A0), Entry(item::CommError_00A1_00A1), Entry(item::CommError_00A2_00A2),
    Entry(item::CommError_00A3_00A7), Entry(item::CommError_00A8_00A8), Entry(item::CommError_00A9_00A9), Entry(item::CommError_00AA_00AF),
    Entry(item::CommError_00B0_00B0), Entry(item::CommError_00B1_00B1), Entry(item::CommError_00B2_00B2), Entry(item::CommError_00B3_00B3),
    Entry(item::CommError_00B4_00B4), Entry(item::CommError_00B5_00B5), Entry(item::CommError_00B6_00B6), Entry(item::CommError_00B7_00B7),
    Entry(item::CommError_00B8_00B8), Entry(item::CommError_00B9_00B9), Entry(item::CommError_00BA_00BF), Entry(item::CommError_00C0_00C0),
    Entry(item::CommError_00C1_00C1), Entry(item::CommError_00C2_00C2), Entry(item::CommError_00C3_00C3), Entry(item::CommError_00C4_00C7),
    Entry(item::CommError_00C8_00CF), Entry(item::CommError_00D0_00FF)};
// The two delays, identical to the first two entries of the General page.
inline constexpr MenuNode Menu_CommError_Delay_entries[] = {Entry(item::CommError_Delay_Read), Entry(item::CommError_Delay_Write)};

// Nineteen rows: eleven application menus and eight for error handling. None sets help or an
// action list, so fillMenu makes no help call and sets none of the three lists. No entry list
// holds an If or Select, so none depends on a value. Only the two main menus put access after
// their labels. Menu_CommError and Menu_CommError_Delay have a single space as label.
inline constexpr MenuRow applicationMenus[] = {
    // main, File, Device, View, Options and Help menus
    {.id = item::Menu_Main_Specialist, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = mainMenuLabel, .entries = Menu_Main_Specialist_entries},
    {.id = item::Menu_Main_Maintenance, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = mainMenuLabel, .entries = Menu_Main_Maintenance_entries},
    {.id = item::Menu_File, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "&File  |de|&Datei  |fr|&Fichier  |it|&File  |es|&Archivo", .entries = Menu_File_entries},
    {.id = item::Menu_S_Device, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = deviceMenuLabel, .entries = Menu_S_Device_entries},
    {.id = item::Menu_M_Device, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = deviceMenuLabel, .entries = Menu_M_Device_entries},
    {.id = item::Menu_S_View, .access = accessOnline, .accessAt = AccessAt::BeforeLabels, .label = viewMenuLabel, .entries = Menu_S_View_entries},
    {.id = item::Menu_M_View, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = viewMenuLabel, .entries = Menu_M_View_entries},
    {.id = item::Menu_Options, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = optionsMenuLabel, .entries = Menu_Options_entries},
    {.id = item::Menu_S_Options, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = optionsMenuLabel, .entries = Menu_S_Options_entries},
    {.id = item::Menu_M_Options, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = optionsMenuLabel, .entries = Menu_M_Options_entries},
    {.id = item::Menu_Help, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "&Help  |de|&Hilfe  |fr|&?  |it|&?  |es|Ay&uda", .entries = Menu_Help_entries},
    // communication-error handling
    {.id = item::OfflineDialog_CommErrorHandling, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  |es|Tratamiento de errores", .entries = OfflineDialog_CommErrorHandling_entries},
    {.id = item::Page_CommError_General, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = u8"General  |de|Allgemein  |fr|Général  |it|Generale  |es|General"_l1, .entries = Page_CommError_General_entries},
    {.id = item::Page_CommError_Application, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = u8"Application  |de|Anwendung  |fr|Application  |it|Applicazione  |es|Aplicación"_l1, .entries = Page_CommError_Application_entries},
    {.id = item::Page_CommError_Access, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = u8"Access  |de|Zugriff  |fr|Accès  |it|Accesso  |es|Acceso"_l1, .entries = Page_CommError_Access_entries},
    {.id = item::Page_CommError_Resource, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "Resource  |de|Ressource  |fr|Ressources  |it|Risorsa  |es|Recurso", .entries = Page_CommError_Resource_entries},
    {.id = item::Page_CommError_Other, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = "Other  |de|Sonstige  |fr|Divers  |it|Altre  |es|Otros", .entries = Page_CommError_Other_entries},
    {.id = item::Menu_CommError, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = " ", .entries = Menu_CommError_entries},
    {.id = item::Menu_CommError_Delay, .access = accessOffline, .accessAt = AccessAt::BeforeLabels, .label = " ", .entries = Menu_CommError_Delay_entries},
};

}  // namespace menus
