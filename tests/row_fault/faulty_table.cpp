// A table keyed by item with the one fault that ROW_FAULT_<fault> selects
// (missing, doubled, anotherKind, unfit, noSuchItem; none: no fault), checked
// as every table's owner checks its table. tests/row_fault_message.cmake
// compiles it alone once per fault: each fault must fail the build with a
// message naming the table and the fault, and the table without fault must
// build.
#include "items/block.h"
#include "items/commands/command_row.h"

namespace {

struct TestedRows;  // the table's name in the compiler's message

using block::BlockRow;
using commands::CommandRow;

// A table of one kind's rows, as the index makes it.
template <auto Apply, class Row, std::size_t N>
consteval KindIndex indexOf(enumDDObjectKind kind, const Row (&rows)[N]) {
    return indexRows(kind, [&](auto add) { add(rowsOf<Apply>(rows)); });
}

[[maybe_unused]] constexpr BlockRow physicalBlock{.id = item::physical_block, .type = blockTypePhysical,
                                                  .number = 1, .blockKind = blockKindStandard};

#if defined(ROW_FAULT_none)
constexpr BlockRow rows[] = {physicalBlock};
constexpr KindIndex index = indexOf<&block::apply>(objectKindBlock, rows);
#elif defined(ROW_FAULT_missing)
// The other commands have no row.
constexpr CommandRow rows[] = {{.id = item::read_manu_mode, .operation = operationRead,
                                .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};
constexpr KindIndex index = indexOf<&commands::apply>(objectKindCommand, rows);
#elif defined(ROW_FAULT_doubled)
constexpr BlockRow rows[] = {physicalBlock, physicalBlock};
constexpr KindIndex index = indexOf<&block::apply>(objectKindBlock, rows);
#elif defined(ROW_FAULT_anotherKind)
constexpr BlockRow rows[] = {physicalBlock, {.id = item::manu_mode, .type = blockTypePhysical, .number = 1,
                                              .blockKind = blockKindStandard}};
constexpr KindIndex index = indexOf<&block::apply>(objectKindBlock, rows);
#elif defined(ROW_FAULT_unfit)
// A read command that writes.
constexpr CommandRow rows[] = {{.id = item::read_manu_mode, .operation = operationWrite,
                                .addressing = commands::slot1, .index = 1, .items = {item::manu_mode}}};
constexpr KindIndex index = indexOf<&commands::apply>(objectKindCommand, rows);
#elif defined(ROW_FAULT_noSuchItem)
constexpr BlockRow rows[] = {physicalBlock, {.id = itemTableSize, .type = blockTypePhysical, .number = 1,
                                              .blockKind = blockKindStandard}};
constexpr KindIndex index = indexOf<&block::apply>(objectKindBlock, rows);
#else
#error "define one of ROW_FAULT_none, _missing, _doubled, _anotherKind, _unfit, _noSuchItem"
#endif

static_assert(RowFault<TestedRows, index.fault.kind, index.fault.id>::none);

}  // namespace
