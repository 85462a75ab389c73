// How a kind's rows reach the index.
//
// Each item kind keeps its rows in constexpr tables of its own row type, one
// row per item, keyed by the item's DD name, and applies them with one
// routine per row type: void apply(ItemContext&, ObjectClass&, const Row&).
// A kind's row header offers forEachRow(add), which calls
//
//     add(rowsOf<&apply>(table))
//
// for each of its tables; the index (items/item_index.cpp) collects them at
// compile time and checks that every item of the catalogue has exactly one
// row of its own kind.
#pragma once

#include <span>
#include <string_view>

#include "items/kit/catalogue.h"
#include "items/kit/item_context.h"

// One entry of the index: the routine of the item's row type and the row.
using ItemCalculator = void (*)(ItemContext& ctx, CDDObject& object, const void* row);
struct IndexEntry {
    ItemCalculator calculate = nullptr;
    const void* row = nullptr;
};

namespace item_rows_detail {
template <class F> struct RoutineTraits;
template <class Object, class Row>
struct RoutineTraits<void (*)(ItemContext&, Object&, const Row&)> {
    using ObjectType = Object;
    using RowType = Row;
};
}  // namespace item_rows_detail

// Calls `Apply` with the object and row types it was written for; the index
// has checked the object's class against the item's kind before.
template <auto Apply>
void calculateWith(ItemContext& ctx, CDDObject& object, const void* row) {
    using Traits = item_rows_detail::RoutineTraits<decltype(Apply)>;
    Apply(ctx, static_cast<typename Traits::ObjectType&>(object),
          *static_cast<const typename Traits::RowType*>(row));
}

// One row as the index sees it.
struct RowRef {
    std::int32_t id;
    enumDDObjectKind kind;
    IndexEntry entry;
};

// A table of rows with its routine. Rows name their item in `.id`.
template <auto Apply, class Row>
struct RowTable {
    std::span<const Row> rows;
    template <class F>
    constexpr void each(F&& f) const {
        using Object = typename item_rows_detail::RoutineTraits<decltype(Apply)>::ObjectType;
        for (const Row& row : rows)
            f(RowRef{row.id, kindOfClass<Object>, IndexEntry{&calculateWith<Apply>, &row}});
    }
};

template <auto Apply, class Row, std::size_t N>
constexpr RowTable<Apply, Row> rowsOf(const Row (&rows)[N]) {
    return {std::span<const Row>(rows, N)};
}
