// The enumerated variables' routine: puts a row on the host's variable in
// the device description's order, reading other variables only where the
// row's list or handling depends on them.
//
// What a row alone fixes is made once, by the first registration: its texts,
// and its type object for each list the row can put (see PreparedEnumerated).
// Each request reads what chooses among those lists, exactly as the row
// says, and hands the variable a copy of the chosen type.
#include "items/variables/enumerated_routine.h"

#include <initializer_list>
#include <vector>

#include "items/kit/prepared_rows.h"
#include "items/variables/enumerated_rows.h"

namespace variables::enumerated {

namespace {

// A row's texts, and one type object per list the row can put, each with
// the size, the maximum index, the default and the enumerators (or the bits,
// every bit carrying an empty action method): for a fixed list or the bits
// one; for one list or another, both; for fixed entries and a group, the
// fixed entries alone and with the group; for a choice, one per case and
// last the one for any other value.
struct PreparedEnumerated {
    std::optional<CStrPP> label;  // none: only the empty label is put
    std::optional<CStrPP> help;   // none: no help call
    std::vector<CDDType> types;
};

CDDType typeWith(const EnumeratedRow& row, std::initializer_list<EnumeratorList> lists) {
    const enumDDVariableType kind = catalogueEntry(row.id).type;
    CDDType type(kind);
    type.putSize(row.size);
    if (kind == typeBitEnumerated) type.putMaxBitEnumIndex(row.maxIndex);
    else type.putMaxEnumIndex(static_cast<std::int32_t>(row.maxIndex));
    if (row.defaultValue) type.putDefaultValue(CDDCommonVariant(*row.defaultValue));
    for (EnumeratorList list : lists) {
        for (const Enumerator& entry : list) {
            CDDEnumerator enumerator;
            enumerator.putValue(entry.value);
            enumerator.putDescription(entry.description);
            enumerator.putHelp(entry.help);
            type.getEnumeratorSet()->Add(enumerator);
        }
    }
    for (const BitEnumerator& entry : row.bits) {
        CDDBitEnumerator bit(entry.mask);
        bit.putDescription(entry.description);
        bit.putHelp(entry.help);
        bit.putMethod(CDDDefinition());
        type.getBitEnumeratorSet()->Add(bit);
    }
    return type;
}

PreparedEnumerated prepare(const EnumeratedRow& row) {
    PreparedEnumerated prepared;
    if (row.label != nullptr) prepared.label = CStrPP(row.label);
    if (row.help != nullptr) prepared.help = preparedText(row.help == helpIsLabel ? row.label : row.help);
    const EnumeratorLists& lists = row.enumerators;
    switch (lists.form) {
        case ListForm::Fixed: prepared.types.push_back(typeWith(row, {lists.first})); break;
        case ListForm::IfElse:
            prepared.types.reserve(2);
            prepared.types.push_back(typeWith(row, {lists.first}));
            prepared.types.push_back(typeWith(row, {lists.second}));
            break;
        case ListForm::FixedThenGroup:
            prepared.types.reserve(2);
            prepared.types.push_back(typeWith(row, {lists.first}));
            prepared.types.push_back(typeWith(row, {lists.first, lists.second}));
            break;
        case ListForm::Choice:
            prepared.types.reserve(lists.cases.size() + 1);
            for (const ChoiceCase& c : lists.cases) prepared.types.push_back(typeWith(row, {c.list}));
            prepared.types.push_back(typeWith(row, {lists.first}));
            break;
    }
    return prepared;
}

constinit PreparedRows<EnumeratedRow, PreparedEnumerated> preparedRows(prepare);

// The position among the prepared types of the list the row puts now,
// reading what its form reads.
std::size_t chosenList(ItemContext& ctx, const EnumeratorLists& lists) {
    switch (lists.form) {
        case ListForm::Fixed: return 0;
        case ListForm::IfElse: return evaluate(ctx, lists.condition) ? 0 : 1;
        case ListForm::FixedThenGroup: return evaluate(ctx, lists.condition) ? 1 : 0;
        case ListForm::Choice: {
            const int chosen = choose(ctx, lists.variable, lists.cases);
            return chosen < 0 ? lists.cases.size() : static_cast<std::size_t>(chosen);
        }
    }
    return 0;
}

void put(ItemContext& ctx, CDDVariable& variable, const EnumeratedRow& row, const PreparedEnumerated& prepared) {
    variable.putLabel(CStrPP());
    if (prepared.label) variable.putLabel(*prepared.label);
    if (prepared.help) {
        variable.putHelp(CStrPP());
        variable.putHelp(*prepared.help);
    }
    putVariableClasses(*variable.getClass(), catalogueEntry(row.id).classes);
    const std::size_t chosen = chosenList(ctx, row.enumerators);
    variable.setTypeInfo(new CDDType(prepared.types[chosen]));
    applyHandling(ctx, variable, row.handling, row.handlingRule);
    variable.putAttributesAvailable(true);
}

}  // namespace

void apply(ItemContext& ctx, CDDVariable& variable, const EnumeratedRow& row) {
    preparedRows.with(row, [&](const PreparedEnumerated& prepared) { put(ctx, variable, row, prepared); });
}

}  // namespace variables::enumerated

void prepareEnumeratedVariableRows(PreparedRowsBatch& batch) {
    batch.add(variables::enumerated::preparedRows, [](auto add) { variables::enumerated::forEachRow(add); });
}
