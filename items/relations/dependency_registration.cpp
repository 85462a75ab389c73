// Start-up registration of the relations that depend on each variable's
// value: one call per variable, in the order of dependencyOrder, on the
// registry fetched once. Each call gets a set of its own, gone before the
// next set is made and also when the host throws; the host keeps a copy.
#include "items/relations/dependency_registration.h"

#include <array>

#include "items/kit/row_check.h"
#include "items/relations/refresh_and_unit.h"
#include "items/relations/relation_dependencies.h"

namespace relations {

namespace {

// Every variable once, and nothing else.
struct DependencyOrder;  // names the table in RowFault
consteval FoundRowFault orderFault() {
    RowCheck check(objectKindVariable);
    for (std::int32_t variable : dependencyOrder) check.take(variable);
    return check.fault();
}
constexpr FoundRowFault order = orderFault();
static_assert(RowFault<DependencyOrder, order.kind, order.id>::none);

// The unit relations, in ascending identifier.
consteval std::size_t unitCount() {
    std::size_t count = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) count += isItemOfKind(id, objectKindUnit);
    return count;
}
consteval std::array<std::int32_t, unitCount()> unitIds() {
    std::array<std::int32_t, unitCount()> ids{};
    std::size_t at = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, objectKindUnit)) ids[at++] = id;
    return ids;
}
constexpr auto units = unitIds();

}  // namespace

void registerRelationDependencies(HostContext& host, const DefinitionTable& definitions) {
    Registry& registry = *requireResult(host.getRegistry(), "HostContext::getRegistry");
    for (std::int32_t variable : dependencyOrder) {
        CDDDefinitionSet relations;
        for (std::int32_t unit : units)
            if (static_cast<const UnitRow*>(kindIndexEntry<objectKindUnit>(unit).row)->unit.chosenBy == variable)
                relations.Insert(definitions[unit]);
        registry.putRelationDependents(definitions[variable], relations);
    }
}

}  // namespace relations
