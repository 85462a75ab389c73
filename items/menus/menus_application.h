// The application's menus: the two main menus with their File, Device, View,
// Options and Help menus, and the settings of communication-error handling
// (the dialog with its five pages and two plain lists). All are static; the
// method entries are the standard commands and SEPARATOR, which each list
// as a separator line of its own.
#pragma once

#include "items/kit/latin1.h"
#include "items/menus/menu_row.h"

namespace menus {

using namespace item;

// Texts that several menus share.
inline constexpr const char* mainMenuLabel =
    u8"&Main Menu  |de|&Hauptmenü  |fr|Menu &principal  |it|Menu P&rincipale  |es|&Menú principal"_l1;
inline constexpr const char* deviceMenuLabel = u8"&Device  |de|&Gerät  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato"_l1;
inline constexpr const char* viewMenuLabel = u8"View  |de|Ansicht  |fr|Affichage  |it|Visualizza  |es|Ver"_l1;
inline constexpr const char* optionsMenuLabel =
    u8"&Options  |de|&Extras  |fr|&Outils  |it|&Strumenti  |es|&Herramientas"_l1;

inline constexpr MenuNode Menu_Main_Specialist_entries[] = {Entry(Menu_S_Device), Entry(Menu_S_View), Entry(Menu_Options)};
inline constexpr MenuNode Menu_Main_Maintenance_entries[] = {Entry(Menu_M_Device), Entry(Menu_M_View), Entry(Menu_M_Options)};
inline constexpr MenuNode Menu_File_entries[] = {
    Entry(std_Save), Entry(SEPARATOR), Entry(std_Eigenschaften), Entry(SEPARATOR), Entry(std_Comparison),
    Entry(SEPARATOR), Entry(std_Print), Entry(std_PrintPreview), Entry(std_PrintSetup), Entry(std_PageSetup),
    Entry(std_Schriftfelder), Entry(SEPARATOR), Entry(std_Exit)};
inline constexpr MenuNode Menu_S_Device_entries[] = {
    Entry(OnlineDialog_manu_mode), Entry(OnlineDialog_temperature), Entry(Menu_contact_output),
    Entry(OnlineDialog_conc_table), Entry(OnlineDialog_alpha_table), Entry(OnlineDialog_alarm_relays),
    Entry(OnlineDialog_access_code), Entry(OnlineDialog_reset_device)};
inline constexpr MenuNode Menu_M_Device_entries[] = {Entry(std_LoadinDevice), Entry(std_LoadinPC)};
inline constexpr MenuNode Menu_S_View_entries[] = {Entry(OnlineWindow_display), Entry(OnlineWindow_diagnosis)};
inline constexpr MenuNode Menu_M_View_entries[] = {
    Entry(OnlineWindow_display), Entry(OnlineWindow_diagnosis), Entry(std_Funktionsleiste), Entry(std_Statuszeile),
    Entry(std_Update)};
inline constexpr MenuNode Menu_Options_entries[] = {Entry(OfflineDialog_CommErrorHandling)};
inline constexpr MenuNode Menu_S_Options_entries[] = {
    Entry(std_Einstellungen), Entry(std_Untereintraege), Entry(SEPARATOR), Entry(OfflineDialog_CommErrorHandling)};
inline constexpr MenuNode Menu_M_Options_entries[] = {Entry(std_Einstellungen), Entry(std_Untereintraege)};
inline constexpr MenuNode Menu_Help_entries[] = {
    Entry(std_Hilfethemen), Entry(std_HilfeKontext), Entry(SEPARATOR), Entry(std_HilfeGeraet), Entry(SEPARATOR),
    Entry(std_Hilfebenutzen), Entry(std_Info)};

// The error-range filters are named by the first and last code of their range.
inline constexpr MenuNode OfflineDialog_CommErrorHandling_entries[] = {
    Entry(Page_CommError_General), Entry(Page_CommError_Application), Entry(Page_CommError_Access),
    Entry(Page_CommError_Resource), Entry(Page_CommError_Other)};
inline constexpr MenuNode Page_CommError_General_entries[] = {
    Entry(CommError_Delay_Read), Entry(CommError_Delay_Write), Entry(CommError_ShowIgnoredErrors),
    Entry(CommError_DefaultHandling), Entry(CommError_CheckAllErrors), Entry(CommError_IgnoreAllErrors)};
inline constexpr MenuNode Page_CommError_Application_entries[] = {
    Entry(CommError_00A0_00A0), Entry(CommError_00A1_00A1), Entry(CommError_00A2_00A2), Entry(CommError_00A3_00A7),
    Entry(CommError_00A8_00A8), Entry(CommError_00A9_00A9), Entry(CommError_00AA_00AF)};
inline constexpr MenuNode Page_CommError_Access_entries[] = {
    Entry(CommError_00B0_00B0), Entry(CommError_00B1_00B1), Entry(CommError_00B2_00B2), Entry(CommError_00B3_00B3),
    Entry(CommError_00B4_00B4), Entry(CommError_00B5_00B5), Entry(CommError_00B6_00B6), Entry(CommError_00B7_00B7),
    Entry(CommError_00B8_00B8), Entry(CommError_00B9_00B9), Entry(CommError_00BA_00BF)};
inline constexpr MenuNode Page_CommError_Resource_entries[] = {
    Entry(CommError_00C0_00C0), Entry(CommError_00C1_00C1), Entry(CommError_00C2_00C2), Entry(CommError_00C3_00C3),
    Entry(CommError_00C4_00C7), Entry(CommError_00C8_00CF)};
inline constexpr MenuNode Page_CommError_Other_entries[] = {Entry(CommError_0000_009F), Entry(CommError_00D0_00FF)};
inline constexpr MenuNode Menu_CommError_entries[] = {
    Entry(CommError_0000_009F), Entry(CommError_00A0_00A0), Entry(CommError_00A1_00A1), Entry(CommError_00A2_00A2),
    Entry(CommError_00A3_00A7), Entry(CommError_00A8_00A8), Entry(CommError_00A9_00A9), Entry(CommError_00AA_00AF),
    Entry(CommError_00B0_00B0), Entry(CommError_00B1_00B1), Entry(CommError_00B2_00B2), Entry(CommError_00B3_00B3),
    Entry(CommError_00B4_00B4), Entry(CommError_00B5_00B5), Entry(CommError_00B6_00B6), Entry(CommError_00B7_00B7),
    Entry(CommError_00B8_00B8), Entry(CommError_00B9_00B9), Entry(CommError_00BA_00BF), Entry(CommError_00C0_00C0),
    Entry(CommError_00C1_00C1), Entry(CommError_00C2_00C2), Entry(CommError_00C3_00C3), Entry(CommError_00C4_00C7),
    Entry(CommError_00C8_00CF), Entry(CommError_00D0_00FF)};
inline constexpr MenuNode Menu_CommError_Delay_entries[] = {Entry(CommError_Delay_Read), Entry(CommError_Delay_Write)};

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
