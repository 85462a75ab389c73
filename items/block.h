// The device's one block, the physical block: its row and routine.
#pragma once

#include "items/kit/item_rows.h"

namespace block {

// Each row describes one block: the item identifier it is registered under and the three
// attributes apply() puts.
struct BlockRow {
    std::int32_t id;
    enumDDBlockType type;
    long number;
    enumDDBlockKind blockKind;
};

// Puts the three attributes, then marks them available as the last step.
inline void apply(ItemContext&, CDDBlock& block, const BlockRow& row) {
    block.putType(row.type);
    block.putNumber(row.number);
    block.putBlockKind(row.blockKind);
    block.putAttributesAvailable(true);
}

// Accepts every row.
constexpr bool rowFits(const BlockRow&) { return true; }

inline constexpr BlockRow rows[] = {
    {.id = item::physical_block, .type = blockTypePhysical, .number = 1, .blockKind = blockKindStandard},
};

template <class F>
constexpr void forEachRow(F&& add) {
    add(rowsOf<&apply>(rows));
}

}  // namespace block
