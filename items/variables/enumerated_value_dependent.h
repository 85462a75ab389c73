// Enumerated settings whose list follows other variables' current values,
// read at each request: the operating modes offer concentration only on an
// S-version; the conductivity unit follows the mode; the table compensation
// needs an S-version; the cleaning function belongs to relay 3 with the
// cleaning option; the table-point selectors offer one entry per point of
// their table and a last "Ready" entry that closes the table for editing.
//
// Max index and default come before the list and never depend on it. A value
// that matches no case takes the list for any other value.
#pragma once

#include <array>

#include "items/kit/device_conditions.h"
#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// Operating mode, on item 278 (S-version): 0 offers inductive alone.
inline constexpr Enumerator inductiveAndConcentration[] = {
    {0, "Inductive  |de|Induktiv  |fr|Inductif  |it|Induttivo", ""},
    {1, "Concentration  |de|Konzentration  |fr|Concentration  |it|Concentrazione", ""},
};
inline constexpr ChoiceCase operatingModesBySVersion[] = {
    {0, EnumeratorList(inductiveAndConcentration).first(1)},
    {1, inductiveAndConcentration},
};
inline constexpr EnumeratorLists operatingModes =
    choice(item::manu_s_version_enabled, operatingModesBySVersion, inductiveAndConcentration);

// Conductivity unit, on the operating mode; other modes offer none.
inline constexpr Enumerator conductivityUnits[] = {
    {66, "mS/cm", ""},
    {67, u8"µS/cm"_l1, ""},
    {240, "S/m", ""},
};
inline constexpr Enumerator percentUnit[] = {
    {57, "%", ""},
};
inline constexpr ChoiceCase conductivityUnitsByMode[] = {
    {0, conductivityUnits},
    {1, percentUnit},
};

// Temperature compensation: the table needs an S-version.
inline constexpr Enumerator temperatureCompensations[] = {
    {0, "without  |de|Ohne  |fr|Sans  |it|Nessuno", ""},
    {1, "Linear  |de|Linear  |fr|Lineaire  |it|Lineare", ""},
    {2, "NaCl  |de|NaCl  |fr|NaCl  |it|NaCl", ""},
    {3, "Table  |de|Tabelle  |fr|Tableau  |it|Tabella", ""},
};

// Relay function: cleaning only for relay 3 (value 2) with the cleaning option.
inline constexpr Enumerator relayFunctions[] = {
    {1, "LC PV  |de|GW PV  |fr|CL VP  |it|LC PV", ""},
    {2, "LC deg. C  |de|GW Grd. C  |fr|CL deg. C  |it|LC Grd. C", ""},
    {3, "PID controller  |de|PID Regler  |fr|Regulateur PID  |it|Regolatore PID", ""},
    {4, "Timer  |de|Timer  |fr|Timer  |it|Timer", ""},
};
inline constexpr Enumerator cleaningFunction[] = {
    {5, "Clean  |de|Reinigung  |fr|Nettoyage  |it|Funz. di puliz.", ""},
};

// Table points: entries 1 to n named by their number, then entry n + 1, the
// ready entry.
inline constexpr const char* pointNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
template <int N>
consteval std::array<Enumerator, N + 1> makeTablePoints() {
    static_assert(N >= 1 && N <= 10);
    std::array<Enumerator, N + 1> list{};
    for (int k = 1; k <= N; ++k) list[static_cast<std::size_t>(k - 1)] = {k, pointNumbers[k - 1], ""};
    list[N] = {N + 1, "Ready  |de|Fertig  |fr|Fini  |it|Pronto", ""};
    return list;
}
template <int N>
inline constexpr std::array<Enumerator, N + 1> tablePoints = makeTablePoints<N>();

// The concentration table has 4 to 10 points, the alpha table 1 to 10.
inline constexpr ChoiceCase concentrationTablePoints[] = {
    {4, tablePoints<4>}, {5, tablePoints<5>}, {6, tablePoints<6>}, {7, tablePoints<7>},
    {8, tablePoints<8>}, {9, tablePoints<9>}, {10, tablePoints<10>},
};
inline constexpr ChoiceCase alphaTablePoints[] = {
    {1, tablePoints<1>}, {2, tablePoints<2>}, {3, tablePoints<3>}, {4, tablePoints<4>}, {5, tablePoints<5>},
    {6, tablePoints<6>}, {7, tablePoints<7>}, {8, tablePoints<8>}, {9, tablePoints<9>}, {10, tablePoints<10>},
};

// The three operating-mode variables differ only in their class.
inline constexpr const char* operatingModeText =
    "V0H2   Operating mode  |de|V0H2   Betriebsart  |fr|V0H2   Mode de fonctionnement  |it|V0H2   Modo operativo";

inline constexpr EnumeratedRow valueDependentRows[] = {
    {.id = item::manu_mode, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = operatingModeText, .help = helpIsLabel,
     .enumerators = operatingModes},
    {.id = item::manu_unit_display_conductivity, .size = 1, .maxIndex = 240, .handling = Handling::WriteLock,
     .label = u8"V0H5   Measuring unit conductivity  |de|V0H5   Messeinheit Leitfähigkeit  |fr|V0H3   Unité de mesure  |it|V0H3   Unita di mesura"_l1, .help = helpIsLabel,
     .enumerators = choice(item::manu_mode, conductivityUnitsByMode, {})},
    {.id = item::manu_temperature_compensation, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::WriteLock,
     .label = "V1H1   Temperature compensation  |de|V1H1   Temperaturkompensation  |fr|V1H1   Compensation de Temp.  |it|V1H1   Comp. temperatura", .help = helpIsLabel,
     .enumerators = ifElse(device::sVersionDisabled, EnumeratorList(temperatureCompensations).first(3), temperatureCompensations)},
    {.id = item::manu_relay_function, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::WriteLock,
     .label = "V3H1   Relay function  |de|V3H1   Kontaktfunktion  |fr|V3H1   Fonction du relais  |it|V3H1   Seleziona tipo", .help = helpIsLabel,
     .enumerators = fixedThenGroup(relayFunctions, device::thirdRelayMayClean, cleaningFunction)},
    {.id = item::manu_conc_tab_point_select, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::ReadWrite,
     .label = "V5H4   Select element  |de|V5H4   Auswahl Element  |fr|V5H4   Index  |it|V5H4   Selez. elemento", .help = helpIsLabel,
     .enumerators = choice(item::manu_conc_tab_point_number, concentrationTablePoints, tablePoints<4>)},
    {.id = item::manu_alpha_tab_point_select, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::ReadWrite,
     .label = "V6H2   Select element  |de|V6H2   Auswahl Element  |fr|V6H2   Index  |it|V6H2   Selez. elemento", .help = helpIsLabel,
     .enumerators = choice(item::manu_alpha_tab_point_number, alphaTablePoints, tablePoints<1>)},
    {.id = item::manu_mode_local, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = operatingModeText, .help = helpIsLabel,
     .enumerators = operatingModes},
    {.id = item::manu_mode_diagnostic, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::WriteLock,
     .label = operatingModeText, .help = helpIsLabel,
     .enumerators = operatingModes},
};

}  // namespace variables::enumerated
