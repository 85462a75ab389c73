// The float variables whose attributes follow other variables' values: the
// main measured value, measurement and temperature-compensation parameters,
// the relay's switch points, alarm thresholds and controller parameters, the
// entries of the concentration and alpha tables, the reference temperature
// and the check function's thresholds and setpoint.
//
// The display format of the measured value and the relay's process-value
// settings follows the decimal-place rule; the process temperature entry's
// default and limits follow the temperature entry rule; the table entries are
// gated by their table; every other writable row has the write lock. Each
// row's label is also its help.
#pragma once

#include "items/variables/scalar_rules.h"

namespace variables::scalar {

// The relay's process-value switch-on, switch-off and alarm rows set only id, access, label and
// the display rule, with no unit, default, limits or format. Each has a temperature twin with the
// same label text but a fixed °C unit, a range of -35 to 250 and a default of 250. Handling Rule
// on the table rows is what hands access to their handlingRule. The table's concentration uses the
// decimal-place variant without the mode test. The table temperature alone puts its unit before
// the classes. The high check threshold sets only a format, and the check setpoint has a minimum
// of 0 and no maximum.
inline constexpr ScalarRow conditionalFloatRows[] = {
    {.id = item::manu_meas_value_main, .defaultValue = Dbl(0.0), .handling = Read,
     .label = "V0H0   Measured value  |de|V0H0   Messwert  |fr|V0H0   Mesure  |it|V0H0   Valore misurato", .help = helpIsLabel,
     .displayRule = &decimalPlaces},
    {.id = item::manu_alpha_value, .unit = "%/K", .defaultValue = Dbl(2.1), .min = Dbl(0.0), .max = Dbl(20.0), .display = ".2f", .handling = WriteLock,
     .label = "V1H2   Alpha value  |de|V1H2   Alpha Wert  |fr|V1H2   Valeur alpha  |it|V1H2   Valore alfa", .help = helpIsLabel},
    {.id = item::manu_meas_value_temp_process, .unit = u8"°C"_l1, .defaultValue = Dbl(0.0), .min = Dbl(-35.0), .max = Dbl(250.0), .display = ".1f", .handling = WriteLock,
     .label = u8"V1H3   Process temperature  |de|V1H3   Prozesstemperatur  |fr|V1H3   Température proc.  |it|V1H3   Temp. proc."_l1, .help = helpIsLabel},
    {.id = item::manu_cell_constant, .unit = "1/cm", .defaultValue = Dbl(1.98), .min = Dbl(0.0025), .max = Dbl(99.99), .handling = WriteLock,
     .label = "V1H4   Cell constant  |de|V1H4   Zellkonstante  |fr|V1H4   Constante cellule  |it|V1H4   Constante cellula", .help = helpIsLabel},
    {.id = item::manu_factor_installation, .defaultValue = Dbl(1.0), .min = Dbl(0.1), .max = Dbl(5.0), .display = ".1f", .handling = WriteLock,
     .label = "V1H6   Installation factor  |de|V1H6   Einbaufaktor  |fr|V1H6   Coef. d'instal.  |it|V1H6   Coef. d'install.", .help = helpIsLabel},
    {.id = item::manu_temperature_process_entry, .unit = u8"°C"_l1, .display = ".1f", .handling = WriteLock,
     .label = "V1H8   Real temperature  |de|V1H8   Aktuelle Temp.  |fr|V1H8   Temp. actuelle  |it|V1H8   Temp. real", .help = helpIsLabel,
     .defaultRule = temperatureEntryDefault, .minRule = temperatureEntryMinimum, .maxRule = temperatureEntryMaximum},
    {.id = item::manu_temperature_offset, .unit = u8"°C"_l1, .defaultValue = Dbl(0.0), .min = Dbl(-5.0), .max = Dbl(5.0), .display = ".1f", .handling = WriteLock,
     .label = "V1H9   Temperature correction  |de|V1H9   Temperaturkorrektur  |fr|V1H9   Correction temp.  |it|V1H9   Correzione Temp.", .help = helpIsLabel},
    {.id = item::manu_relay_pv_switch_on, .handling = WriteLock,
     .label = "V4H0   Switch on value  |de|V4H0   Einschaltpunkt  |fr|V4H0   Valeur on  |it|V4H0   Valore on", .help = helpIsLabel,
     .displayRule = &decimalPlaces},
    {.id = item::manu_relay_temp_switch_on, .unit = u8"°C"_l1, .defaultValue = Dbl(250.0), .min = Dbl(-35.0), .max = Dbl(250.0), .display = ".1f", .handling = WriteLock,
     .label = "V4H0   Switch on value  |de|V4H0   Einschaltpunkt  |fr|V4H0   Valeur on  |it|V4H0   Valore on", .help = helpIsLabel},
    {.id = item::manu_relay_pv_switch_off, .handling = WriteLock,
     .label = "V4H1   Switch off value  |de|V4H1   Ausschaltpunkt  |fr|V4H1   Valeur off  |it|V4H1   Valore off", .help = helpIsLabel,
     .displayRule = &decimalPlaces},
    {.id = item::manu_relay_temp_switch_off, .unit = u8"°C"_l1, .defaultValue = Dbl(250.0), .min = Dbl(-35.0), .max = Dbl(250.0), .display = ".1f", .handling = WriteLock,
     .label = "V4H1   Switch off value  |de|V4H1   Ausschaltpunkt  |fr|V4H1   Valeur off  |it|V4H1   Valore off", .help = helpIsLabel},
    {.id = item::manu_relay_pv_alarm_threshold, .handling = WriteLock,
     .label = "V4H4   Alarm threshold  |de|V4H4   Alarmschwelle  |fr|V4H4   Seuil d'Alarme  |it|V4H4   Soglia di Allarme", .help = helpIsLabel,
     .displayRule = &decimalPlaces},
    {.id = item::manu_relay_temp_alarm_threshold, .unit = u8"°C"_l1, .defaultValue = Dbl(250.0), .min = Dbl(-35.0), .max = Dbl(250.0), .display = ".1f", .handling = WriteLock,
     .label = "V4H4   Alarm threshold  |de|V4H4   Alarmschwelle  |fr|V4H4   Seuil d'Alarme  |it|V4H4   Soglia di Allarme", .help = helpIsLabel},
    {.id = item::manu_relay_PID_nominal_value, .handling = WriteLock,
     .label = u8"V4H0   Setpoint  |de|V4H0   Sollwert  |fr|V4H0   Valeur consigné  |it|V4H0   Setpoint"_l1, .help = helpIsLabel,
     .displayRule = &decimalPlaces},
    {.id = item::manu_relay_PID_Kp, .defaultValue = Dbl(1.0), .min = Dbl(0.01), .max = Dbl(20.0), .display = ".2f", .handling = WriteLock,
     .label = "V4H1   Kp  |de|V4H1   Kp  |fr|V4H1   Kp  |it|V4H1   Kp", .help = helpIsLabel},
    {.id = item::manu_relay_PID_Tn, .unit = "min", .defaultValue = Dbl(0.0), .min = Dbl(0.0), .max = Dbl(999.9), .display = ".1f", .handling = WriteLock,
     .label = "V4H2   Time Tn  |de|V4H2   Zeit Tn  |fr|V4H2   Temps Tn  |it|V4H2   Tempo Tn", .help = helpIsLabel},
    {.id = item::manu_relay_PID_Tv, .unit = "min", .defaultValue = Dbl(0.0), .min = Dbl(0.0), .max = Dbl(999.9), .display = "3.1f", .handling = WriteLock,
     .label = "V4H3   Time Tv  |de|V4H3   Zeit Tv  |fr|V4H3   Temps Tv  |it|V4H3   Tempo Tv", .help = helpIsLabel},
    {.id = item::manu_relay_PID_pulse_period, .unit = "s", .defaultValue = Dbl(10.0), .min = Dbl(0.5), .max = Dbl(999.9), .display = ".1f", .handling = WriteLock,
     .label = "V4H6   Pulse period  |de|V4H6   Impulsperiode  |fr|V4H6   Periode  |it|V4H6   Periodo impulso", .help = helpIsLabel},
    {.id = item::manu_relay_PID_switch_on_min, .unit = "s", .defaultValue = Dbl(0.3), .min = Dbl(0.1), .max = Dbl(5.0), .display = "1.1f", .handling = WriteLock,
     .label = "V4H8   Start pulse width  |de|V4H8   Impulsbreite min.  |fr|V4H8   Largeur imp. min.  |it|V4H8   Largh. imp. min", .help = helpIsLabel},
    {.id = item::manu_conc_tab_conduct_org, .unit = "mS/cm", .defaultValue = Dbl(0.01), .handling = Rule,
     .label = u8"V5H5   Conductivity  |de|V5H5   Leitfähigkeit  |fr|V5H5   Conductivité  |it|V5H5   Conducibilita"_l1, .help = helpIsLabel,
     .handlingRule = concentrationPointGate},
    {.id = item::manu_conc_tab_concentration, .defaultValue = Dbl(0.05), .handling = Rule,
     .label = "V5H6   Concentration  |de|V5H6   Konzentration  |fr|V5H6   Concentration  |it|V5H6   Concentrazione", .help = helpIsLabel,
     .displayRule = &decimalPlacesNoModeTest, .handlingRule = concentrationPointGate},
    {.id = item::manu_conc_tab_temperature, .unit = u8"°C"_l1, .defaultValue = Dbl(25.0), .handling = Rule,
     .label = "V5H7   Temperature value  |de|V5H7   Temperaturwert  |fr|V5H7   Valeur Temp.  |it|V5H7   Valore di Temp.", .help = helpIsLabel,
     .handlingRule = concentrationPointGate, .placement = UnitBeforeClasses},
    {.id = item::manu_alpha_tab_temperature, .unit = u8"°C"_l1, .defaultValue = Dbl(0.0), .handling = Rule,
     .label = "V6H3   Temperature value  |de|V6H3   Temperaturwert  |fr|V6H3   Valeur Temp.  |it|V6H3   Valore di Temp.", .help = helpIsLabel,
     .handlingRule = alphaPointGate},
    {.id = item::manu_alpha_tab_temp_coeff, .unit = "%/K", .defaultValue = Dbl(2.1), .min = Dbl(0.0), .max = Dbl(20.0), .display = ".2f", .handling = Rule,
     .label = "V6H4   Alpha value  |de|V6H4   Alpha Wert  |fr|V6H4   Valeur alpha  |it|V6H4   Valore di alfa", .help = helpIsLabel,
     .handlingRule = alphaPointGate},
    {.id = item::manu_meas_value_temp_ref, .unit = u8"°C"_l1, .defaultValue = Dbl(25.0), .min = Dbl(-5.0), .max = Dbl(100.0), .display = ".1f", .handling = WriteLock,
     .label = u8"V1H3   Reference temperature  |de|V1H3   Bezugstemperatur  |fr|V1H3   Température ref.  |it|V1H3   Temp. ref."_l1, .help = helpIsLabel},
    {.id = item::manu_check_threshold_low, .defaultValue = Dbl(0.0), .min = Int(0), .max = Dbl(9999.9), .display = ".2f", .handling = WriteLock,
     .label = "V7H3   Low alarm threshold  |de|V7H3   Untere Alarmschwelle  |fr|V7H3   Alarme basse  |it|V7H3   Sog. Allarme bassa", .help = helpIsLabel},
    {.id = item::manu_check_threshold_high, .display = ".2f", .handling = WriteLock,
     .label = "V7H4   High alarm threshold  |de|V7H4   Obere Alarmschwelle  |fr|V7H4   Alarme haute  |it|V7H4   Allarme alto", .help = helpIsLabel},
    {.id = item::manu_check_limit_value, .defaultValue = Dbl(0.5), .min = Dbl(0.0), .handling = WriteLock,
     .label = "V7H8   Setpoint  |de|V7H8   Sollwert  |fr|V7H8   Valeur consigne", .help = helpIsLabel},
};

}  // namespace variables::scalar
