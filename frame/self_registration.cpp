// Self-registration: the key "SOFTWARE\Pellary\PB\DTMs\Q15\<device type
// name>" below HKEY_LOCAL_MACHINE, through which the framework finds the
// module, with its five values in a fixed order: the module's path, the
// device and technical descriptions, and two flags for the framework.
// Registering again rewrites the same key. A result of 0 always means the
// registry now holds what was asked; any call that fails ends the operation
// with its error, after every handle opened so far is closed. A failing
// close changes no result: the values were already written or removed.
#include "frame/self_registration.h"

#include "frame/module_identity.h"

using platform::RegKey;

std::int32_t registerModule(platform::RegistryApi& registry, const CStrPP& modulePath) {
    RegKey root = nullptr;
    if (long error = registry.connectLocalMachine(&root)) return failureResult(error);

    std::string path = std::string(deviceFamilyKey) + "\\" + identity::deviceTypeName.bytes();
    RegKey key = nullptr;
    long error = registry.createKey(root, path, platform::kKeyWrite, &key);
    if (error == platform::kErrorSuccess) {
        error = registry.setText(key, "DLLPATH", modulePath.bytes());
        if (!error) error = registry.setText(key, "Description", identity::deviceDescription.bytes());
        if (!error) error = registry.setText(key, "TechnicalDescription", identity::technicalDescription.bytes());
        if (!error) error = registry.setNumber(key, "BottomBarStyle", 1);
        if (!error) error = registry.setNumber(key, "WriteNotAvailableVariablesToDevice", 1);
        registry.closeKey(key);
    }
    registry.closeKey(root);
    return error ? failureResult(error) : 0;
}

std::int32_t unregisterModule(platform::RegistryApi& registry) {
    RegKey root = nullptr;
    if (long error = registry.connectLocalMachine(&root)) return failureResult(error);

    RegKey family = nullptr;
    long error = registry.openKey(root, deviceFamilyKey, platform::kKeyWrite, &family);
    if (error == platform::kErrorSuccess) {
        error = registry.deleteKey(family, identity::deviceTypeName.bytes());
        registry.closeKey(family);
    }
    registry.closeKey(root);
    // A missing family key or device key: the device key is gone either way.
    if (error == platform::kErrorFileNotFound) error = platform::kErrorSuccess;
    return error ? failureResult(error) : 0;
}
