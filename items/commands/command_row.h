// A command's row and the routine that turns it into the command's
// attributes: how the command reaches the device (the physical block and an
// index relative to it, or slot 1 and an absolute index), whether it reads or
// writes, and the variables its one transaction carries, in order, repeats
// kept. The start-up registration of each transaction's variables
// (transaction_registration.cpp) reads the same rows, so a command's
// attributes and its registered variables cannot disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "items/kit/fixed_list.h"
#include "items/kit/item_rows.h"

namespace commands {

// Where a command is addressed: relative to the physical block (item 116),
// or absolutely within slot 1.
enum class Addressing { PhysicalBlock, Slot1 };
inline constexpr Addressing physicalBlock = Addressing::PhysicalBlock;
inline constexpr Addressing slot1 = Addressing::Slot1;

// The variables of a command's transaction, in order, repeats kept: the
// reply of a read, the request of a write. Held in the row itself; the
// longest list is the twelve positions of the block header.
using DataItems = FixedList<12>;

struct CommandRow {
    std::int32_t id;
    enumDDCommandOperationType operation;
    Addressing addressing;
    long index;
    DataItems items;
};

// What every row keeps: the operation its name's prefix says, exactly one
// data item for a write and at least one for a read, and data items that are
// variables.
constexpr bool rowFits(const CommandRow& row) {
    const std::string_view name = catalogueEntry(row.id).name != nullptr ? catalogueEntry(row.id).name : "";
    const std::size_t count = row.items.size();
    if (row.operation == operationRead ? !name.starts_with("read_") || count == 0
                                       : !name.starts_with("write_") || count != 1)
        return false;
    for (std::int32_t variable : row.items)
        if (!isItemOfKind(variable, objectKindVariable)) return false;
    return true;
}

// Fills `command` from its row; the block of a block-addressed command is
// asked of the host for every request and released when the request ends.
void apply(ItemContext& ctx, CDDCommand& command, const CommandRow& row);

}  // namespace commands
