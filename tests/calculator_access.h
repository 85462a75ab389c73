// The one way tests and benchmarks reach inside an AttributeCalculation: the
// definitions it registered, so they can make an item's object from the very
// definition the host was given, as a host does.
#pragma once

#include "frame/calculator.h"

struct CalculatorTestAccess {
    static const DefinitionTable& definitions(const AttributeCalculation& calc) { return calc.definitionTable; }
};

inline const DefinitionTable& registeredDefinitions(const AttributeCalculation& calc) {
    return CalculatorTestAccess::definitions(calc);
}
