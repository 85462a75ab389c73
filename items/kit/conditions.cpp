/*
 * Evaluates flat prefix-order conditions. A leaf reads its variable through the context and
 * compares the value with its constant, and All/Any nodes recurse over their operands.
 */
#include "items/kit/conditions.h"

bool compareWithConstant(const CDDCommonVariant& value, CondOp op, std::int32_t constant) {
    const CDDCommonVariant right(static_cast<int>(constant));
    switch (op) {
        case CondOp::Eq: return value == right;
        case CondOp::Ne: return value != right;
        case CondOp::Gt: return value > right;
        case CondOp::All:
        case CondOp::Any: break;
    }
    return false;
}

namespace {

// Evaluates the subtree at `at` and moves `at` past it.
bool evaluateAt(ItemContext& ctx, Condition condition, std::size_t& at) {
    const Cond& node = condition[at++];
    if (isLeaf(node)) return compareWithConstant(ctx.read(node.variable), node.op, node.constant);
    // All starts true and Any false. The first operand whose result differs from that start
    // decides the node: for All(2), a false first leaf skips the second unread.
    const bool all = node.op == CondOp::All;
    bool result = all;
    for (std::int32_t i = 0; i < node.variable && at < condition.size(); ++i) {
        if (result != all) {  // decided: skip the remaining operands unread
            at = conditionEnd(condition, at);
            continue;
        }
        result = evaluateAt(ctx, condition, at);
    }
    return result;
}

}  // namespace

bool evaluate(ItemContext& ctx, Condition condition) {
    // An empty condition always evaluates to false.
    if (condition.empty()) return false;
    std::size_t at = 0;
    return evaluateAt(ctx, condition, at);
}

