// Attribute calculators of the 4 refresh and 3 unit relations, and the
// start-up registration of the relations that depend on each variable. The
// relation table is not built yet: each relation only gets the availability
// mark, and no dependency is registered.
#include "frame/attribute_calculation.h"
#include "frame/pending_calculation.h"

#define DD_REFRESH(id, name)                                                         \
    CDDRefresh* AttributeCalculation::calc_##name(int, CDDRefresh* refresh) {        \
        return pendingItemCalculation(refresh);                                      \
    }
#define DD_UNIT(id, name)                                                            \
    CDDUnit* AttributeCalculation::calc_##name(int, CDDUnit* unit) {                 \
        return pendingItemCalculation(unit);                                         \
    }
#include "frame/catalogue.def"

void AttributeCalculation::registerRelationDependencies() {}
