// The module's registry key: written by DllRegisterServer, removed by
// DllUnregisterServer, through any RegistryApi.
#pragma once

#include <cstdint>

#include "abi/entry_points.h"
#include "platform/registry.h"
#include "support/strpp.h"


// A Win32 error number as a failure result of the two exports.
inline std::int32_t failureResult(long error) {
    return static_cast<std::int32_t>(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

// 0 when the device key and all five values were written; otherwise the
// failure result of the first call that failed. Every handle opened is
// closed.
std::int32_t registerModule(platform::RegistryApi& registry, const CStrPP& modulePath);

// 0 when the device key is absent afterwards (also when it never existed);
// otherwise the failure result of the first call that failed.
std::int32_t unregisterModule(platform::RegistryApi& registry);
