// The scalar variables: every variable of a float, integer, unsigned or string
// type, and the one enumerated variable without enumerators, gets its
// attributes from one routine driven by its ScalarRow.
//
// The routine puts, in this order: label, help, class flags, unit, a new type
// object with size, scaling factor, base formats, range count, default,
// limits, the device description's formats, then pre-edit actions and
// handling, and marks the attributes available. A few rows move one step
// (see Placement). Where an attribute follows other variables' current
// values, the row names a rule: a format chosen among cases, a default or
// limit computed from values read at its put, or a handling condition. Rules
// read through ItemContext, so every value read is held until the
// calculation ends and nothing is cached.
//
// Rows are constant data: a default or limit is a Literal of its own kind
// (int, double or text, whatever the variable's type), made into a value
// only at its put.
#pragma once

#include <cstdint>
#include <span>

#include "items/kit/conditions.h"
#include "items/kit/item_rows.h"
#include "items/kit/latin1.h"
#include "items/kit/variable_handling.h"

namespace variables::scalar {

// A default, limit or constant of a row: absent, or an int, a double or a text.
struct Literal {
    enum class Kind : std::uint8_t { None, Int, Double, Text };
    Kind kind = Kind::None;
    int integer = 0;
    double real = 0.0;
    const char* text = nullptr;

    constexpr bool present() const { return kind != Kind::None; }
    // The value to put; call only for a present literal.
    CDDCommonVariant value() const {
        switch (kind) {
            case Kind::Int: return CDDCommonVariant(integer);
            case Kind::Double: return CDDCommonVariant(real);
            case Kind::Text: return CDDCommonVariant(text);
            case Kind::None: break;
        }
        return CDDCommonVariant();
    }
};
constexpr Literal Int(int value) { return {.kind = Literal::Kind::Int, .integer = value}; }
constexpr Literal Dbl(double value) { return {.kind = Literal::Kind::Double, .real = value}; }
constexpr Literal Txt(const char* value) { return {.kind = Literal::Kind::Text, .text = value}; }

// A default or limit computed at its put from current values. It answers a
// value the calculation holds (a value read, put as it is) or `work` after
// assigning the computed value to it.
using ValueRule = const CDDCommonVariant& (*)(ItemContext& ctx, CDDCommonVariant& work);

// One case of a format choice: the value it matches and its format text.
struct FormatCase {
    std::int32_t value;
    const char* format;
};

// A display format that follows current values: when `gate` is empty or
// holds, `variable` is read once and the first case equal to it gives the
// format (`noMatch` when none is); when the gate fails, `gateFails`.
struct FormatRule {
    Condition gate{};
    const char* gateFails = nullptr;
    std::int32_t variable = 0;
    std::span<const FormatCase> cases{};
    const char* noMatch = nullptr;
};

// Where a row departs from the routine's order.
enum class Placement : std::uint8_t {
    Usual,
    UnitBeforeClasses,      // unit right after the help, before the class flags
    UnitAfterDefault,       // unit after the default and limits
    HandlingAfterClasses,   // handling right after the class flags, before the type
};

// Short names for the tables.
using enum Handling;
using enum Placement;


struct ScalarRow {
    std::int32_t id;              // the variable; its type and class flags are the catalogue's
    int size = 0;                 // bytes; 0 for floats, which put none
    const char* unit = nullptr;   // null: no unit call
    Literal defaultValue{};
    Literal min{};
    Literal max{};
    const char* display = nullptr;  // DD display format, without "%"
    const char* edit = nullptr;     // DD edit format, without "%"
    Handling handling = Handling::None;
    const char* label = nullptr;    // null: only the empty label; "" puts "" twice
    const char* help = nullptr;     // null: no help call
    // Rules, in place of the columns they name.
    ValueRule defaultRule = nullptr;
    ValueRule minRule = nullptr;
    ValueRule maxRule = nullptr;
    const FormatRule* displayRule = nullptr;
    HandlingRule handlingRule = nullptr;  // with handling Rule
    std::span<const std::int32_t> preEditActions{};
    Placement placement = Placement::Usual;
};

void apply(ItemContext& ctx, CDDVariable& variable, const ScalarRow& row);

// The display format a rule gives now.
const char* formatOf(ItemContext& ctx, const FormatRule& rule);

// True when the row's columns fit its variable's type: for the index's row
// check.
constexpr bool rowFits(const ScalarRow& row) {
    const enumDDVariableType type = catalogueEntry(row.id).type;
    const bool numeric = type == typeFloat || type == typeInteger || type == typeUnsigned;
    if ((type == typeFloat) != (row.size == 0)) return false;
    if (!numeric && (row.min.present() || row.max.present() || row.minRule || row.maxRule || row.display ||
                     row.edit || row.displayRule))
        return false;
    // (A function's address is tested only where it must be null: some
    // builds cannot compare a declared function with null at compile time.)
    if (row.handling != Handling::Rule && row.handlingRule != nullptr) return false;
    if (row.defaultValue.present() && row.defaultRule) return false;
    if ((row.min.present() && row.minRule) || (row.max.present() && row.maxRule)) return false;
    if (row.display && row.displayRule) return false;
    return true;
}

}  // namespace variables::scalar
