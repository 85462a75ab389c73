// The module's five exported entry points, as a host resolves them by name,
// and the registry key under which registration tools find the module.
//
// Ownership at each call:
//   GetAttributeCalculation  a new calculator; the host owns it and destroys it
//                            through its virtual destructor. Null when memory
//                            is short.
//   GetInformation           a new identity object; likewise the host's, and
//                            likewise null.
//   GetAttributeCalcDataCategory
//                            stores a pointer to the module's table (in the
//                            module's static storage, never freed by the
//                            host) and its length; a null argument is left
//                            alone. The host may write into the table; the
//                            module never reads it back.
//   DllRegisterServer, DllUnregisterServer
//                            0 on success, else 0x80070000 | the system error
//                            (14 when memory is short).
// No exception leaves an entry point.
//
// Threads: each runs on the caller's thread, calls nothing of the host and
// re-enters nothing. The first three change no shared state of the module
// and may be called from any thread at any time after loading. The two registry
// entry points change the system registry, which keeps concurrent changes
// apart itself.
//
// Lifetime: what the module's own code or memory backs lives only while the
// module is loaded, so a host is done with it before closing the module
// (dlclose, FreeLibrary): the calculators and identity objects, the
// data-category table, and a HostResultMissing the module throws (its vtable
// and type_info are the module's, and call() points at the module's
// constant text). What a host keeps of the answers outlives the module: the
// object model's objects (its clones of the registered prototypes, the
// objects the module filled, its registration records), whose code, vtables
// and type_info are the support library's, and the texts (CStrPP), plain
// data on the heap.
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
