// The unsigned manufacturer parameters whose write permission follows other
// variables' values: signal damping; the relay's delays, pulse frequency and
// basic load; the relay timer's and the cleaning programme's times; the
// number of points of the concentration and alpha tables; alarm delay and
// diagnosis code selection; hold time; the check function's delays; and the
// current input's delays, switch-off value and K influence.
//
// The tables' numbers of points are gated by their table; every other row has
// the write lock. The two minimum pause times take their maximum from the
// pause-time rule. Each row's label is also its help.
#pragma once

#include "items/variables/scalar_rules.h"

namespace variables::scalar {

// The two numbers of points bound the point selectors among the enumerated rows. The concentration
// count runs 4 to 10 with default 4, and the alpha count 1 to 10 with default 2, the same spans as
// those selectors' cases. So each allowed count has a list of count + 1 entries; for example, 6
// gives points 1 to 6 and Ready as 7. Rows whose fixed maximum exceeds 100 take size 2 and the
// rest size 1, and each format has room for its maximum's digits: 4u for 7200, 1u for 5. The
// minimum pause times fix only a minimum of 1 and a default of 120.
inline constexpr ScalarRow conditionalUnsignedRows[] = {
    {.id = item::manu_damping_measure_value, .size = 1, .defaultValue = Int(1), .min = Int(1), .max = Int(60), .display = "2u", .handling = WriteLock,
     .label = u8"V0H6   Signal damping  |de|V0H6   Signal Dämpfung  |fr|V0H6   Amortis. signal  |it|V0H6   Smorzam. segnale"_l1, .help = helpIsLabel},
    {.id = item::manu_relay_switch_on_delay, .size = 2, .unit = "s", .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V4H2   Switch on delay  |de|V4H2   Einschaltverzögerung  |fr|V4H2   Temporisation on  |it|V4H2   Ritardo on"_l1, .help = helpIsLabel},
    {.id = item::manu_relay_switch_off_delay, .size = 2, .unit = "s", .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V4H3   Switch off delay  |de|V4H3   Ausschaltverzögerung  |fr|V4H3   Temporisation off  |it|V4H3   Ritardo off"_l1, .help = helpIsLabel},
    {.id = item::manu_relay_PID_pulse_freq, .size = 2, .unit = "1/min", .defaultValue = Int(120), .min = Int(60), .max = Int(180), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = u8"V4H7   Pulse frequency  |de|V4H7   Impulsfrequenz  |fr|V4H7   Fréquence imp.  |it|V4H7   Periodo impulso"_l1, .help = helpIsLabel},
    {.id = item::manu_relay_timer_clean_time, .size = 2, .unit = "s", .defaultValue = Int(30), .min = Int(0), .max = Int(999), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = "V4H0   Cleaning period  |de|V4H0   Reinigungszeit  |fr|V4H0   Temps nettoyage  |it|V4H0   Tempo di Lavaggio", .help = helpIsLabel},
    {.id = item::manu_relay_timer_pause_time, .size = 2, .unit = "min", .defaultValue = Int(360), .min = Int(1), .max = Int(7200), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V4H1   Pause time  |de|V4H1   Pausenzeit  |fr|V4H1   Temps de pause  |it|V4H1   Tempo Pausa", .help = helpIsLabel},
    {.id = item::manu_relay_timer_pause_time_min, .size = 2, .unit = "min", .defaultValue = Int(120), .min = Int(1), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V4H2   Min. pause time  |de|V4H2   Min. Pausenzeit  |fr|V4H2   Pause mini  |it|V4H2   Tempo min. Pausa", .help = helpIsLabel,
     .maxRule = timerPauseTimeMaximum},
    {.id = item::manu_relay_clean_start_time, .size = 2, .unit = "s", .defaultValue = Int(20), .min = Int(0), .max = Int(999), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = u8"V4H1   Pre rinse time  |de|V4H1   Vorspülzeit  |fr|V4H1   Temps de prérinc.  |it|V4H1   Tempo pre-rila."_l1, .help = helpIsLabel},
    {.id = item::manu_relay_clean_time, .size = 2, .unit = "s", .defaultValue = Int(10), .min = Int(0), .max = Int(999), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = "V4H2   Cleaning cycle  |de|V4H2   Reinigungszyklus  |fr|V4H2   Cycle nettoyage  |it|V4H2   Ciclo di lavaggio", .help = helpIsLabel},
    {.id = item::manu_relay_clean_after_time, .size = 2, .unit = "s", .defaultValue = Int(20), .min = Int(0), .max = Int(999), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = u8"V4H3   Post rinse time  |de|V4H3   Nachspülzeit  |fr|V4H3   Temps de postrinc.  |it|V4H3   Tempo post-risc."_l1, .help = helpIsLabel},
    {.id = item::manu_relay_clean_cycles, .size = 1, .defaultValue = Int(0), .min = Int(0), .max = Int(5), .display = "1u", .edit = "1u", .handling = WriteLock,
     .label = u8"V4H4   Repetition rate  |de|V4H4   Wiederholrate  |fr|V4H4   Taux de répetition  |it|V4H4   Freq. ripetizione"_l1, .help = helpIsLabel},
    {.id = item::manu_relay_clean_time_pause, .size = 2, .unit = "min", .defaultValue = Int(360), .min = Int(1), .max = Int(7200), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V4H5   Pause time  |de|V4H5   Pausenzeit  |fr|V4H5   Temps de pause  |it|V4H5   Tempo Pausa", .help = helpIsLabel},
    {.id = item::manu_relay_clean_time_pause_min, .size = 2, .unit = "min", .defaultValue = Int(120), .min = Int(1), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V4H6   Min. pause time  |de|V4H6   Min. Pausenzeit  |fr|V4H6   Pause mini  |it|V4H6   Tempo min. Pausa", .help = helpIsLabel,
     .maxRule = cleaningPauseTimeMaximum},
    {.id = item::manu_relay_clean_economy, .size = 1, .defaultValue = Int(0), .min = Int(0), .max = Int(9), .display = "1u", .edit = "1u", .handling = WriteLock,
     .label = "V4H8   Economy cleaning  |de|V4H7   Rein. ohne Reinmittel  |fr|V4H7   Nett. economique  |it|V4H7   Pulizia Econom", .help = helpIsLabel},
    {.id = item::manu_conc_tab_point_number, .size = 1, .defaultValue = Int(4), .min = Int(4), .max = Int(10), .handling = Rule,
     .label = u8"V5H3   Total number of elements  |de|V5H3   Anzahl Elemente  |fr|V5H3   Quantité d'éléments  |it|V5H3   Quantita'elementi"_l1, .help = helpIsLabel,
     .handlingRule = concentrationCountGate},
    {.id = item::manu_alpha_tab_point_number, .size = 1, .defaultValue = Int(2), .min = Int(1), .max = Int(10), .handling = Rule,
     .label = u8"V6H1   Total number of elements  |de|V6H1   Anzahl Elemente  |fr|V6H1   Quantité éléments  |it|V6H1   Quantita'elementi"_l1, .help = helpIsLabel,
     .handlingRule = alphaCountGate},
    {.id = item::manu_alarm_delay, .size = 2, .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V8H3   Alarm delay  |de|V8H3   Alarmverzögerung  |fr|V8H3   Temporisation alarme  |it|V8H3   Rit. alarme"_l1, .help = helpIsLabel},
    {.id = item::manu_alarm_error_code_select, .size = 1, .defaultValue = Int(1), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = u8"V8H4   Diag. code select  |de|V8H4   Diagnosecode Auswahl  |fr|V8H4   Sélection code diag.  |it|V8H4   Selez. cod. diagn."_l1, .help = helpIsLabel},
    {.id = item::manu_hold_time, .size = 2, .unit = "s", .defaultValue = Int(10), .min = Int(0), .max = Int(999), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = "V9H1   Hold cont. time  |de|V9H1   Hold-Nachwirkzeit  |fr|V9H1   Temps suppl. hold  |it|V9H1   Tempo rit. hold", .help = helpIsLabel},
    {.id = item::manu_relay_PID_basic_load, .size = 1, .unit = "%", .defaultValue = Int(0), .min = Int(0), .max = Int(40), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = "V4H9   Basic load  |de|V4H9   Grundlast", .help = helpIsLabel},
    {.id = item::manu_check_error_delay, .size = 2, .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V7H2   Error delay  |de|V7H2   Alarmverzögerung  |fr|V7H2   Tempo. alarme  |it|V7H2   Rit. di Allarme"_l1, .help = helpIsLabel},
    {.id = item::manu_check_low_alarm_time_max, .size = 2, .unit = "min", .defaultValue = Int(60), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V7H6   Max. time low alarm  |de|V7H6   Max. Zeit Alarm unten  |fr|V7H6   Tps max al. haute  |it|V7H6   Tempo max. bassa", .help = helpIsLabel},
    {.id = item::manu_check_high_alarm_time_max, .size = 2, .unit = "min", .defaultValue = Int(120), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = "V7H7   Max. time high alarm  |de|V7H7   Max. Zeit Alarm oben  |fr|V7H7   Tps max al. basse  |it|V7H7   Tempo max. alto", .help = helpIsLabel},
    {.id = item::manu_current_switch_off_delay, .size = 2, .unit = "s", .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V9H1   Switch off delay  |de|V9H1   Ausschaltverzögerung  |fr|V9H1   Temporisation off  |it|V9H1   Ritardo off"_l1, .help = helpIsLabel},
    {.id = item::manu_current_switch_on_delay, .size = 2, .unit = "s", .defaultValue = Int(0), .min = Int(0), .max = Int(2000), .display = "4u", .edit = "4u", .handling = WriteLock,
     .label = u8"V9H2   Switch on delay  |de|V9H2   Einschaltverzögerung  |fr|V9H2   Temporisation on  |it|V9H2   Ritardo on"_l1, .help = helpIsLabel},
    {.id = item::manu_current_switch_off_value, .size = 1, .unit = "%", .defaultValue = Int(50), .min = Int(0), .max = Int(100), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = "V9H3   Switch off value  |de|V9H3   Ausschaltpunkt  |fr|V9H3   Valeur off  |it|V9H3   Valore off", .help = helpIsLabel},
    {.id = item::manu_current_k_influence, .size = 1, .unit = "%", .defaultValue = Int(50), .min = Int(0), .max = Int(100), .display = "3u", .edit = "3u", .handling = WriteLock,
     .label = u8"V9H6   K influence  |de|V9H6   Verstärkung  |fr|V9H6   Gain influence  |it|V9H6   K guadagno"_l1, .help = helpIsLabel},
};

}  // namespace variables::scalar
