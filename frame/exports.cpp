// The module's exported entry points. Everything else stays hidden.
#include "frame/attribute_calculation.h"
#include "frame/module_export.h"

DD_MODULE_EXPORT AttributeCalculationInterface* GetAttributeCalculation() {
    return new AttributeCalculation;
}
