// Start-up registration of the relations that depend on each variable's
// value: one call per variable, in the dependency table's order, on the
// registry fetched once. Each call gets a set of its own, gone before the
// next set is made and also when the host throws; the host keeps a copy.
#include "items/relations/dependency_registration.h"

#include <array>

#include "items/relations/relation_dependencies.h"

namespace relations {

namespace {

constexpr std::size_t rowCount = std::size(dependencyRows);

// The variables' identifiers in table order; 0 in the first place when the
// table names an item that is no variable, leaves a variable out, names one
// twice, or lists a dependent that is no relation.
consteval std::array<std::int32_t, rowCount> variableIds() {
    std::array<std::int32_t, rowCount> ids{};
    std::array<int, itemTableSize> seen{};
    bool sound = true;
    for (std::size_t i = 0; i < rowCount; ++i) {
        ids[i] = dependencyRows[i].variable;
        if (!isItemOfKind(ids[i], objectKindVariable) || seen[static_cast<std::size_t>(ids[i])]++ > 0) sound = false;
        for (std::int32_t relation : dependencyRows[i].relations)
            if (!isItemOfKind(relation, objectKindRefresh) && !isItemOfKind(relation, objectKindUnit)) sound = false;
    }
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, objectKindVariable) && seen[static_cast<std::size_t>(id)] == 0) sound = false;
    if (!sound) ids[0] = 0;
    return ids;
}

constexpr std::array<std::int32_t, rowCount> variables = variableIds();
static_assert(variables[0] != 0,
              "the dependency table must name every variable exactly once, with relations as dependents");

}  // namespace

void registerRelationDependencies(HostContext& host, const DefinitionTable& definitions) {
    Registry& registry = *requireResult(host.getRegistry(), "HostContext::getRegistry");
    for (std::size_t i = 0; i < rowCount; ++i) {
        CDDDefinitionSet relations;
        for (std::int32_t relation : dependencyRows[i].relations) relations.Insert(definitions[relation]);
        registry.putRelationDependents(definitions[variables[i]], relations);
    }
}

}  // namespace relations
