// The one routine of every command.
//
// Steps in the order the host may observe them: the block (asked of the host
// and copied in) or a new slot 1, the index, the operation, then the
// transaction set, and the attributes marked available last, so a request
// that an exception interrupts leaves them unmarked.
//
// A command's transaction follows from its row alone: transaction 0 with an
// empty request and the row's variables in its reply (a read), or the row's
// variables in its request and an empty reply (a write). Its set is prepared
// once, by the first registration, and each request hands the command a copy.
// The block is held by the request's holder, which deletes it on return and
// on an exception alike.
#include "items/commands/command_row.h"

#include "items/commands/command_rows.h"
#include "items/kit/prepared_rows.h"

namespace commands {

namespace {

struct PreparedCommand {
    CDDTransactionSet transactions;
};

PreparedCommand prepare(const CommandRow& row) {
    CDDTransaction transaction(0);
    transaction.setRequest(new CDDDataItemList());
    transaction.setReply(new CDDDataItemList());
    CDDDataItemList& carried = row.operation == operationRead ? *transaction.getReply() : *transaction.getRequest();
    for (std::int32_t variable : row.items) {
        CDDDataItem item;
        item.putKind(dataItemVariable);
        item.getReference()->putDefinition(catalogueDefinition(variable));
        item.putMask(0);
        carried.Add(item, -1, -1);
    }
    PreparedCommand prepared;
    prepared.transactions.Insert(transaction);
    return prepared;
}

constinit PreparedRows<CommandRow, PreparedCommand> preparedRows(prepare);

void put(ItemContext& ctx, CDDCommand& command, const CommandRow& row, const PreparedCommand& prepared) {
    if (row.addressing == physicalBlock) {
        CDDBlock* block = ctx.hold(requireResult(
            ctx.registry().getBlock(ctx.context(), ctx.definition(item::physical_block)), "Registry::getBlock"));
        command.putBlock(*block);
    } else {
        command.setSlot(new CDDSlot(1));
    }
    command.setIndex(new CDDIndex(row.index));
    command.putOperation(row.operation);
    command.setTransactionSet(new CDDTransactionSet(prepared.transactions));
    command.putAttributesAvailable(true);
}

}  // namespace

void apply(ItemContext& ctx, CDDCommand& command, const CommandRow& row) {
    preparedRows.with(row, [&](const PreparedCommand& prepared) { put(ctx, command, row, prepared); });
}

}  // namespace commands

void prepareCommandRows(PreparedRowsBatch& batch) {
    batch.add(commands::preparedRows, [](auto add) { commands::forEachRow(add); });
}
