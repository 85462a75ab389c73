// How a kind's rows reach the index.
//
// Each item kind keeps its rows in constexpr tables of its own row type, one
// row per item, naming the item by its catalogue constant in `.id`, and
// applies them with one routine per row type:
// void apply(ItemContext&, ObjectClass&, const Row&). Beside each row type
// stands constexpr bool rowFits(const Row&): whether the row's columns fit
// its item. A kind's row header offers forEachRow(add), which calls
//
//     add(rowsOf<&apply>(table))
//
// for each of its tables; the kind's part of the index (indexRows, compiled
// once per kind) collects them at compile time and checks that every item of
// the kind has exactly one row, of its kind, that fits it.
#pragma once

#include <array>
#include <span>

#include "items/kit/catalogue.h"
#include "items/kit/item_context.h"
#include "items/kit/row_check.h"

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
    bool fits;  // the row's rowFits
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
            f(RowRef{row.id, kindOfClass<Object>, rowFits(row), IndexEntry{&calculateWith<Apply>, &row}});
    }
};

template <auto Apply, class Row, std::size_t N>
constexpr RowTable<Apply, Row> rowsOf(const Row (&rows)[N]) {
    return {std::span<const Row>(rows, N)};
}

// One kind's part of the index: the entry of each item of the kind.
struct KindIndex {
    std::array<IndexEntry, itemTableSize> entries{};
    FoundRowFault fault;  // for RowFault
};

// The rows of kind `kind` among those `forEachRow` offers, as that kind's
// part of the index.
template <class ForEachRow>
consteval KindIndex indexRows(enumDDObjectKind kind, ForEachRow forEachRow) {
    KindIndex index;
    RowCheck check(kind);
    forEachRow([&](const auto& table) {
        table.each([&](const RowRef& row) {
            if (row.kind != kind) return;  // another kind's part counts it
            if (check.take(row.id, row.fits)) index.entries[static_cast<std::size_t>(row.id)] = row.entry;
        });
    });
    index.fault = check.fault();
    return index;
}

// Each kind's part of the index, compiled beside its rows so that no one
// translation unit holds every row: the entry of item `id` of that kind.
// Called by the index only for an item of the kind.
template <enumDDObjectKind Kind>
const IndexEntry& kindIndexEntry(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindBlock>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindVariable>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindCommand>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindMenu>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindMethod>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindRefresh>(std::int32_t id);
template <> const IndexEntry& kindIndexEntry<objectKindUnit>(std::int32_t id);
