// The enumerated variables' routine: puts a row on the host's variable in
// the device description's order, reading other variables only where the
// row's list or handling depends on them.
#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

namespace {

// Each enumerator is made, filled and added; the set keeps a copy.
void putList(CDDVariable& variable, EnumeratorList list) {
    for (const Enumerator& entry : list) {
        CDDEnumerator enumerator;
        enumerator.putValue(entry.value);
        enumerator.putDescription(entry.description);
        enumerator.putHelp(entry.help);
        variable.getTypeInfo()->getEnumeratorSet()->Add(enumerator);
    }
}

// Every bit carries an empty action method, held until the calculation ends.
void putBits(ItemContext& ctx, CDDVariable& variable, BitEnumeratorList bits) {
    for (const BitEnumerator& entry : bits) {
        CDDBitEnumerator bit(entry.mask);
        bit.putDescription(entry.description);
        bit.putHelp(entry.help);
        bit.putMethod(*ctx.hold(new CDDDefinition()));
        variable.getTypeInfo()->getBitEnumeratorSet()->Add(bit);
    }
}

void putLists(ItemContext& ctx, CDDVariable& variable, const EnumeratorLists& lists) {
    switch (lists.form) {
        case ListForm::Fixed: putList(variable, lists.first); return;
        case ListForm::IfElse:
            putList(variable, evaluate(ctx, lists.condition) ? lists.first : lists.second);
            return;
        case ListForm::FixedThenGroup:
            putList(variable, lists.first);
            if (evaluate(ctx, lists.condition)) putList(variable, lists.second);
            return;
        case ListForm::Choice: {
            const CDDCommonVariant& value = ctx.read(lists.variable);
            for (const ChoiceCase& c : lists.cases) {
                if (compareWithConstant(value, CondOp::Eq, c.value)) {
                    putList(variable, c.list);
                    return;
                }
            }
            putList(variable, lists.first);
            return;
        }
    }
}

}  // namespace

void apply(ItemContext& ctx, CDDVariable& variable, const EnumeratedRow& row) {
    variable.putLabel("");
    if (row.label != nullptr) variable.putLabel(row.label);
    if (row.help != nullptr) {
        variable.putHelp("");
        variable.putHelp(row.help == helpIsLabel ? row.label : row.help);
    }
    const CatalogueEntry& item = catalogueEntry(row.id);
    putVariableClasses(*variable.getClass(), item.classes);
    variable.setTypeInfo(new CDDType(item.type));
    variable.getTypeInfo()->putSize(row.size);
    const bool bitEnumerated = item.type == typeBitEnumerated;
    if (bitEnumerated) variable.getTypeInfo()->putMaxBitEnumIndex(row.maxIndex);
    else variable.getTypeInfo()->putMaxEnumIndex(static_cast<std::int32_t>(row.maxIndex));
    if (row.defaultValue && row.defaultAt == DefaultAt::BeforeList)
        variable.getTypeInfo()->putDefaultValue(CDDCommonVariant(*row.defaultValue));
    if (bitEnumerated) putBits(ctx, variable, row.bits);
    else putLists(ctx, variable, row.enumerators);
    if (row.defaultValue && row.defaultAt == DefaultAt::AfterList)
        variable.getTypeInfo()->putDefaultValue(CDDCommonVariant(*row.defaultValue));
    applyHandling(ctx, variable, row.handling, row.rule);
    variable.putAttributesAvailable(true);
}

}  // namespace variables::enumerated
