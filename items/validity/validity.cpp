// Validity requests: each operation holds exactly the identifiers of its own
// item kind. Every menu and method is valid; a variable's validity is its row
// of the validity table, evaluated on the values read at this moment. The
// values read are held by the request's context and released when it ends,
// also when the host throws.
#include "items/validity/validity.h"

#include "items/kit/row_check.h"

#include <array>

#include "items/validity/validity_table.h"

namespace validity {

namespace {

// Each variable's row, found by identifier.
struct Index {
    std::array<const ValidityRow*, itemTableSize> rows{};
    FoundRowFault fault;
};
struct ValidityRows;  // names the table in RowFault

consteval bool readsVariables(Condition condition) {
    for (const Cond& node : condition)
        if (isLeaf(node) && !isItemOfKind(node.variable, objectKindVariable)) return false;
    return true;
}

consteval bool rowSound(const Validity& valid) {
    switch (valid.rule) {
        case Rule::When: return wellFormed(valid.condition) && readsVariables(valid.condition);
        case Rule::OneOf:
            return isItemOfKind(valid.choice.variable, objectKindVariable) && !valid.choice.cases.empty();
        default: return valid.condition.empty() && valid.choice.cases.empty();
    }
}

// A row whose condition is malformed does not fit its variable.
consteval Index buildIndex() {
    Index index;
    RowCheck check(objectKindVariable);
    for (std::span<const ValidityRow> table : validityTables)
        for (const ValidityRow& row : table)
            if (check.take(row.id, rowSound(row.valid))) index.rows[static_cast<std::size_t>(row.id)] = &row;
    index.fault = check.fault();
    return index;
}

constexpr Index index = buildIndex();

static_assert(RowFault<ValidityRows, index.fault.kind, index.fault.id>::none);

bool evaluateRow(ItemContext& ctx, const Validity& valid) {
    switch (valid.rule) {
        case Rule::Always:
        case Rule::ConstantTrue: return true;
        case Rule::Never: return false;
        case Rule::When: return evaluate(ctx, valid.condition);
        case Rule::OneOf: return choose(ctx, valid.choice.variable, valid.choice.cases) >= 0;
    }
    return false;
}

const char* illegalIdText(enumDDObjectKind kind) {
    switch (kind) {
        case objectKindMenu: return "illegal object ID (calculate Menu validity) for object ";
        case objectKindMethod: return "illegal object ID (calculate Method validity) for object ";
        default: return "illegal object ID (calculate Variable validity) for object ";
    }
}

}  // namespace

bool isValid(ItemContext& ctx, const CDDDefinition& requested, enumDDObjectKind kind) {
    std::int32_t id = requested.getID();
    if (id < 0) return false;
    if (isItemOfKind(id, kind)) {
        if (kind != objectKindVariable) return true;
        return evaluateRow(ctx, index.rows[static_cast<std::size_t>(id)]->valid);
    }
    ctx.report(illegalIdText(kind) + requested.getName());
    return false;
}

}  // namespace validity
