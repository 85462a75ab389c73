/*
 * Builds condition trees from leaves and the all/any combinators, and evaluates them through
 * ValueReader, which gets each value from AttributeCalculation::readValue with the calculation's
 * context and holder.
 */
#include "frame/conditions.h"

#include "frame/attribute_calculation.h"

Condition leaf(std::int32_t variable, Compare compare, const CDDCommonVariant& constant) {
    Condition c;
    c.form = Condition::Form::Leaf;
    c.variable = variable;
    c.compare = compare;
    c.constant = constant;
    return c;
}

Condition allOf(std::vector<Condition> operands) {
    Condition c;
    c.form = Condition::Form::All;
    c.operands = std::move(operands);
    return c;
}

Condition anyOf(std::vector<Condition> operands) {
    Condition c;
    c.form = Condition::Form::Any;
    c.operands = std::move(operands);
    return c;
}

bool compareValues(const CDDCommonVariant& value, Compare compare, const CDDCommonVariant& constant) {
    switch (compare) {
        case Compare::Equal: return value == constant;
        case Compare::NotEqual: return value != constant;
        case Compare::Less: return value < constant;
        case Compare::Greater: return value > constant;
        case Compare::LessEqual: return value <= constant;
    }
    // A Compare value outside the five named ones compares false.
    return false;
}

const CDDCommonVariant& ValueReader::read(std::int32_t variable) {
    return *calc_.readValue(holder_, context_, variable);
}

bool ValueReader::evaluate(const Condition& condition) {
    switch (condition.form) {
        case Condition::Form::Leaf:
            return compareValues(read(condition.variable), condition.compare, condition.constant);
        // With no operands, All yields true and Any yields false.
        case Condition::Form::All:
            for (const Condition& operand : condition.operands)
                if (!evaluate(operand)) return false;
            return true;
        case Condition::Form::Any:
            for (const Condition& operand : condition.operands)
                if (evaluate(operand)) return true;
            return false;
    }
    return false;
}

int ValueReader::choose(std::int32_t variable, std::span<const int> cases) {
    CDDCommonVariant local;
    // Copied once, so each case is compared with the same reading; with cases {3, 7, 9} and a
    // value of 7, the answer is 1.
    local = read(variable);
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (local == CDDCommonVariant(cases[i])) return static_cast<int>(i);
    return -1;
}
