// The module's five exported entry points, as a host resolves them by name,
// and the registry key under which registration tools find the module.
//
// Ownership at each call:
//   GetAttributeCalculation  a new calculator; the host owns it and destroys it
//                            through its virtual destructor.
//   GetInformation           a new identity object; likewise the host's.
//   GetAttributeCalcDataCategory
//                            stores a pointer to the module's own constant
//                            table (never freed by the host) and its length;
//                            a null argument is left alone.
//   DllRegisterServer, DllUnregisterServer
//                            0 on success, else 0x80070000 | the system error.
//
// Threads: each runs on the caller's thread, calls nothing of the host and
// re-enters nothing. The first three touch no shared writable state and may
// be called from any thread at any time after loading. The two registry
// entry points change the system registry, which keeps concurrent changes
// apart itself.
#pragma once

#include <cstdint>

#include "abi/attribute_calculation.h"
#include "abi/module_information.h"

extern "C" {
using GetAttributeCalculationFn = AttributeCalculationInterface* (*)();
using GetInformationFn = ModuleInformationInterface* (*)();
using GetAttributeCalcDataCategoryFn = void (*)(unsigned short** table, int* count);
using DllRegisterServerFn = std::int32_t (*)();
using DllUnregisterServerFn = std::int32_t (*)();
}

// The key below HKEY_LOCAL_MACHINE that holds the device keys of this family;
// the device key is this, a backslash and the device type name.
inline constexpr const char* deviceFamilyKey = "SOFTWARE\\Pellary\\PB\\DTMs\\Q15";
