// The index: from an item's identifier to its kind's routine and its row.
//
// Each kind's part is built and checked at compile time beside the kind's
// rows (indexRows): a build fails with RowFault<table, fault, identifier>
// when an item of the catalogue has no row, has two, has a row of another
// kind or one that does not fit it, or when a row names no item. The block's
// part is here.
#include "items/item_index.h"

#include "items/block.h"
#include "items/kit/once.h"
#include "items/kit/prepared_rows.h"

namespace {
struct BlockRows;  // names the table in RowFault
constexpr KindIndex blockIndex = indexRows(objectKindBlock, [](auto add) { block::forEachRow(add); });
static_assert(RowFault<BlockRows, blockIndex.fault.kind, blockIndex.fault.id>::none);
}  // namespace

template <>
const IndexEntry& kindIndexEntry<objectKindBlock>(std::int32_t id) {
    return blockIndex.entries[static_cast<std::size_t>(id)];
}

const IndexEntry* itemIndexEntry(std::int32_t id) {
    if (catalogueEntry(id).name == nullptr) return nullptr;
    switch (catalogueEntry(id).kind) {
        case objectKindBlock: return &kindIndexEntry<objectKindBlock>(id);
        case objectKindVariable: return &kindIndexEntry<objectKindVariable>(id);
        case objectKindCommand: return &kindIndexEntry<objectKindCommand>(id);
        case objectKindMenu: return &kindIndexEntry<objectKindMenu>(id);
        case objectKindMethod: return &kindIndexEntry<objectKindMethod>(id);
        case objectKindRefresh: return &kindIndexEntry<objectKindRefresh>(id);
        case objectKindUnit: return &kindIndexEntry<objectKindUnit>(id);
        default: return nullptr;
    }
}

namespace {
constinit Once rowsPrepared;
}  // namespace

void prepareRows() {
    rowsPrepared.run([] {
        PreparedRowsBatch batch;
        prepareScalarVariableRows(batch);
        prepareEnumeratedVariableRows(batch);
        prepareCommandRows(batch);
        prepareMenuRows(batch);
        prepareMethodRows(batch);
        prepareRelationRows(batch);
        batch.keep();
    });
}
