// Attribute calculators of the 228 commands and the start-up registration of
// their transactions. The command table is not built yet: each command only
// gets the availability mark, and no transaction is registered.
#include "frame/attribute_calculation.h"
#include "frame/pending_calculation.h"

#define DD_COMMAND(id, name)                                                         \
    CDDCommand* AttributeCalculation::calc_##name(int, CDDCommand* command) {        \
        return pendingItemCalculation(command);                                      \
    }
#include "frame/catalogue.def"

void AttributeCalculation::registerTransactionVariables() {}
