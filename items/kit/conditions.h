// Conditions of the device description over current values, as constant data.
//
// A condition is a flat array of nodes in prefix order: a leaf compares one
// variable's value, read through the host at that moment, with an integer
// constant (the value read is always the left operand); All(n) and Any(n)
// join the n conditions that follow them. Evaluation goes left to right and
// stops as soon as the result is known, so a leaf that is not needed reads
// nothing, and every leaf evaluated reads its variable afresh. A choice among
// cases reads its variable once and compares that one value with each case.
//
//     // manu_mode != 1 && (manu_relay_function == 1 || manu_relay_function == 2)
//     inline constexpr Cond example[] = {All(2), Ne(item::manu_mode, 1),
//                                        Any(2), Eq(item::manu_relay_function, 1),
//                                                Eq(item::manu_relay_function, 2)};
//
// Nothing here allocates: constants are plain integers and the only objects
// made are the values the host returns, held by the calculation's context.
#pragma once

#include <cstdint>
#include <span>

#include "items/kit/item_context.h"

enum class CondOp : std::uint8_t { Eq, Ne, Gt, All, Any };

struct Cond {
    CondOp op;
    std::int32_t variable;  // a leaf's variable; All/Any: the operand count
    std::int32_t constant;  // a leaf's right operand
};

using Condition = std::span<const Cond>;

constexpr Cond Eq(std::int32_t variable, std::int32_t constant) { return {CondOp::Eq, variable, constant}; }
constexpr Cond Ne(std::int32_t variable, std::int32_t constant) { return {CondOp::Ne, variable, constant}; }
constexpr Cond Gt(std::int32_t variable, std::int32_t constant) { return {CondOp::Gt, variable, constant}; }
constexpr Cond All(std::int32_t count) { return {CondOp::All, count, 0}; }
constexpr Cond Any(std::int32_t count) { return {CondOp::Any, count, 0}; }

constexpr bool isLeaf(const Cond& node) { return node.op != CondOp::All && node.op != CondOp::Any; }

// The position just after the subtree that starts at `at`; the condition's
// size for a well-formed condition that starts at 0.
constexpr std::size_t conditionEnd(Condition condition, std::size_t at) {
    if (at >= condition.size()) return condition.size();
    if (isLeaf(condition[at])) return at + 1;
    std::size_t next = at + 1;
    for (std::int32_t i = 0; i < condition[at].variable; ++i) next = conditionEnd(condition, next);
    return next;
}
// True when every All/Any has its operands and nothing trails the tree:
// for static_assert next to each condition.
constexpr bool wellFormed(Condition condition) {
    if (condition.empty()) return false;
    std::size_t leaves = 0, needed = 1;
    for (const Cond& node : condition) {
        if (needed == 0) return false;  // trailing nodes
        --needed;
        if (isLeaf(node)) ++leaves;
        else if (node.variable < 1) return false;
        else needed += static_cast<std::size_t>(node.variable);
    }
    return needed == 0 && leaves > 0;
}

// `value op constant` with the value variant's own comparison rules (a text
// is unequal to every number).
bool compareWithConstant(const CDDCommonVariant& value, CondOp op, std::int32_t constant);

// Evaluates `condition` against the current values.
bool evaluate(ItemContext& ctx, Condition condition);

// The constant a case of a choice stands for: the case itself, or its
// `value` (a format, an enumerator list, ... chosen by that value).
constexpr std::int32_t caseConstant(std::int32_t constant) { return constant; }
template <class Case>
    requires requires(const Case& c) { c.value; }
constexpr std::int32_t caseConstant(const Case& c) {
    return c.value;
}

// The one choice among cases: the position in `cases` of the first case
// equal to `variable`'s value, read once; -1 when none is equal.
template <class Cases>
int choose(ItemContext& ctx, std::int32_t variable, const Cases& cases) {
    const CDDCommonVariant& value = ctx.read(variable);
    int position = 0;
    for (const auto& c : cases) {
        if (compareWithConstant(value, CondOp::Eq, caseConstant(c))) return position;
        ++position;
    }
    return -1;
}
