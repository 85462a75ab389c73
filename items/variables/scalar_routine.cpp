// The scalar routine: one ScalarRow applied to the host's variable, step by
// step in the order the host relies on.
//
// What a row alone fixes is made once, by the first registration: its texts
// as the support library's strings, its literal default and limits as
// values, its pre-edit action list. Each request puts copies of them in the
// same steps, and computes what a rule decides, reading as the rule says.
#include "items/variables/scalar_routine.h"

#include <optional>

#include "items/kit/prepared_rows.h"
#include "items/variables/scalar_rows.h"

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

// What a row alone fixes; a column the row leaves empty stays empty here.
struct PreparedScalar {
    std::optional<CStrPP> label, help, unit;
    CStrPP baseFormat;  // numeric types only
    std::optional<CStrPP> display, edit;
    std::optional<CDDCommonVariant> defaultValue, min, max;
    std::optional<CDDDefinitionList> preEditActions;
};

std::optional<CDDCommonVariant> valueOf(const Literal& literal) {
    if (!literal.present()) return std::nullopt;
    return literal.value();
}

PreparedScalar prepare(const ScalarRow& row) {
    PreparedScalar prepared;
    if (row.label != nullptr) prepared.label = CStrPP(row.label);
    if (row.help != nullptr) prepared.help = preparedText(row.help == helpIsLabel ? row.label : row.help);
    if (row.unit != nullptr) prepared.unit = CStrPP(row.unit);
    prepared.baseFormat = CStrPP(baseFormat(catalogueEntry(row.id).type));
    if (row.display != nullptr) prepared.display = CStrPP(row.display);
    if (row.edit != nullptr) prepared.edit = CStrPP(row.edit);
    prepared.defaultValue = valueOf(row.defaultValue);
    prepared.min = valueOf(row.min);
    prepared.max = valueOf(row.max);
    if (!row.preEditActions.empty()) {
        CDDDefinitionList& actions = prepared.preEditActions.emplace();
        for (std::int32_t method : row.preEditActions) actions.Add(catalogueDefinition(method), -1, -1);
    }
    return prepared;
}

constinit PreparedRows<ScalarRow, PreparedScalar> preparedRows(prepare);

void putUnit(CDDVariable& variable, const PreparedScalar& prepared) {
    if (!prepared.unit) return;
    variable.putConstantUnit(CStrPP());
    variable.putConstantUnit(*prepared.unit);
}

// Puts a default, minimum or maximum: the rule's value where the row has a
// rule, else the literal. The put function receives the value.
template <class Put>
void putValue(ItemContext& ctx, CDDCommonVariant& workValue, ValueRule rule,
              const std::optional<CDDCommonVariant>& literal, Put put) {
    if (rule != nullptr) put(rule(ctx, workValue));
    else if (literal) put(*literal);
}

void put(ItemContext& ctx, CDDVariable& variable, const ScalarRow& row, const PreparedScalar& prepared) {
    CDDCommonVariant workValue;  // a computed limit, before its put
    const CatalogueEntry& item = catalogueEntry(row.id);

    variable.putLabel(CStrPP());
    if (prepared.label) variable.putLabel(*prepared.label);
    if (prepared.help) {
        variable.putHelp(CStrPP());
        variable.putHelp(*prepared.help);
    }
    if (row.placement == Placement::UnitBeforeClasses) putUnit(variable, prepared);
    putVariableClasses(*variable.getClass(), item.classes);
    if (row.placement == Placement::HandlingAfterClasses)
        applyHandling(ctx, variable, row.handling, row.handlingRule);
    if (row.placement != Placement::UnitBeforeClasses && row.placement != Placement::UnitAfterDefault)
        putUnit(variable, prepared);

    variable.setTypeInfo(new CDDType(item.type));
    CDDType& type = *variable.getTypeInfo();
    if (item.type != typeFloat) type.putSize(row.size);
    if (item.type == typeEnumerated) type.putMaxEnumIndex(0);
    if (isNumeric(item.type)) {
        type.putScalingFactor(1.0);
        type.putDisplayFormat(prepared.baseFormat);
        type.putEditFormat(prepared.baseFormat);
        const bool ranged = row.min.present() || row.max.present() || row.minRule || row.maxRule;
        type.putMaxRangeNo(ranged ? 0 : -1);
    }

    putValue(ctx, workValue, row.defaultRule, prepared.defaultValue,
             [&](const CDDCommonVariant& value) { type.putDefaultValue(value); });
    putValue(ctx, workValue, row.minRule, prepared.min,
             [&](const CDDCommonVariant& value) { type.putMinValues(0, value); });
    putValue(ctx, workValue, row.maxRule, prepared.max,
             [&](const CDDCommonVariant& value) { type.putMaxValues(0, value); });
    if (row.placement == Placement::UnitAfterDefault) putUnit(variable, prepared);

    if (row.displayRule != nullptr) type.putDisplayFormat(CStrPP(formatOf(ctx, *row.displayRule)));
    else if (prepared.display) type.putDisplayFormat(*prepared.display);
    if (prepared.edit) type.putEditFormat(*prepared.edit);

    if (prepared.preEditActions) variable.setPreEditActions(new CDDDefinitionList(*prepared.preEditActions));
    if (row.placement != Placement::HandlingAfterClasses)
        applyHandling(ctx, variable, row.handling, row.handlingRule);

    variable.putAttributesAvailable(true);
}

}  // namespace

const char* formatOf(ItemContext& ctx, const FormatRule& rule) {
    if (!rule.gate.empty() && !evaluate(ctx, rule.gate)) return rule.gateFails;
    const int chosen = choose(ctx, rule.variable, rule.cases);
    return chosen < 0 ? rule.noMatch : rule.cases[static_cast<std::size_t>(chosen)].format;
}

void apply(ItemContext& ctx, CDDVariable& variable, const ScalarRow& row) {
    preparedRows.with(row, [&](const PreparedScalar& prepared) { put(ctx, variable, row, prepared); });
}

}  // namespace variables::scalar

void prepareScalarVariableRows(PreparedRowsBatch& batch) {
    batch.add(variables::scalar::preparedRows, [](auto add) { variables::scalar::forEachRow(add); });
}
