// Conditions of the device description, evaluated against current values.
//
// A leaf compares one variable's value, read through the host at that
// moment, with a constant: the value read is always the left operand. Leaves
// combine with "all of" and "any of", evaluated left to right and stopped as
// soon as the result is known, so a leaf that is not needed reads nothing;
// every leaf that is evaluated reads its variable afresh. A choice among
// cases reads its variable once and compares that copy with each case.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "frame/object_holder.h"
#include "support/variant.h"

class AttributeCalculation;

enum class Compare { Equal, NotEqual, Less, Greater, LessEqual };

struct Condition {
    enum class Form { Leaf, All, Any };
    Form form = Form::Leaf;
    std::int32_t variable = 0;  // Leaf
    Compare compare = Compare::Equal;
    CDDCommonVariant constant;
    std::vector<Condition> operands;  // All, Any
};

Condition leaf(std::int32_t variable, Compare compare, const CDDCommonVariant& constant);
inline Condition leaf(std::int32_t variable, Compare compare, int constant) {
    return leaf(variable, compare, CDDCommonVariant(constant));
}
Condition allOf(std::vector<Condition> operands);
Condition anyOf(std::vector<Condition> operands);

bool compareValues(const CDDCommonVariant& value, Compare compare, const CDDCommonVariant& constant);

// Reads values for one calculation: through the calculator's host, with the
// calculation's context, each value held until the calculation ends.
class ValueReader {
public:
    ValueReader(AttributeCalculation& calc, int context, ObjectHolder& holder)
        : calc_(calc), context_(context), holder_(holder) {}

    const CDDCommonVariant& read(std::int32_t variable);
    bool evaluate(const Condition& condition);
    // The position of the first case equal to `variable`'s value, read once;
    // -1 when none is equal.
    int choose(std::int32_t variable, std::span<const int> cases);

private:
    AttributeCalculation& calc_;
    int context_;
    ObjectHolder& holder_;
};
