// Start-up registration of the variables each command's transaction sends
// and receives.
#pragma once

#include "items/kit/item_context.h"

namespace commands {
void registerTransactionVariables(HostContext& host, const DefinitionTable& definitions);
}
