// Self-registration: the key "SOFTWARE\Pellary\PB\DTMs\Q15\<device type
// name>" below HKEY_LOCAL_MACHINE, through which the framework finds the
// module, with its five values in a fixed order: the module's path, the
// device and technical descriptions, and two flags for the framework.
// Registering again rewrites the same key. A result of 0 always means the
// registry now holds what was asked; any call that fails, or throws, ends
// the operation with its error, and every handle opened so far is closed by
// its holder. A failing close changes no result: the values were already
// written or removed.
#include "frame/self_registration.h"

#include "frame/module_identity.h"

using platform::OpenKey;
using platform::RegKey;

std::int32_t registerModule(platform::RegistryApi& registry, const CStrPP& modulePath) noexcept {
    return resultOf([&]() -> std::int32_t {
        RegKey rootKey = nullptr;
        if (long error = registry.connectLocalMachine(&rootKey)) return failureResult(error);
        OpenKey root(registry, rootKey);

        std::string path = std::string(deviceFamilyKey) + "\\" + identity::deviceTypeName;
        RegKey deviceKey = nullptr;
        if (long error = registry.createKey(root.get(), path, platform::kKeyWrite, &deviceKey))
            return failureResult(error);
        OpenKey key(registry, deviceKey);
        long error = registry.setText(key.get(), "DLLPATH", modulePath.bytes());
        if (!error) error = registry.setText(key.get(), "Description", identity::deviceDescription);
        if (!error) error = registry.setText(key.get(), "TechnicalDescription", identity::technicalDescription);
        if (!error) error = registry.setNumber(key.get(), "BottomBarStyle", 1);
        if (!error) error = registry.setNumber(key.get(), "WriteNotAvailableVariablesToDevice", 1);
        return error ? failureResult(error) : 0;
    });
}

std::int32_t unregisterModule(platform::RegistryApi& registry) noexcept {
    return resultOf([&]() -> std::int32_t {
        RegKey rootKey = nullptr;
        if (long error = registry.connectLocalMachine(&rootKey)) return failureResult(error);
        OpenKey root(registry, rootKey);

        RegKey familyKey = nullptr;
        long error = registry.openKey(root.get(), deviceFamilyKey, platform::kKeyWrite, &familyKey);
        if (error == platform::kErrorSuccess) {
            OpenKey family(registry, familyKey);
            error = registry.deleteKey(family.get(), identity::deviceTypeName);
        }
        // A missing family key or device key: the device key is gone either way.
        if (error == platform::kErrorFileNotFound) error = platform::kErrorSuccess;
        return error ? failureResult(error) : 0;
    });
}
