// The two resets every variable routine starts from.
#pragma once

#include <cstdint>

#include "support/dd_model.h"

// Clears the ten class flags a variable's classes are calculated from, in
// this order; the flags the catalogue gave stay as they are.
inline void resetVariableClasses(CDDVariableClass& classes) {
    for (int flag : {2, 15, 14, 9, 10, 11, 16, 13, 18, 12})
        classes.putClassInfo(static_cast<enumDDVariableClassType>(flag), false);
}

// The ten flags cleared, then the flags set in `classes` (the catalogue's
// bits of the variable) put in ascending order.
inline void putVariableClasses(CDDVariableClass& target, std::uint32_t classes) {
    resetVariableClasses(target);
    for (int flag = 0; flag < variableClassCount; ++flag)
        if (classes >> flag & 1u) target.putClassInfo(static_cast<enumDDVariableClassType>(flag), true);
}

// Clears write, then read handling.
inline void resetVariableHandling(CDDVariable& variable) {
    variable.putHandling(handlingWrite, false);
    variable.putHandling(handlingRead, false);
}
