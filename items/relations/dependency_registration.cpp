// The relation rows are not written yet: no dependency is registered.
#include "items/relations/dependency_registration.h"

namespace relations {
void registerRelationDependencies(HostContext&, const DefinitionTable&) {}
}
