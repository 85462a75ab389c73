// The two resets every variable routine starts from, and the class flags
// that a variable's and a method's class flags are both cleared of.
#pragma once

#include <cstdint>

#include "support/dd_model.h"

// The ten class flags cleared before a variable's or a method's own are put,
// in the order they are cleared. Variables and methods number their class
// flags alike; the object model names four of these (and 2, for methods, is
// methodClassInput).
inline constexpr int resetClassFlags[] = {2, 15, classDevice, classDynamic, classDiagnostic,
                                          11, 16, 13, 18, classLocal};

// Clears the ten flags a variable's classes are calculated from; the flags
// the catalogue gave stay as they are.
inline void resetVariableClasses(CDDVariableClass& classes) {
    for (int flag : resetClassFlags) classes.putClassInfo(static_cast<enumDDVariableClassType>(flag), false);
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
