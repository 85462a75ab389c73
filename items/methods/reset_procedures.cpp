// The reset methods: the physical block's factory reset with one of the
// profile's codes (or one the user enters), and the manufacturer's sensor
// and general reset, which only an unlocked device gets.
#include <cstdio>

#include "items/methods/procedures.h"

namespace methods {

namespace {

// Codes of the factory-reset parameter.
constexpr std::int32_t restartWithDefaults = 1;
constexpr std::int32_t warmRestart = 2506;
constexpr std::int32_t resetBusAddress = 2712;

// Values of manu_reset_device.
constexpr std::int32_t sensorReset = 1;
constexpr std::int32_t generalReset = 2;

constexpr const char* factoryResetPrompt =
    u8"Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
    u8"fornitura  |es|Reposición al estado original de suministro"_l1;
constexpr const char* resetCodePrompt = u8"Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset"_l1;

// Acknowledges `prompt`, then sends `code` as the factory reset. The
// prompt is kept in the text buffer the runtime is shown.
void factoryReset(MethodRun& run, const char* prompt, std::int32_t code) {
    std::int32_t status = 0;
    char sz[textBufferSize] = "";
    std::int32_t iLen = textBufferSize;
    std::snprintf(sz, sizeof sz, "%s", prompt);
    const Local locals[] = {{"status", status}, {"sz", sz}, {"iLen", iLen}};
    run.acknowledge(locals, sz);
    run.putIntValue(item::phys_factory_reset, code);
    run.sendWriteCommand(item::write_phys_factory_reset);
}

// Sends `value` as the device reset when the device is unlocked; otherwise
// tells the user that the access code is needed.
void deviceReset(MethodRun& run, std::int32_t value) {
    std::int32_t status = 0;
    run.sendReadCommand(item::read_manu_alarm_enable_code);
    if (run.getIntValue(item::manu_alarm_enable_code) != lockCode) {
        const Local locals[] = {{"status", status}};
        run.acknowledge(locals, noAccessText);
        return;
    }
    run.putIntValue(item::manu_reset_device, value);
    run.sendWriteCommand(item::write_manu_reset_device);
}

}  // namespace

void methodPhysFactoryResetParams(MethodRun& run) {
    std::int32_t status = 0;
    const Local locals[] = {{"status", status}};
    run.acknowledge(locals, factoryResetPrompt);
    run.putIntValue(item::phys_factory_reset, restartWithDefaults);
    run.sendWriteCommand(item::write_phys_factory_reset);
}

void methodPhysFactoryResetWarm(MethodRun& run) { factoryReset(run, "[phys_device_reset_cmd]", warmRestart); }

void methodPhysFactoryResetAddress(MethodRun& run) { factoryReset(run, "[factory_reset_ADDRESS]", resetBusAddress); }

void methodPhysFactoryResetDeviceSpecific(MethodRun& run) {
    std::int32_t status = 0;
    char sz[textBufferSize] = "";
    std::int32_t iLen = 0;
    const Local locals[] = {{"status", status}, {"sz", sz}, {"iLen", iLen}};
    run.editVariable(locals, resetCodePrompt, item::phys_factory_reset);
    run.sendWriteCommand(item::write_phys_factory_reset);
}

void methodResetSensor(MethodRun& run) { deviceReset(run, sensorReset); }

void methodResetGeneral(MethodRun& run) { deviceReset(run, generalReset); }

}  // namespace methods
