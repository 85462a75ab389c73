// Device settings of the setup matrix with a fixed list and default, which
// are writable only while the device is unlocked: the write lock alone, or,
// for the two concentration-display settings, the concentration mode first
// and then the lock (item 275 is read only in that mode).
#pragma once

#include "items/kit/device_conditions.h"
#include "items/variables/enumerated_routine.h"
#include "items/variables/enumerated_static.h"

namespace variables::enumerated {

// Concentration measurement, tested before the lock.
inline bool concentrationModeAndLockOpen(ItemContext& ctx) {
    // The && short-circuits. With concentration mode off, the result is false and writeLockOpen is
    // not called, whatever the lock state. With the mode on, the result is the lock test's result.
    // Only the two concentration-display rows point here.
    return evaluate(ctx, device::concentrationMode) && writeLockOpen(ctx);
}

// The values have gaps and are not in numeric order (57, 139, 245, 106, 251), so a value must be
// found by lookup, not used as a position. The row's default 139 is the second entry, ppm. Only
// the last entry puts translations in its label; the others carry them in the help.
inline constexpr Enumerator manu_unit_display_concentration_list[] = {
    {57, "%", "Percent  |de|Prozent  |fr|Pourcentage  |it|Percento"},
    {139, "ppm", "parts per million  |de|Anteil pro einer Million  |it|Percentuale su un milione"},
    {245, "mg/l", "Milligram per liter  |de|Milligramm pro Liter  |it|Milligrammi per litro mg/l"},
    {106, "TDS", u8"Percent Solids Per Volume  |de|Prozent Festkörper pro Volumen  |fr|Pourcentage solide par volume  |it|Percento sol. sec. volume"_l1},
    {251, "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin", u8"Without unit  |de|Ohne Einheit  |fr|Sans unité"_l1},
};
// Four formats numbered 0 to 3, each placing the decimal point differently. The row's default 1
// selects XX.xx.
inline constexpr Enumerator manu_format_display_list[] = {
    {0, "X.xxx", ""},
    {1, "XX.xx", ""},
    {2, "XXX.x", ""},
    {3, "XXXX", ""},
};
// Numbering starts at 1, so a value of 0 matches no entry here. The row's default 2 selects PT100.
inline constexpr Enumerator manu_measurement_temperature_list[] = {
    {1, u8"Fixed value  |de|Fester Wert  |fr|Valeur fixée  |it|Fissa"_l1, ""},
    {2, "PT100  |de|PT100  |fr|PT100  |it|PT100", ""},
    {3, "PT1000  |de|PT1000  |fr|PT1000  |it|PT1000", ""},
    {4, "NTC30  |de|NTC30  |fr|NTC30  |it|NTC30", ""},
};
// The row's default of 0 picks Off; 1 is On.
inline constexpr Enumerator manu_relay_enabled_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, u8"On  |de|Ein  |fr|Activé  |it|Attivato"_l1, ""},
};
// The row's default of 0 picks Inverse; 1 is Direct.
inline constexpr Enumerator manu_relay_PID_charac_list[] = {
    {0, "Inverse  |de|Invers  |fr|Mode inverse  |it|Azione inversa", ""},
    {1, "Direct  |de|Direkt  |fr|Mode directe  |it|Azione diretta", ""},
};
// The row's default of 0 picks pulse length; 1 is pulse frequency.
inline constexpr Enumerator manu_relay_PID_mode_list[] = {
    {0, u8"Pulse length  |de|Impulslänge  |fr|Long. Impulsion  |it|Longh."_l1, ""},
    {1, "Pulse frequency  |de|Impulsfrequenz  |fr|Freq. Impulsion  |it|Frequen.", ""},
};
// Four trigger sources numbered 0 to 3. The row's default 0 is the internal timer.
inline constexpr Enumerator manu_relay_clean_start_pulse_list[] = {
    {0, "Internal timer  |de|Interner Zeitablauf  |fr|Timer int.  |it|Contat. int.", ""},
    {1, u8"External timer  |de|Externer Zeitablauf  |fr|Entrée digit. 2  |it|Cont. ester 2"_l1, ""},
    {2, u8"Internal + external  |de|Intern + extern  |fr|Int + Entrée 2  |it|Cont in + est 2"_l1, ""},
    {3, u8"Intern + stp  |de|Intern + Stp  |fr|Int + Entrée 2  |it|Int + stp"_l1, ""},
};
// The four concentration tables, to choose and to edit.
inline constexpr Enumerator tableNumbers[] = {
    {1, "1", ""},
    {2, "2", ""},
    {3, "3", ""},
    {4, "4", ""},
};
// The value is a position in this list, not a number of hours: value 3 is shown as 4h. The default
// 0 is Off.
inline constexpr Enumerator manu_pcs_alarm_list[] = {
    {0, u8"Off  |de|Aus  |fr|Inactif  |it|Più distante"_l1, ""},
    {1, "1h  |de|1h  |fr|1h  |it|1h", ""},
    {2, "2h  |de|2h  |fr|2h  |it|2h", ""},
    {3, "4h  |de|4h  |fr|4h  |it|4h", ""},
};
// The row's default 0 picks the permanent contact.
inline constexpr Enumerator manu_alarm_contact_type_list[] = {
    {0, "Permanent  |de|Dauerkontakt  |fr|Permanent  |it|Perm.", ""},
    {1, "Wiping  |de|Wischkontakt  |fr|Fugitif  |it|Flott.", ""},
};
// Sets the unit of the alarm delay: seconds at 0, which is the default, or minutes at 1.
inline constexpr Enumerator manu_alarm_delay_unit_list[] = {
    {0, "s", ""},
    {1, "min", ""},
};
// Unlike most rows here, the default is not 0. The row uses 3, which selects hold for both setup
// and calibration.
inline constexpr Enumerator manu_hold_configuration_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, "Setup  |de|Setup  |fr|Configuration  |it|Setup", ""},
    {2, "Calibrate  |de|Kalibrierung  |fr|Etalonnage  |it|Cal", ""},
    {3, "Setup+cal  |de|Setup+Kal.  |fr|Config+Etalon.  |it|S+C", ""},
};
// Three actions numbered 0 to 2, and the default 0 performs no reset. The read-only pointer
// manu_reset_device_ref in the identity header names this menu.
inline constexpr Enumerator manu_reset_device_list[] = {
    {0, "No reset  |de|Kein Reset  |fr|Pas de reset  |it|No reset", ""},
    {1, "Sensor reset  |de|Sensor reset  |fr|Reset capteur  |it|Reset sensore", ""},
    {2, "General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale", ""},
};
// Seven modes numbered 0 to 6. Values 1 to 3 pick the low limit, the high limit or both, and 4 to
// 6 give the same three choices with the off variant. The default 0 is Off.
inline constexpr Enumerator manu_check_threshold_enabled_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, "Just low  |de|Nur unten  |fr|Basse  |it|Bassa", ""},
    {2, "Just high  |de|Nur oben  |fr|Haute  |it|Alta", ""},
    {3, "Low and high  |de|Unten und oben  |fr|Basse et haute  |it|Bassa e elta", ""},
    {4, "Low and off  |de|Nur unten + Absc  |fr|Bas!  |it|Bass senza reg", ""},
    {5, "High and off  |de|Nur oben + Absc  |fr|Haut!  |it|Alta senza reg", ""},
    {6, "Low + high + off  |de|Unten + oben + Absc  |fr|Bas et haut!  |it|B+a senza reg", ""},
};
// Same layout as the threshold list, with AC and CC in place of low and high. 1 and 3 are alone, 2
// and 4 add + off, and 5 and 6 combine both.
inline constexpr Enumerator manu_check_monitoring_enabled_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, "AC", ""},
    {2, "AC + off", ""},
    {3, "CC", ""},
    {4, "CC + off", ""},
    {5, "AC + CC", ""},
    {6, "AC + CC + off", ""},
};
// 0 is Off, the default; 1 stops control from the external input.
inline constexpr Enumerator manu_current_control_stop_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, "External input  |de|Stromeingang  |fr|Entree signal  |it|Corr. di ingres", ""},
};
// Numbering starts at 0 here, so Just low is 0, while the threshold list gives Just low the value
// 1. Values from the two lists are not interchangeable.
inline constexpr Enumerator manu_current_switch_off_direction_list[] = {
    {0, "Just low  |de|Nur unten  |fr|Basse  |it|Bassa", ""},
    {1, "Just high  |de|Nur oben  |fr|Haute  |it|Alta", ""},
};
// The row's default 0 turns the influence off; 1 is linear.
inline constexpr Enumerator manu_current_PID_influence_list[] = {
    {0, u8"Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_l1, ""},
    {1, "Linear  |de|Linear  |fr|Lineaire  |it|Lineare", ""},
};

// Twenty-one rows: the first two use Handling::Rule with concentrationModeAndLockOpen, and the
// other nineteen use Handling::WriteLock. Each defaultValue whose list is in this file is one of
// that list's values, such as 139 (ppm) or 3 (Setup+cal), so editing a list means rechecking its
// row's default. tableNumbers serves both the substance choice and the table to edit. noYes from
// enumerated_static.h serves the relay assignment and the cleaning trigger rows.
inline constexpr EnumeratedRow lockGatedRows[] = {
    {.id = item::manu_unit_display_concentration, .size = 1, .maxIndex = 0, .defaultValue = 139, .handling = Handling::Rule, .handlingRule = &concentrationModeAndLockOpen,
     .label = u8"V0H3   Measuring unit concentration  |de|V0H3   Messeinheit Konzentration  |fr|V0H3   Unité de mesure  |it|V0H3   Unita di mesura"_l1, .help = helpIsLabel,
     .enumerators = fixedList(manu_unit_display_concentration_list)},
    {.id = item::manu_format_display, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::Rule, .handlingRule = &concentrationModeAndLockOpen,
     .label = "V0H4   Decimals  |de|V0H4   Anzeige Dezimalstellen  |fr|V0H4   Format d'affichage  |it|V0H4   Decimali", .help = helpIsLabel,
     .enumerators = fixedList(manu_format_display_list)},
    {.id = item::manu_measurement_temperature, .size = 1, .maxIndex = 0, .defaultValue = 2, .handling = Handling::WriteLock,
     .label = "V1H0   Temperature measurement  |de|V1H0   Temperaturmessung  |fr|V1H0   Mesure Temp.  |it|V1H0   Misura temp.", .help = helpIsLabel,
     .enumerators = fixedList(manu_measurement_temperature_list)},
    {.id = item::manu_relay_enabled, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V3H2   Relay switch on or off  |de|V3H2   Kontakt an- oder ausschalten", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_enabled_list)},
    {.id = item::manu_relay_PID_charac, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V4H4   Direction  |de|V4H4   Richtung  |fr|V4H4   Sens  |it|V4H4   Direzione", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_PID_charac_list)},
    {.id = item::manu_relay_PID_mode, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V4H5   Operating mode  |de|V4H5   Betriebsart  |fr|V4H5   Mode fonctionnement  |it|V4H5   Modo operativo", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_PID_mode_list)},
    {.id = item::manu_relay_clean_start_pulse, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V4H0   Cleaning trigger  |de|V4H0   Reinigungsstart  |fr|V4H0   Activ. nettoyage  |it|V4H0   Inizio pulizia", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_clean_start_pulse_list)},
    {.id = item::manu_conc_tab_material, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::WriteLock,
     .label = "V5H0   Select substance  |de|V5H0   Stoffauswahl  |fr|V5H0   Choix du produit  |it|V5H0   Selez. prodotto", .help = helpIsLabel,
     .enumerators = fixedList(tableNumbers)},
    {.id = item::manu_conc_tab_edit, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::WriteLock,
     .label = "V5H1   Process table  |de|V5H1   Tabelle bearbeiten  |fr|V5H1   Elaborer Tableau  |it|V5H1   Elaborare tab.", .help = helpIsLabel,
     .enumerators = fixedList(tableNumbers)},
    {.id = item::manu_pcs_alarm, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V7H1   PCS Alarm  |de|V7H1   PCS Alarm  |fr|V7H1   Alarme PCS  |it|V7H1   Allarme PCS", .help = helpIsLabel,
     .enumerators = fixedList(manu_pcs_alarm_list)},
    {.id = item::manu_alarm_contact_type, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V8H1   Contact type  |de|V8H1   Kontakt Typ  |fr|V8H1   Type de contact  |it|V8H1   Tipo di contatto", .help = helpIsLabel,
     .enumerators = fixedList(manu_alarm_contact_type_list)},
    {.id = item::manu_alarm_delay_unit, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = u8"V8H2   Time unit  |de|V8H2   Zeiteinheit  |fr|V8H2   Unité de temporisation  |it|V8H2   Unita di tempo"_l1, .help = helpIsLabel,
     .enumerators = fixedList(manu_alarm_delay_unit_list)},
    {.id = item::manu_alarm_contact_enabled, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::WriteLock,
     .label = "V8H6   Relay assignment  |de|V8H6   Alarmrelais aktiv  |fr|V8H6   Attrib. relais  |it|V8H6   Assegn. rele", .help = helpIsLabel,
     .enumerators = fixedList(noYes)},
    {.id = item::manu_alarm_cleaning_trigger, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V8H8   Cleaning trigger  |de|V8H8   Reinigungsstart  |fr|V8H8   Initier nettoyage  |it|V8H8   Pulizia autom.", .help = helpIsLabel,
     .enumerators = fixedList(noYes)},
    {.id = item::manu_hold_configuration, .size = 1, .maxIndex = 0, .defaultValue = 3, .handling = Handling::WriteLock,
     .label = "V9H0   Hold function  |de|V9H0   Hold-Funktion  |fr|V9H0   Fonction hold  |it|V9H0   Funzione hold", .help = helpIsLabel,
     .enumerators = fixedList(manu_hold_configuration_list)},
    {.id = item::manu_reset_device, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V9H8   Default values  |de|V9H8   Werkswerte  |fr|V9H8   Val. par default  |it|V9H8   Valori iniziali", .help = helpIsLabel,
     .enumerators = fixedList(manu_reset_device_list)},
    {.id = item::manu_check_threshold_enabled, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V7H1   Alarm threshold  |de|V7H1   Alarmschwelle  |fr|V7H1   Seuil d'alarme  |it|V7H1   Soglia di Allarme", .help = helpIsLabel,
     .enumerators = fixedList(manu_check_threshold_enabled_list)},
    {.id = item::manu_check_monitoring_enabled, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V7H5   Process monitoring  |de|V7H5   Prozess Monitoring  |fr|V7H5   Surveil. process  |it|V7H5   Monit. proc.", .help = helpIsLabel,
     .enumerators = fixedList(manu_check_monitoring_enabled_list)},
    {.id = item::manu_current_control_stop, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V9H0   Control stop  |de|V9H0   Reglerabschaltung  |fr|V9H0   Arret regulation  |it|V9H0   Stop regolazione", .help = helpIsLabel,
     .enumerators = fixedList(manu_current_control_stop_list)},
    {.id = item::manu_current_switch_off_direction, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = "V9H4   Stop direction  |de|V9H4   Abschaltrichtung  |fr|V9H4   Sens arret  |it|V9H4   Posizione di stop", .help = helpIsLabel,
     .enumerators = fixedList(manu_current_switch_off_direction_list)},
    {.id = item::manu_current_PID_influence, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = u8"V9H5   PID influence  |de|V9H5   Störaufschaltung  |fr|V9H5   Influence du PID  |it|V9H5   Disturbo PID"_l1, .help = helpIsLabel,
     .enumerators = fixedList(manu_current_PID_influence_list)},
};

}  // namespace variables::enumerated
