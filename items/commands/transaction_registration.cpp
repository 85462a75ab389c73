// The command rows are not written yet: no transaction is registered.
#include "items/commands/transaction_registration.h"

namespace commands {
void registerTransactionVariables(HostContext&, const DefinitionTable&) {}
}
