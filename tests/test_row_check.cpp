// The one row check every table keyed by item goes through: a kind's part of
// the index built from small fixture tables, each with one fault, and the
// fault it reports (what it is and the identifier at fault). That a fault
// fails the build naming the table is tests/row_fault_message.cmake's.
#include <gtest/gtest.h>

#include <vector>

#include "items/block.h"
#include "items/commands/command_row.h"

namespace {

using block::BlockRow;
using commands::CommandRow;

constexpr BlockRow physicalBlock{.id = item::physical_block, .type = blockTypePhysical, .number = 1,
                                 .blockKind = blockKindStandard};

constexpr BlockRow variableRow[] = {{.id = item::manu_mode, .type = blockTypePhysical, .number = 1,
                              .blockKind = blockKindStandard}};
constexpr BlockRow one[] = {physicalBlock};
constexpr BlockRow twice[] = {physicalBlock, physicalBlock};
constexpr BlockRow beyond[] = {{.id = itemTableSize, .type = blockTypePhysical, .number = 1,
                                .blockKind = blockKindStandard},
                               physicalBlock};
constexpr BlockRow unused[] = {{.id = 0, .type = blockTypePhysical, .number = 1, .blockKind = blockKindStandard},
                               physicalBlock};

template <const auto& Rows>
constexpr FoundRowFault blockFault() {
    return indexRows(objectKindBlock, [](auto add) { add(rowsOf<&block::apply>(Rows)); }).fault;
}

// A read command that writes: its row does not fit it.
constexpr CommandRow writingRead[] = {{.id = item::read_manu_mode, .operation = operationWrite,
                                       .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};
constexpr CommandRow readingRead[] = {{.id = item::read_manu_mode, .operation = operationRead,
                                       .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};

template <const auto& Rows>
constexpr FoundRowFault commandFault() {
    return indexRows(objectKindCommand, [](auto add) { add(rowsOf<&commands::apply>(Rows)); }).fault;
}

// The first command after read_manu_mode, which the fixture leaves without row.
constexpr std::int32_t firstCommandWithoutRow() {
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, objectKindCommand) && id != item::read_manu_mode) return id;
    return 0;
}

}  // namespace

TEST(RowCheck, EachFaultOfATableNamesWhatItIsAndTheItem) {
    using enum RowFaultKind;
    struct Case {
        const char* what;
        FoundRowFault fault;
        RowFaultKind kind;
        std::int32_t id;
    };
    const Case cases[] = {
        {"one row for the one block", blockFault<one>(), none, 0},
        {"a variable's row among the blocks", blockFault<variableRow>(), anotherKind, item::manu_mode},
        {"the block's second row", blockFault<twice>(), doubled, item::physical_block},
        {"an identifier beyond the catalogue", blockFault<beyond>(), noSuchItem, itemTableSize},
        {"identifier 0", blockFault<unused>(), noSuchItem, 0},
        {"a read command that writes", commandFault<writingRead>(), unfit, item::read_manu_mode},
        {"a fitting row, the other commands missing", commandFault<readingRead>(), missing,
         firstCommandWithoutRow()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fault.kind, c.kind) << c.what;
        EXPECT_EQ(c.fault.id, c.id) << c.what;
    }
}

// A list of identifiers checked directly, as the relations' dependency order
// is: the first fault is kept, and a missing item only counts without one.
TEST(RowCheck, TheFirstFaultOfAListIsKept) {
    using enum RowFaultKind;
    struct Case {
        const char* what;
        std::vector<std::int32_t> ids;
        RowFaultKind kind;
        std::int32_t id;
    };
    const Case cases[] = {
        {"a menu among the variables, then a variable twice", {item::manu_mode, item::Menu_CommError, item::manu_mode},
         anotherKind, item::Menu_CommError},
        {"a variable twice, then no item", {item::manu_mode, item::manu_mode, -3}, doubled, item::manu_mode},
        {"a negative identifier", {-3}, noSuchItem, -3},
        {"rows without fault, items left without", {item::manu_mode}, missing, item::VEK_phys_device_man_id},
    };
    for (const Case& c : cases) {
        RowCheck check(objectKindVariable);
        for (std::int32_t id : c.ids) check.take(id);
        EXPECT_EQ(check.fault().kind, c.kind) << c.what;
        EXPECT_EQ(check.fault().id, c.id) << c.what;
    }
}
