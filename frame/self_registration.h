// The module's registry key: written by DllRegisterServer, removed by
// DllUnregisterServer, through any RegistryApi.
#pragma once

#include <cstdint>
#include <new>

#include "abi/entry_points.h"
#include "platform/registry.h"
#include "support/strpp.h"


// A Win32 error number as a failure result of the two exports.
inline std::int32_t failureResult(long error) {
    return static_cast<std::int32_t>(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

// What `operation` answers; an exception thrown below it becomes a failure
// result instead (out of memory, or an internal error), so that none leaves
// an exported function.
template <class Operation>
std::int32_t resultOf(Operation&& operation) noexcept {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return failureResult(platform::kErrorNotEnoughMemory);
    } catch (...) {
        return failureResult(platform::kErrorInternal);
    }
}

// 0 when the device key and all five values were written; otherwise the
// failure result of the first call that failed, or of what was thrown. Every
// handle opened is closed.
std::int32_t registerModule(platform::RegistryApi& registry, const CStrPP& modulePath) noexcept;

// 0 when the device key is absent afterwards (also when it never existed);
// otherwise the failure result of the first call that failed, or of what
// was thrown. Every handle opened is closed.
std::int32_t unregisterModule(platform::RegistryApi& registry) noexcept;
