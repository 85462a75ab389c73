// Start-up registration of the relations whose content depends on each
// variable's value.
#pragma once

#include "items/kit/item_context.h"

namespace relations {
void registerRelationDependencies(HostContext& host, const DefinitionTable& definitions);
}
