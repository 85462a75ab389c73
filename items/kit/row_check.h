// The one compile-time check of every table keyed by item (each kind's rows
// in the index, validity, the relations' dependency order): each item of the
// table's kind has exactly one row, and every row names an item of that kind
// and fits it. The first fault found is kept: what it is and the identifier
// at fault. The table's owner declares a type that names the table and
// asserts
//
//     static_assert(RowFault<VariableRows, fault.kind, fault.id>::none);
//
// so a fault fails the build with the table, the fault and the item in the
// compiler's message: RowFault<{anonymous}::VariableRows,
// RowFaultKind::doubled, 213>.
#pragma once

#include <array>
#include <cstdint>

#include "items/kit/catalogue.h"

enum class RowFaultKind {
    none,
    missing,      // an item of the table's kind has no row
    doubled,      // the item's second row
    anotherKind,  // the row names an item of another kind
    unfit,        // the row does not fit its item (rowFits beside the row type)
    noSuchItem,   // no item has the row's identifier
};

// A table's first fault and the identifier at fault (the row's, for a row
// that names no item).
struct FoundRowFault {
    RowFaultKind kind = RowFaultKind::none;
    std::int32_t id = 0;
};

// The rows of one table, whose items are those of kind `kind`.
class RowCheck {
public:
    explicit constexpr RowCheck(enumDDObjectKind kind) : kind_(kind) {}

    // Counts a row for identifier `id` that fits its item or not; false when
    // the row is a fault.
    constexpr bool take(std::int32_t id, bool fits = true) {
        RowFaultKind fault = RowFaultKind::none;
        if (catalogueEntry(id).name == nullptr)
            fault = RowFaultKind::noSuchItem;
        else if (!isItemOfKind(id, kind_))
            fault = RowFaultKind::anotherKind;
        else if (rows_[static_cast<std::size_t>(id)]++ > 0)
            fault = RowFaultKind::doubled;
        else if (!fits)
            fault = RowFaultKind::unfit;
        if (fault == RowFaultKind::none) return true;
        if (first_.kind == RowFaultKind::none) first_ = {fault, id};
        return false;
    }

    // The first fault of the rows taken; without one, the first item of the
    // kind that has no row.
    constexpr FoundRowFault fault() const {
        if (first_.kind != RowFaultKind::none) return first_;
        for (std::int32_t id = 1; id < itemTableSize; ++id)
            if (isItemOfKind(id, kind_) && rows_[static_cast<std::size_t>(id)] == 0)
                return {RowFaultKind::missing, id};
        return {};
    }

private:
    enumDDObjectKind kind_;
    std::array<int, itemTableSize> rows_{};
    FoundRowFault first_;
};

// static_assert(RowFault<Table, fault.kind, fault.id>::none) beside a table:
// fails, naming all three, unless Fault is none.
template <class Table, RowFaultKind Fault, std::int32_t Id>
struct RowFault {
    static_assert(Fault == RowFaultKind::none,
                  "a table keyed by item has a fault: RowFault<table, fault, identifier> names them");
    static constexpr bool none = true;
};
