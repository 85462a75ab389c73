// The scalar routine: one ScalarRow applied to the host's variable, step by
// step in the order the host relies on.
#include "items/variables/scalar_routine.h"

#include <memory>

namespace variables::scalar {

namespace {

bool isNumeric(enumDDVariableType type) {
    return type == typeFloat || type == typeInteger || type == typeUnsigned;
}

// The base display and edit format of a numeric type.
const char* baseFormat(enumDDVariableType type) {
    switch (type) {
        case typeFloat: return "%G";
        case typeInteger: return "%d";
        default: return "%u";
    }
}

void putUnit(CDDVariable& variable, const ScalarRow& row) {
    if (row.unit == nullptr) return;
    variable.putConstantUnit("");
    variable.putConstantUnit(row.unit);
}

// Puts a default, minimum or maximum: the rule's value where the row has a
// rule, else the literal. The put function receives the value.
template <class Put>
void putValue(ItemContext& ctx, CDDCommonVariant& workValue, ValueRule rule, const Literal& literal, Put put) {
    if (rule != nullptr) put(rule(ctx, workValue));
    else if (literal.present()) put(literal.value());
}

}  // namespace

const char* chooseFormat(ItemContext& ctx, const FormatRule& rule) {
    if (!rule.gate.empty() && !evaluate(ctx, rule.gate)) return rule.gateFails;
    const CDDCommonVariant& value = ctx.read(rule.variable);
    for (const FormatCase& c : rule.cases)
        if (compareWithConstant(value, CondOp::Eq, c.value)) return c.format;
    return rule.noMatch;
}

void apply(ItemContext& ctx, CDDVariable& variable, const ScalarRow& row) {
    CDDCommonVariant workValue;  // a computed limit, before its put
    CStrPP formatText;           // the text handed to the DD format puts
    const CatalogueEntry& item = catalogueEntry(row.id);

    variable.putLabel("");
    if (row.label != nullptr) variable.putLabel(row.label);
    if (row.help != nullptr) {
        variable.putHelp("");
        variable.putHelp(row.help == helpAsLabel ? row.label : row.help);
    }
    if (row.placement == Placement::UnitBeforeClasses) putUnit(variable, row);
    putVariableClasses(*variable.getClass(), item.classes);
    if (row.placement == Placement::HandlingAfterClasses)
        applyHandling(ctx, variable, row.handling, row.handlingRule);
    if (row.placement != Placement::UnitBeforeClasses && row.placement != Placement::UnitAfterDefault)
        putUnit(variable, row);

    variable.setTypeInfo(new CDDType(item.type));
    const bool numeric = isNumeric(item.type);
    if (item.type != typeFloat) variable.getTypeInfo()->putSize(row.size);
    if (item.type == typeEnumerated) variable.getTypeInfo()->putMaxEnumIndex(0);
    if (numeric) {
        variable.getTypeInfo()->putScalingFactor(1.0);
        variable.getTypeInfo()->putDisplayFormat(baseFormat(item.type));
        variable.getTypeInfo()->putEditFormat(baseFormat(item.type));
        const bool ranged = row.min.present() || row.max.present() || row.minRule || row.maxRule;
        variable.getTypeInfo()->putMaxRangeNo(ranged ? 0 : -1);
    }

    putValue(ctx, workValue, row.defaultRule, row.defaultValue,
             [&](const CDDCommonVariant& value) { variable.getTypeInfo()->putDefaultValue(value); });
    putValue(ctx, workValue, row.minRule, row.min,
             [&](const CDDCommonVariant& value) { variable.getTypeInfo()->putMinValues(0, value); });
    putValue(ctx, workValue, row.maxRule, row.max,
             [&](const CDDCommonVariant& value) { variable.getTypeInfo()->putMaxValues(0, value); });
    if (row.placement == Placement::UnitAfterDefault) putUnit(variable, row);

    if (row.display != nullptr || row.displayRule != nullptr) {
        formatText = row.displayRule != nullptr ? chooseFormat(ctx, *row.displayRule) : row.display;
        variable.getTypeInfo()->putDisplayFormat(formatText);
    }
    if (row.edit != nullptr) {
        formatText = row.edit;
        variable.getTypeInfo()->putEditFormat(formatText);
    }

    if (!row.preEditActions.empty()) {
        auto actions = std::make_unique<CDDDefinitionList>();
        for (std::int32_t method : row.preEditActions) actions->Add(ctx.definition(method), -1, -1);
        variable.setPreEditActions(actions.release());
    }
    if (row.placement != Placement::HandlingAfterClasses)
        applyHandling(ctx, variable, row.handling, row.handlingRule);

    variable.putAttributesAvailable(true);
}

}  // namespace variables::scalar
