// Start-up registration of every command's transaction variables, from the
// same rows the command calculation reads: for each command in ascending
// identifier, transaction 0's request set (the one variable of a write) and
// reply set (the variables of a read, in row order, repeats kept), both
// handed over for every command, the empty one included.
//
// The reference and the sets live on the stack, declared so that they are
// destroyed request set first, then reply set, then reference, on return and
// on an exception alike; the host copies what it keeps.
#include "items/commands/transaction_registration.h"

#include <array>
#include <string_view>

#include "items/commands/command_rows.h"

namespace commands {

namespace {

// Each command's row by its identifier; null where no command has a row.
consteval std::array<const CommandRow*, itemTableSize> rowsById() {
    std::array<const CommandRow*, itemTableSize> rows{};
    forEachRow([&](const auto& table) {
        for (const CommandRow& row : table.rows) rows[static_cast<std::size_t>(row.id)] = &row;
    });
    return rows;
}
constexpr std::array<const CommandRow*, itemTableSize> commandRows = rowsById();

// What every row keeps: the operation its name's prefix says, exactly one
// data item for a write and at least one for a read, and data items that are
// variables.
consteval bool rowsWellFormed() {
    bool wellFormed = true;
    forEachRow([&](const auto& table) {
        for (const CommandRow& row : table.rows) {
            std::string_view name = catalogueEntry(row.id).name != nullptr ? catalogueEntry(row.id).name : "";
            std::size_t count = row.items.variables().size();
            if (row.operation == operationRead ? !name.starts_with("read_") || count == 0
                                               : !name.starts_with("write_") || count != 1)
                wellFormed = false;
            for (std::int32_t variable : row.items.variables())
                if (!isItemOfKind(variable, objectKindVariable)) wellFormed = false;
        }
    });
    return wellFormed;
}
static_assert(rowsWellFormed(), "a command row's operation, name prefix or data items disagree");

Registry& registryOf(HostContext& host) { return *requireResult(host.getRegistry(), "HostContext::getRegistry"); }

}  // namespace

void registerTransactionVariables(HostContext& host, const DefinitionTable& definitions) {
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        const CommandRow* row = commandRows[static_cast<std::size_t>(id)];
        if (row == nullptr) continue;
        CDDTransactionRef reference(0, definitions[id]);
        CDDDefinitionSet reply;
        CDDDefinitionSet request;
        CDDDefinitionSet& carried = row->operation == operationRead ? reply : request;
        for (std::int32_t variable : row->items.variables()) carried.Insert(definitions[variable]);
        registryOf(host).putRequestVariables(reference, request);
        registryOf(host).putReplyVariables(reference, reply);
    }
}

}  // namespace commands
