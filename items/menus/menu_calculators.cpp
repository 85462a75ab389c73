// Attribute calculators of the 131 menus. The menu table is not built yet:
// each menu only gets the availability mark.
#include "frame/attribute_calculation.h"
#include "frame/pending_calculation.h"

#define DD_MENU(id, name)                                                            \
    CDDMenu* AttributeCalculation::calc_##name(int, CDDMenu* menu) {                 \
        return pendingItemCalculation(menu);                                         \
    }
#include "frame/catalogue.def"
