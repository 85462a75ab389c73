// The one routine of every command.
//
// Steps in the order the host may observe them: the block (asked of the host
// and copied in) or a new slot 1, the index, the operation, an empty
// transaction set, then transaction 0 with its two lists. A read gives the
// transaction both lists before it adds the data items to the reply; a write
// adds its one data item to the request before it gives the transaction its
// empty reply. The transaction is copied into the set only once both lists
// are complete, and the attributes are marked available last, so a request
// that an exception interrupts leaves them unmarked.
//
// The transaction and the data items live on the stack: the support library
// copies them, and whatever path leaves the routine destroys them. The block
// is held by the request's holder, which deletes it on return and on an
// exception alike.
#include "items/commands/command_row.h"

namespace commands {

namespace {

void addDataItems(ItemContext& ctx, CDDDataItemList& list, const CommandRow& row) {
    for (std::int32_t variable : row.items.variables()) {
        CDDDataItem item;
        item.putKind(dataItemVariable);
        item.getReference()->putDefinition(ctx.definition(variable));
        item.putMask(0);
        list.Add(item, -1, -1);
    }
}

}  // namespace

void apply(ItemContext& ctx, CDDCommand& command, const CommandRow& row) {
    if (row.addressing == physicalBlock) {
        CDDBlock* block = ctx.hold(requireResult(
            ctx.registry().getBlock(ctx.context(), ctx.definition(item::physical_block)), "Registry::getBlock"));
        command.putBlock(*block);
    } else {
        command.setSlot(new CDDSlot(1));
    }
    command.setIndex(new CDDIndex(row.index));
    command.putOperation(row.operation);
    command.setTransactionSet(new CDDTransactionSet());

    CDDTransaction transaction(0);
    transaction.setRequest(new CDDDataItemList());
    if (row.operation == operationRead) {
        transaction.setReply(new CDDDataItemList());
        addDataItems(ctx, *transaction.getReply(), row);
    } else {
        addDataItems(ctx, *transaction.getRequest(), row);
        transaction.setReply(new CDDDataItemList());
    }
    command.getTransactionSet()->Insert(transaction);
    command.putAttributesAvailable(true);
}

}  // namespace commands
