// The one row check every table keyed by item goes through: a kind's part of
// the index built from small fixture tables, each with one fault, and the
// fault it reports.
#include <gtest/gtest.h>

#include "items/block.h"
#include "items/commands/command_row.h"

namespace {

using block::BlockRow;
using commands::CommandRow;

constexpr BlockRow physicalBlock{.id = item::physical_block, .type = blockTypePhysical, .number = 1,
                                 .blockKind = blockKindStandard};

constexpr BlockRow none[] = {{.id = item::manu_mode, .type = blockTypePhysical, .number = 1,
                              .blockKind = blockKindStandard}};
constexpr BlockRow one[] = {physicalBlock};
constexpr BlockRow twice[] = {physicalBlock, physicalBlock};
constexpr BlockRow beyond[] = {{.id = itemTableSize, .type = blockTypePhysical, .number = 1,
                                .blockKind = blockKindStandard},
                               physicalBlock};
constexpr BlockRow unused[] = {{.id = 0, .type = blockTypePhysical, .number = 1, .blockKind = blockKindStandard},
                               physicalBlock};

template <const auto& Rows>
constexpr std::int32_t blockFault() {
    return indexRows(objectKindBlock, [](auto add) { add(rowsOf<&block::apply>(Rows)); }).fault;
}

// A read command that writes: its row does not fit it.
constexpr CommandRow writingRead[] = {{.id = item::read_manu_mode, .operation = operationWrite,
                                       .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};
constexpr CommandRow readingRead[] = {{.id = item::read_manu_mode, .operation = operationRead,
                                       .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};

template <const auto& Rows>
constexpr std::int32_t commandFault() {
    return indexRows(objectKindCommand, [](auto add) { add(rowsOf<&commands::apply>(Rows)); }).fault;
}

// The first command after read_manu_mode, which the fixture leaves without row.
constexpr std::int32_t firstCommandWithoutRow() {
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, objectKindCommand) && id != item::read_manu_mode) return id;
    return 0;
}

}  // namespace

TEST(RowCheck, EachFaultOfATableNamesTheItem) {
    struct Case {
        const char* what;
        std::int32_t fault;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"one row for the one block", blockFault<one>(), 0},
        {"a variable's row among the blocks", blockFault<none>(), item::manu_mode},
        {"the block's second row", blockFault<twice>(), item::physical_block},
        {"an identifier beyond the catalogue", blockFault<beyond>(), -1},
        {"identifier 0", blockFault<unused>(), -1},
        {"a read command that writes", commandFault<writingRead>(), item::read_manu_mode},
        {"a fitting row, the other commands missing", commandFault<readingRead>(), firstCommandWithoutRow()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fault, c.expected) << c.what;
}
