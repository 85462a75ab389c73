// Attribute calculators of the 231 variables. The variable tables are not
// built yet: each variable only gets the availability mark.
#include "frame/attribute_calculation.h"
#include "frame/pending_calculation.h"

#define DD_VARIABLE(id, name, type, classes)                                         \
    CDDVariable* AttributeCalculation::calc_##name(int, CDDVariable* variable) {     \
        return pendingItemCalculation(variable);                                     \
    }
#include "frame/catalogue.def"
