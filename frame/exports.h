// The module's five entry points as the module declares them; the fault
// tests and the fuzz driver, which link them in, call them through this.
#pragma once

#include <cstdint>

#include "abi/attribute_calculation.h"
#include "abi/module_information.h"
#include "frame/module_export.h"

DD_MODULE_EXPORT AttributeCalculationInterface* GetAttributeCalculation();
DD_MODULE_EXPORT ModuleInformationInterface* GetInformation();
DD_MODULE_EXPORT void GetAttributeCalcDataCategory(unsigned short** table, int* count);
DD_MODULE_EXPORT std::int32_t DllRegisterServer();
DD_MODULE_EXPORT std::int32_t DllUnregisterServer();
