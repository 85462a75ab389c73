// The enumerated variables' row and the one routine that applies it.
//
// A row carries what the device description gives an enumerated or
// bit-enumerated variable: label, help, class flags, size, maximum index,
// default, enumerator list and handling. The list is constant data in one of
// four forms: a fixed list; one list or another by a condition; fixed entries
// followed by a group that a condition adds; or a choice among cases on one
// variable's value, read once, with a list for any other value. Lists that
// several rows share are stored once and named for what they hold; a list
// that belongs to one item is named after the item.
//
// The group headers keep the rows, and each checks its table at compile time
// against the catalogue (type and class flags) and against the max-index
// rule: 0 when the default is put before the list, otherwise the largest
// value over every list the row can put (for bit lists the largest mask, as
// an unsigned 32-bit pattern).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "items/kit/conditions.h"
#include "items/kit/item_rows.h"
#include "items/kit/latin1.h"
#include "items/kit/variable_handling.h"

namespace variables::enumerated {

struct Enumerator {
    std::int32_t value;
    const char* description;
    const char* help;  // "" where the device gives none
};

struct BitEnumerator {
    std::uint32_t mask;
    const char* description;
    const char* help;
};

using EnumeratorList = std::span<const Enumerator>;
using BitEnumeratorList = std::span<const BitEnumerator>;

// One case of a choice: the list put when the variable holds `value`.
struct ChoiceCase {
    std::int32_t value;
    EnumeratorList list;
};

enum class ListForm : std::uint8_t { Fixed, IfElse, FixedThenGroup, Choice };

// The enumerator list of a row in one of the four forms; made with the
// functions below, which say what `first` and `second` hold in each form.
struct EnumeratorLists {
    ListForm form = ListForm::Fixed;
    EnumeratorList first{};
    EnumeratorList second{};
    Condition condition{};
    std::int32_t variable = 0;
    std::span<const ChoiceCase> cases{};
};

constexpr EnumeratorLists fixedList(EnumeratorList list) {
    return {.form = ListForm::Fixed, .first = list};
}
// `whenHolds` when the condition holds, else `otherwise`; each list whole.
constexpr EnumeratorLists ifElse(Condition condition, EnumeratorList whenHolds, EnumeratorList otherwise) {
    return {.form = ListForm::IfElse, .first = whenHolds, .second = otherwise, .condition = condition};
}
// `fixed` always; then `group` when the condition holds.
constexpr EnumeratorLists fixedThenGroup(EnumeratorList fixed, Condition condition, EnumeratorList group) {
    return {.form = ListForm::FixedThenGroup, .first = fixed, .second = group, .condition = condition};
}
// Reads `variable` once; the first case equal to its value puts its list,
// `otherValue` is put when none is.
constexpr EnumeratorLists choice(std::int32_t variable, std::span<const ChoiceCase> cases,
                                 EnumeratorList otherValue) {
    return {.form = ListForm::Choice, .first = otherValue, .variable = variable, .cases = cases};
}

enum class DefaultAt : std::uint8_t { BeforeList, AfterList };


struct EnumeratedRow {
    std::int32_t id = 0;  // the variable; its type and class flags are the catalogue's
    int size = 0;
    std::uint32_t maxIndex = 0;  // the largest value, or the largest mask as a 32-bit pattern
    std::optional<int> defaultValue{};
    DefaultAt defaultAt = DefaultAt::BeforeList;
    Handling handling = Handling::None;
    HandlingRule handlingRule = nullptr;  // with handling Rule
    const char* label = nullptr;  // null: only the empty label is put
    const char* help = nullptr;   // null: no help call; helpIsLabel: the label's text
    EnumeratorLists enumerators{};
    BitEnumeratorList bits{};
};

void apply(ItemContext& ctx, CDDVariable& variable, const EnumeratedRow& row);

// ------------------------------------------------------ compile-time checks

constexpr std::int32_t largestValue(EnumeratorList list, std::int32_t largest) {
    for (const Enumerator& e : list)
        if (e.value > largest) largest = e.value;
    return largest;
}

// The largest value over every list the row can put.
constexpr std::int32_t largestValue(const EnumeratorLists& lists) {
    std::int32_t largest = largestValue(lists.second, largestValue(lists.first, 0));
    for (const ChoiceCase& c : lists.cases) largest = largestValue(c.list, largest);
    return largest;
}

constexpr std::uint32_t largestMask(BitEnumeratorList bits) {
    std::uint32_t largest = 0;
    for (const BitEnumerator& b : bits)
        if (b.mask > largest) largest = b.mask;
    return largest;
}

constexpr bool listsWellFormed(const EnumeratorLists& lists) {
    switch (lists.form) {
        case ListForm::Fixed: return !lists.first.empty() && lists.second.empty() && lists.cases.empty();
        case ListForm::IfElse:
        case ListForm::FixedThenGroup:
            return wellFormed(lists.condition) && !lists.first.empty() && !lists.second.empty() &&
                   lists.cases.empty();
        case ListForm::Choice: return lists.variable > 0 && !lists.cases.empty() && lists.second.empty();
    }
    return false;
}

// True when the row fits its variable's type and the rules above: for the
// index's row check.
constexpr bool rowFits(const EnumeratedRow& row) {
    const enumDDVariableType type = catalogueEntry(row.id).type;
    if (row.size < 1) return false;
    if (type == typeBitEnumerated)
        return !row.defaultValue && !row.bits.empty() && row.enumerators.first.empty() &&
               row.maxIndex == largestMask(row.bits);
    if (type != typeEnumerated || !row.bits.empty() || !listsWellFormed(row.enumerators)) return false;
    bool defaultFirst = row.defaultValue && row.defaultAt == DefaultAt::BeforeList;
    return row.maxIndex == (defaultFirst ? 0u : static_cast<std::uint32_t>(largestValue(row.enumerators)));
}

}  // namespace variables::enumerated
