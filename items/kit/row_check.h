// The one compile-time check of every table keyed by item (each kind's rows
// in the index, validity, the relations' dependencies): each item that must
// have a row has exactly one, and every row names such an item and fits it.
// The first fault found is kept as an identifier (-1 for a row that names no
// item); the table's owner asserts RowFault<fault>::none, so a fault fails
// the build with the identifier in RowFault<id>.
#pragma once

#include <array>
#include <cstdint>

#include "items/kit/catalogue.h"

struct RowCheck {
    std::array<int, itemTableSize> rows{};
    std::int32_t fault = 0;

    constexpr void note(std::int32_t id) {
        if (fault == 0) fault = id;
    }
    // Counts a row for item `id` (out of the identifiers' range: no such
    // item); false when the row is a fault: no item, the item's second row,
    // or not `sound`.
    constexpr bool take(std::int32_t id, bool sound = true) {
        if (id <= 0 || id >= itemTableSize) {
            note(-1);
            return false;
        }
        if (rows[static_cast<std::size_t>(id)]++ > 0 || !sound) {
            note(id);
            return false;
        }
        return true;
    }
    // Notes the first item of the catalogue that `needsRow` selects and that
    // has no row.
    template <class Predicate>
    constexpr void requireRows(Predicate needsRow) {
        for (std::int32_t id = 1; id < itemTableSize; ++id)
            if (needsRow(id) && rows[static_cast<std::size_t>(id)] == 0) note(id);
    }
};

// static_assert(RowFault<check.fault>::none) beside a table: item Id has no
// row, two rows, a row of another kind or a row that does not fit it; -1: a
// row names no item.
template <std::int32_t Id>
struct RowFault {
    static_assert(Id == 0, "a row is missing, doubled, of another kind or unfit for the item in RowFault<id> "
                           "(-1: a row names no item)");
    static constexpr bool none = true;
};
