// Attribute calculators of the 66 methods. The method table is not built
// yet: each method only gets the availability mark.
#include "frame/attribute_calculation.h"
#include "frame/pending_calculation.h"

#define DD_METHOD(id, name)                                                          \
    CDDMethod* AttributeCalculation::calc_##name(int, CDDMethod* method) {           \
        return pendingItemCalculation(method);                                       \
    }
#include "frame/catalogue.def"
