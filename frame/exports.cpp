// The module's exported entry points. Everything else stays hidden.
#include "frame/calculator.h"
#include "frame/module_export.h"
#include "frame/module_identity.h"
#include "frame/module_identity_object.h"
#include "frame/self_registration.h"
#include "platform/registry.h"

DD_MODULE_EXPORT AttributeCalculationInterface* GetAttributeCalculation() {
    return new AttributeCalculation;
}

DD_MODULE_EXPORT ModuleInformationInterface* GetInformation() {
    return new ModuleInformation;
}

DD_MODULE_EXPORT void GetAttributeCalcDataCategory(unsigned short** table, int* count) {
    getAttributeCalcDataCategory(table, count);
}

DD_MODULE_EXPORT std::int32_t DllRegisterServer() {
    return registerModule(platform::systemRegistry(), identity::modulePath());
}

DD_MODULE_EXPORT std::int32_t DllUnregisterServer() {
    return unregisterModule(platform::systemRegistry());
}
