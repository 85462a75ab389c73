// Start-up registration: every item of the catalogue handed to the host as a
// prototype of its kind, kind after kind in the order the host learns them
// (the block, variables, commands, menus, methods, refresh relations, unit
// relations), each kind in ascending identifier; then the commands'
// transaction variables and the relations that depend on each variable.
// The first registration in the process also prepares the items' rows,
// which the module does not make while it loads.
#include "frame/calculator.h"
#include "items/item_index.h"

namespace {

void registerPrototype(HostContext& host, CDDObject& prototype) {
    requireResult(host.getRegistry(), "HostContext::getRegistry")->addObject(prototype);
}

void registerVariable(HostContext& host, DefinitionTable& definitions, std::int32_t id) {
    const CatalogueEntry& item = catalogueEntry(id);
    CDDVariable prototype(definitions.store(id, item.name, objectKindVariable));
    prototype.setTypeInfo(new CDDType(item.type));
    for (int flag = 0; flag < variableClassCount; ++flag)
        prototype.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(flag),
                                           (item.classes >> flag & 1u) != 0);
    registerPrototype(host, prototype);
}

template <class T, class... Extra>
void registerItem(HostContext& host, DefinitionTable& definitions, std::int32_t id, Extra... extra) {
    const CatalogueEntry& item = catalogueEntry(id);
    T prototype(definitions.store(id, item.name, item.kind), extra...);
    registerPrototype(host, prototype);
}

// Every item of `kind`, in ascending identifier.
template <class Register>
void registerKind(enumDDObjectKind kind, Register registerOne) {
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (isItemOfKind(id, kind)) registerOne(id);
}

}  // namespace

void AttributeCalculation::registerDefinitions() {
    if (host == nullptr) return;  // nothing to register with
    // The first registration prepares the rows; a failure fails it before
    // the host has seen anything.
    prepareRows();
    HostContext& h = *host;
    // The new definitions are made whole before they replace those in use,
    // so a registration that breaks off leaves the calculator as it was.
    DefinitionTable built;
    DefinitionTable& d = built;
    // Variable lists, connections, item arrays, arrays, records, collections
    // and response codes have no items in this device description.
    registerKind(objectKindBlock, [&](std::int32_t id) { registerItem<CDDBlock>(h, d, id, blockKindStandard); });
    registerKind(objectKindVariable, [&](std::int32_t id) { registerVariable(h, d, id); });
    registerKind(objectKindCommand, [&](std::int32_t id) { registerItem<CDDCommand>(h, d, id); });
    registerKind(objectKindMenu, [&](std::int32_t id) { registerItem<CDDMenu>(h, d, id); });
    registerKind(objectKindMethod, [&](std::int32_t id) { registerItem<CDDMethod>(h, d, id); });
    registerKind(objectKindRefresh, [&](std::int32_t id) { registerItem<CDDRefresh>(h, d, id); });
    registerKind(objectKindUnit, [&](std::int32_t id) { registerItem<CDDUnit>(h, d, id); });
    commands::registerTransactionVariables(h, d);
    relations::registerRelationDependencies(h, d);
    definitionTable.replaceWith(std::move(built));
    registered = true;
}
