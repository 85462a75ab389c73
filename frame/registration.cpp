// Start-up registration: every item of the catalogue handed to the host as a
// prototype of its kind, in the catalogue's order, then the commands'
// transaction variables and the relations that depend on each variable.
#include "frame/attribute_calculation.h"
#include "items/commands/transaction_registration.h"
#include "items/relations/dependency_registration.h"

namespace {

void registerPrototype(HostContext& host, CDDObject& prototype) {
    requireResult(host.getRegistry(), "HostContext::getRegistry")->addObject(prototype);
}

template <class T, class... Extra>
void registerItem(HostContext& host, DefinitionTable& definitions, std::int32_t id, const char* name,
                  enumDDObjectKind kind, Extra... extra) {
    T prototype(definitions.store(id, name, kind), extra...);
    registerPrototype(host, prototype);
}

void registerVariable(HostContext& host, DefinitionTable& definitions, std::int32_t id, const char* name) {
    const CatalogueEntry& item = catalogueEntry(id);
    CDDVariable prototype(definitions.store(id, name, objectKindVariable));
    prototype.setTypeInfo(new CDDType(item.type));
    for (int flag = 0; flag < variableClassCount; ++flag)
        prototype.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(flag),
                                           (item.classes >> flag & 1u) != 0);
    registerPrototype(host, prototype);
}

}  // namespace

void AttributeCalculation::registerDefinitions() {
    if (host == nullptr) return;  // nothing to register with
    HostContext& h = *host;
    DefinitionTable& d = definitionTable;
    // Variable lists, connections, item arrays, arrays, records, collections
    // and response codes have no items in this device description.
#define DD_BLOCK_N(id, name, text) registerItem<CDDBlock>(h, d, id, text, objectKindBlock, blockKindStandard);
#include "items/kit/catalogue.def"
#define DD_VARIABLE_N(id, name, text, type, classes) registerVariable(h, d, id, text);
#include "items/kit/catalogue.def"
#define DD_COMMAND_N(id, name, text) registerItem<CDDCommand>(h, d, id, text, objectKindCommand);
#include "items/kit/catalogue.def"
#define DD_MENU_N(id, name, text) registerItem<CDDMenu>(h, d, id, text, objectKindMenu);
#include "items/kit/catalogue.def"
#define DD_METHOD_N(id, name, text) registerItem<CDDMethod>(h, d, id, text, objectKindMethod);
#include "items/kit/catalogue.def"
#define DD_REFRESH_N(id, name, text) registerItem<CDDRefresh>(h, d, id, text, objectKindRefresh);
#define DD_UNIT_N(id, name, text) registerItem<CDDUnit>(h, d, id, text, objectKindUnit);
#include "items/kit/catalogue.def"
    registered = true;
    commands::registerTransactionVariables(h, d);
    relations::registerRelationDependencies(h, d);
}
