// The attribute calculator's life cycle and its dispatch by item identifier.
#include "frame/calculator.h"

#include "items/item_index.h"

AttributeCalculation::~AttributeCalculation() {
    definitionTable.clear();
    host = nullptr;
}

// The calculator is looked up through itemIndexEntry and gets the entry's row together with an
// ItemContext built for this one request; every path returns the object it was given.
CDDObject* AttributeCalculation::calcAttributes(int context, CDDObject* object) {
    // A request out of order, or an object of another kind than its item,
    // is answered untouched rather than calculated on a wrong footing.
    const CDDDefinition* definition = requestDefinition(object);
    if (definition == nullptr) return object;
    std::int32_t id = definition->getID();
    const IndexEntry* entry = itemIndexEntry(id);
    // A null entry means the index has no item for this identifier.
    if (entry == nullptr || !isItemOfKind(id, object->getObjectKind())) return object;
    ItemContext ctx(context, *host, definitionTable, *this);
    entry->calculate(ctx, *object, entry->row);
    return object;
}

// The request's own kind is passed on to validity::isValid, and a request that cannot be served is
// answered invalid.
bool AttributeCalculation::validityOf(int context, CDDObject* object, enumDDObjectKind kind) {
    const CDDDefinition* definition = requestDefinition(object);
    if (definition == nullptr) return false;
    ItemContext ctx(context, *host, definitionTable, *this);
    return validity::isValid(ctx, *definition, kind);
}

bool AttributeCalculation::calcVariableValidity(int context, CDDObject* variable) {
    return validityOf(context, variable, objectKindVariable);
}
bool AttributeCalculation::calcMenuValidity(int context, CDDObject* menu) {
    return validityOf(context, menu, objectKindMenu);
}
bool AttributeCalculation::calcMethodValidity(int context, CDDObject* method) {
    return validityOf(context, method, objectKindMethod);
}

int AttributeCalculation::executeMethod(int context, CDDObject* method, int hostArgument, bool suppressAbort) {
    const CDDDefinition* definition = requestDefinition(method);
    // -1 answers a request that cannot be served: no object or definition, no host, or nothing
    // registered yet.
    if (definition == nullptr) return -1;
    ItemContext ctx(context, *host, definitionTable, *this);
    return methods::executeMethod(ctx, *definition, hostArgument, suppressAbort);
}
