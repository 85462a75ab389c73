// The module's exported entry points. Everything else stays hidden, and no
// exception leaves them.
#include <new>

#include "frame/exports.h"
#include "frame/calculator.h"
#include "frame/module_export.h"
#include "frame/module_identity.h"
#include "frame/module_identity_object.h"
#include "frame/self_registration.h"
#include "platform/registry.h"

// Out of memory, the two factories answer null rather than let the
// exception out to a host that may not be written in C++.
DD_MODULE_EXPORT AttributeCalculationInterface* GetAttributeCalculation() {
    return new (std::nothrow) AttributeCalculation;
}

DD_MODULE_EXPORT ModuleInformationInterface* GetInformation() {
    return new (std::nothrow) ModuleInformation;
}

DD_MODULE_EXPORT void GetAttributeCalcDataCategory(unsigned short** table, int* count) {
    getAttributeCalcDataCategory(table, count);
}

DD_MODULE_EXPORT std::int32_t DllRegisterServer() {
    return resultOf([] { return registerModule(platform::systemRegistry(), identity::modulePath()); });
}

DD_MODULE_EXPORT std::int32_t DllUnregisterServer() {
    return resultOf([] { return unregisterModule(platform::systemRegistry()); });
}
