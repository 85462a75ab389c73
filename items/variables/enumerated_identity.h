// The device's identity variables, the menu pointers and the two GSD slot
// selectors: local variables with one fixed list each.
//
// The identity descriptions of the model and software revisions are padded
// to 16 characters, as the device states them. A menu pointer's one entry
// names the menu where its parameter is set. A slot selector is writable
// only while its slot's protection variable holds 0; the security lock has
// no part in it.
#pragma once

#include "items/kit/device_conditions.h"
#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// Values 0 and 1 are the only entries, and the row sets maxIndex 1, the highest of them. Every
// identity list here leaves help empty.
inline constexpr Enumerator VEK_DD_device_id_list[] = {
    {0, "KRX2X3P         ", ""},
    {1, "KRM2X3P         ", ""},
};
// Four revisions numbered 0 to 3 in list order. The row's maxIndex of 3 is the last number, so
// appending a revision means raising maxIndex to keep the match that every identity row keeps.
inline constexpr Enumerator VEK_software_rev_list[] = {
    {0, "2.2             ", ""},
    {1, "2.3             ", ""},
    {2, "2.32            ", ""},
    {3, "2.33            ", ""},
};
// A single entry with value 512. Its row uses 512 as maxIndex too and sets size 2, where the
// device id and software rows set size 1.
inline constexpr Enumerator VEK_profile_rev_list[] = {
    {512, "2.0", ""},
};
// A single entry with value 5409, which the row also uses as maxIndex. The label is one string
// with no |de| section.
inline constexpr Enumerator VEK_ident_number_list[] = {
    {5409, "Marvol M / KRX 2x3 ind / DP / V2.30...V2.31", ""},
};

// All four rows use Handling::None and name no label, help or default, so those fields take
// EnumeratedRow's member initializers. Each maxIndex equals the highest value in its list: 1, 3,
// 512 and 5409.
inline constexpr EnumeratedRow identityRows[] = {
    {.id = item::VEK_DD_device_id, .size = 1, .maxIndex = 1, .handling = Handling::None, .enumerators = fixedList(VEK_DD_device_id_list)},
    {.id = item::VEK_software_rev, .size = 1, .maxIndex = 3, .handling = Handling::None, .enumerators = fixedList(VEK_software_rev_list)},
    {.id = item::VEK_profile_rev, .size = 2, .maxIndex = 512, .handling = Handling::None, .enumerators = fixedList(VEK_profile_rev_list)},
    {.id = item::VEK_ident_number, .size = 2, .maxIndex = 5409, .handling = Handling::None, .enumerators = fixedList(VEK_ident_number_list)},
};

// Menu pointers: value 0 names where the parameter is configured.
inline constexpr Enumerator seeTemperatureCorrection[] = {
    {0, u8"see Menu Device -> Temperature correction  |de|s. Menü Gerät -> Temperaturkorrektur"_l1, ""},
};
// Like every pointer list, it has one entry with value 0. The German text follows |de| in the same
// string.
inline constexpr Enumerator manu_reset_device_ref_list[] = {
    {0, u8"see Menu Device -> Reset  |de|s. Menü Gerät -> Rücksetzen"_l1, ""},
};
// The v3 pointer row uses this list. Its single value 0 matches that row's maxIndex and default of
// 0.
inline constexpr Enumerator var_QZ_Device_Matrix_v3_ref_list[] = {
    {0, u8"Device -> Contact output -> Relay function  |de|Gerät -> Kontakt Ausgang -> Kontaktfunktion"_l1, ""},
};
// Same shape as the v3 list, for the v4 pointer.
inline constexpr Enumerator var_QZ_Device_Matrix_v4_ref_list[] = {
    {0, u8"Device -> Contact output -> Function settings  |de|Gerät -> Kontakt Ausgang -> Einstellungen"_l1, ""},
};
// Single entry for the v5 pointer.
inline constexpr Enumerator var_QZ_Device_Matrix_v5_ref_list[] = {
    {0, u8"Device -> Concentration table  |de|Gerät -> Konzentrationstabelle"_l1, ""},
};
// Single entry for the v6 pointer.
inline constexpr Enumerator var_QZ_Device_Matrix_v6_ref_list[] = {
    {0, u8"Device -> Alpha table  |de|Gerät -> Alpha-Tabelle"_l1, ""},
};
// Single entry for the alarm-error pointer.
inline constexpr Enumerator var_alarm_error_ref_list[] = {
    {0, u8"Device -> Alarm relays  |de|Gerät -> Alarm Relais"_l1, ""},
};

