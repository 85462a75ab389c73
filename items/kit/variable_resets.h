// The two resets every variable routine starts from.
#pragma once

#include "support/dd_model.h"

// Clears the ten class flags a variable's classes are calculated from, in
// this order; the flags the catalogue gave stay as they are.
inline void resetVariableClasses(CDDVariableClass& classes) {
    for (int flag : {2, 15, 14, 9, 10, 11, 16, 13, 18, 12})
        classes.putClassInfo(static_cast<enumDDVariableClassType>(flag), false);
}

// Clears write, then read handling.
inline void resetVariableHandling(CDDVariable& variable) {
    variable.putHandling(handlingWrite, false);
    variable.putHandling(handlingRead, false);
}
