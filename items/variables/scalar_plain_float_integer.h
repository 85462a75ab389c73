// The float and signed integer variables whose attributes are fixed: the
// measured temperature and raw value, four local limits of the primary value
// and the temperature (the upper primary-value limit runs two methods before
// it is edited), three identification values and the twelve station values
// taken from the device's GSD. Nothing here reads a value.
#pragma once

#include "items/variables/scalar_routine.h"

namespace variables::scalar {

// Run before pv_upper_limit is edited, in this order.
inline constexpr std::int32_t pvUpperLimitPreEdit[] = {item::meth_set_pv_upper_limit,
                                                       item::meth_set_pv_upper_limit_ONLINE};

inline constexpr ScalarRow plainFloatRows[] = {
    {.id = item::manu_meas_value_temperature, .unit = u8"°C"_l1, .defaultValue = Dbl(0.0), .display = ".1f", .handling = Read,
     .label = u8"V0H1   Temperature  |de|V0H1   Temperatur  |fr|V0H1   Température  |it|V0H1   Temperatura"_l1, .help = helpIsLabel},
    {.id = item::manu_analog_value, .unit = "mS/cm", .defaultValue = Dbl(0.0), .display = ".2f", .handling = Read,
     .label = "V0H7   Raw value  |de|V0H7   Rohwert  |fr|V0H7   Valeur brute  |it|V0H7   Valore greggi", .help = helpIsLabel},
    {.id = item::pv_lower_limit, .defaultValue = Dbl(0.0), .handling = None, .label = "PV lower limit"},
    {.id = item::pv_upper_limit, .defaultValue = Dbl(9.999), .handling = None, .label = "PV upper limit",
     .preEditActions = pvUpperLimitPreEdit},
    {.id = item::temp_lower_limit, .defaultValue = Dbl(-35.0), .handling = None, .label = "Temperature lower limit"},
    {.id = item::temp_upper_limit, .defaultValue = Dbl(250.0), .handling = None, .label = "Temperature upper limit"},
};

inline constexpr ScalarRow plainIntegerRows[] = {
    {.id = item::VEK_phys_device_man_id, .size = 2, .handling = Read},
    {.id = item::VEK_device_man_id, .size = 2, .defaultValue = Int(17), .handling = None},
    {.id = item::VEK_phys_profile_rev, .size = 2, .handling = Read},
    {.id = item::VEKGSD_SIFlag, .size = 1, .defaultValue = Int(0), .handling = None, .label = "SIFlag"},
    {.id = item::VEKGSD_SlaveType, .size = 1, .defaultValue = Int(0), .handling = None, .label = "Slave Type"},
    {.id = item::VEKGSD_ParamFlags, .size = 1, .defaultValue = Int(8), .handling = None, .label = "ParamFlags"},
    {.id = item::VEKGSD_WatchDogZeit, .size = 2, .defaultValue = Int(29697), .handling = None, .label = "WatchDogZeit"},
    {.id = item::VEKGSD_minTsdr, .size = 1, .defaultValue = Int(11), .handling = None, .label = "minTsdr"},
    {.id = item::VEKGSD_groupIdent, .size = 1, .defaultValue = Int(0), .handling = None, .label = "groupIdent"},
    {.id = item::VEKGSD_userPrm, .size = 3, .defaultValue = Int(0), .handling = None, .label = "userPrm"},
    {.id = item::VEKGSD_identNumber, .size = 2, .defaultValue = Int(5409), .handling = None, .label = "identNumber"},
    {.id = item::VEKGSD_Modular_Station, .size = 1, .defaultValue = Int(1), .handling = None, .label = "Modular Station"},
    {.id = item::VEKGSD_MaxModule, .size = 1, .defaultValue = Int(2), .handling = None, .label = "Max Module"},
    {.id = item::VEKGSD_ChannelProtectionSlot01, .size = 1, .defaultValue = Int(0), .handling = None, .label = "Protection 01"},
    {.id = item::VEKGSD_ChannelProtectionSlot02, .size = 1, .defaultValue = Int(0), .handling = None, .label = "Protection 02"},
};

}  // namespace variables::scalar