// The label of the five pointers without a matrix position.
inline constexpr const char* configurationIsInMenu = u8"Configuration is in menu:  |de|Konfiguration folgt in Menü:"_l1;

// Eight rows with Handling::Read. maxIndex 0 and defaultValue 0 leave each list's single entry as
// the one value in range. The first three rows carry their own labels with help = helpIsLabel, and
// the two temperature rows share seeTemperatureCorrection. The last five share
// configurationIsInMenu with an empty help, so their menu path is held in the entry text.
inline constexpr EnumeratedRow menuPointerRows[] = {
    {.id = item::manu_temperature_process_entry_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = u8"V1H8   Real temperature  |de|V1H8   Aktuelle Temp.  |fr|V1H8   Temp. actuelle  |it|V1H8   Temp. real"_l1, .help = helpIsLabel,
     .enumerators = fixedList(seeTemperatureCorrection)},
    {.id = item::manu_temperature_offset_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = u8"V1H9   Temperature correction  |de|V1H9   Temperaturkorrektur  |fr|V1H9   Correction temp.  |it|V1H9   Correzione Temp."_l1, .help = helpIsLabel,
     .enumerators = fixedList(seeTemperatureCorrection)},
    {.id = item::manu_reset_device_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = u8"V9H8   Default values  |de|V9H8   Werkswerte  |fr|V9H8   Val. par default  |it|V9H8   Valori iniziali"_l1, .help = helpIsLabel,
     .enumerators = fixedList(manu_reset_device_ref_list)},
    {.id = item::var_QZ_Device_Matrix_v3_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = configurationIsInMenu, .help = "", .enumerators = fixedList(var_QZ_Device_Matrix_v3_ref_list)},
    {.id = item::var_QZ_Device_Matrix_v4_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = configurationIsInMenu, .help = "", .enumerators = fixedList(var_QZ_Device_Matrix_v4_ref_list)},
    {.id = item::var_QZ_Device_Matrix_v5_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = configurationIsInMenu, .help = "", .enumerators = fixedList(var_QZ_Device_Matrix_v5_ref_list)},
    {.id = item::var_QZ_Device_Matrix_v6_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = configurationIsInMenu, .help = "", .enumerators = fixedList(var_QZ_Device_Matrix_v6_ref_list)},
    {.id = item::var_alarm_error_ref, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = configurationIsInMenu, .help = "", .enumerators = fixedList(var_alarm_error_ref_list)},
};

// Slot selectors: the help of each module is its configuration identifier.
inline constexpr Enumerator VEKGSD_ChannelSetup01_list[] = {
    {1, "Main measurement value", "42840805"},
    {3, "Free Place", "00"},
};
// Slot 2 offers 2 or 3, and slot 1 offers 1 or 3. Each slot has its own module number, and both
// share 3, Free Place, with help 00.
inline constexpr Enumerator VEKGSD_ChannelSetup02_list[] = {
    {2, "Temperature value", "42840805"},
    {3, "Free Place", "00"},
};

// A slot's module may be changed while the slot is unprotected.
inline bool slot1Writable(ItemContext& ctx) { return evaluate(ctx, device::slot1Unprotected); }
// Same shape as slot1Writable but tests slot2Unprotected. Its bool(ItemContext&) form is what a
// row's handlingRule points to.
inline bool slot2Writable(ItemContext& ctx) { return evaluate(ctx, device::slot2Unprotected); }

// With Handling::Rule, each row's handlingRule points to its own slot function. maxIndex 3 is Free
// Place, the highest value in either list. Each defaultValue is the slot's own module (1 and 2)
// rather than Free Place. Both rows set defaultAt to DefaultAt::AfterList, and each label repeats
// the text of its module entry.
inline constexpr EnumeratedRow gsdSlotRows[] = {
    {.id = item::VEKGSD_ChannelSetup01, .size = 1, .maxIndex = 3, .defaultValue = 1, .defaultAt = DefaultAt::AfterList, .handling = Handling::Rule, .handlingRule = &slot1Writable,
     .label = "Main measurement value", .enumerators = fixedList(VEKGSD_ChannelSetup01_list)},
    {.id = item::VEKGSD_ChannelSetup02, .size = 1, .maxIndex = 3, .defaultValue = 2, .defaultAt = DefaultAt::AfterList, .handling = Handling::Rule, .handlingRule = &slot2Writable,
     .label = "Temperature value", .enumerators = fixedList(VEKGSD_ChannelSetup02_list)},
};

}  // namespace variables::enumerated
