// Start-up registration of every command's transaction variables, from the
// rows the command calculation reads, found through the index: for each
// command in ascending identifier, transaction 0's request set (the one
// variable of a write) and reply set (the variables of a read, in row order,
// repeats kept), both handed over for every command, the empty one included.
//
// The reference and the sets live on the stack, declared so that they are
// destroyed request set first, then reply set, then reference, on return and
// on an exception alike; the host copies what it keeps.
#include "items/commands/transaction_registration.h"

#include "items/commands/command_row.h"

namespace commands {

namespace {

Registry& registryOf(HostContext& host) { return *requireResult(host.getRegistry(), "HostContext::getRegistry"); }

}  // namespace

void registerTransactionVariables(HostContext& host, const DefinitionTable& definitions) {
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindCommand)) continue;
        const auto& row = *static_cast<const CommandRow*>(kindIndexEntry<objectKindCommand>(id).row);
        CDDTransactionRef reference(0, definitions[id]);
        CDDDefinitionSet reply;
        CDDDefinitionSet request;
        CDDDefinitionSet& carried = row.operation == operationRead ? reply : request;
        for (std::int32_t variable : row.items) carried.Insert(definitions[variable]);
        registryOf(host).putRequestVariables(reference, request);
        registryOf(host).putReplyVariables(reference, reply);
    }
}

}  // namespace commands
