// Compile-time bookkeeping for tables keyed by item: each item that must have
// a row has exactly one, and every row names such an item. The first fault
// found is kept as an identifier (-1 for a row that names no item), which the
// table's owner turns into a build error that shows it.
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
