// The attribute calculator's life cycle, its dispatch by item identifier and
// the start-up registration of every item with the host.
#include "frame/attribute_calculation.h"

#include "frame/host_result.h"

// Deletes each definition that storeDefinition allocated; slots never registered hold null, and
// deleting null does nothing.
AttributeCalculation::~AttributeCalculation() {
    for (CDDDefinition*& definition : definitionTable) {
        delete definition;
        definition = nullptr;
    }
    host = nullptr;
}

// calcAttributes reads calcTable, which is filled here, so initialize must run before any
// attribute request; registerDefinitions also needs the host set here, or it stores nothing.
void AttributeCalculation::initialize(HostContext* hostContext) {
    host = hostContext;
    fillCalcTable();
    afterInitialize();
}

// Each DD_ITEM line of catalogue.def puts a callCalculator instance at its identifier, and that
// instance casts the object to its kind's class before calling calc_<name>; identifiers without
// such a line stay null, and calcAttributes never reaches them because the catalogue is built from
// the same lines.
void AttributeCalculation::fillCalcTable() {
#define DD_ITEM(id, name, kind) \
    calcTable[id] = &AttributeCalculation::callCalculator<&AttributeCalculation::calc_##name, kind>;
#include "frame/catalogue.def"
}

CDDObject* AttributeCalculation::calcAttributes(int context, CDDObject* object) {
    // A request out of order, or an object of another kind than its item,
    // is answered untouched rather than calculated on a wrong footing.
    const CDDDefinition* definition = requestDefinition(object);
    if (definition == nullptr) return object;
    std::int32_t id = definition->getID();
    // Identifier 0 names no item, and itemTableSize or more would index past both tables; the kind
    // check makes the cast in callCalculator match the object's real class, so a menu object whose
    // identifier the catalogue lists as a variable comes back unchanged.
    if (id < 1 || id >= itemTableSize || !isItemOfKind(id, object->getObjectKind())) return object;
    return (this->*calcTable[static_cast<std::size_t>(id)])(context, object);
}

Registry& AttributeCalculation::registry() {
    // The registry is fetched from the host on each use, not kept.
    return *requireResult(host->getRegistry(), "HostContext::getRegistry");
}

CDDCommonVariant* AttributeCalculation::readValue(ObjectHolder& holder, int context, std::int32_t id) {
    Registry& reg = registry();
    // The value is handed to holder so it stays alive after this returns; definition(id)
    // dereferences the stored definition, so id must already be registered.
    return holder.hold(requireResult(reg.getValue(context, definition(id)), "Registry::getValue"));
}

void AttributeCalculation::resetVariableClasses(CDDVariableClass* classes) {
    // Only these ten class flags are cleared; any other flag keeps its value.
    for (int flag : {2, 15, 14, 9, 10, 11, 16, 13, 18, 12})
        classes->putClassInfo(static_cast<enumDDVariableClassType>(flag), false);
}

void AttributeCalculation::resetVariableHandling(CDDVariable* variable) {
    variable->putHandling(handlingWrite, false);
    variable->putHandling(handlingRead, false);
}

void AttributeCalculation::reportError(const CStrPP& message) {
    requireResult(host->getErrorSink(), "HostContext::getErrorSink")->report(message);
}

// ------------------------------------------------------------ registration

void AttributeCalculation::registerDefinitions() {
    // With no host, nothing is stored and registered stays false, so calcAttributes answers every
    // object untouched.
    if (host == nullptr) return;  // nothing to register with
    // Variable lists, connections, item arrays, arrays, records, collections
    // and response codes have no items in this device description.
    registerBlocks();
    registerVariables();
    registerCommands();
    registerMenus();
    registerMethods();
    registerRelations();
    // registered is set before the last two steps, so requests made while they run are already
    // served.
    registered = true;
    registerTransactionVariables();
    registerRelationDependencies();
}

void AttributeCalculation::registerBlocks() {
#define DD_BLOCK(id, name) registerBlock(#name, id);
#include "frame/catalogue.def"
}

void AttributeCalculation::registerVariables() {
#define DD_VARIABLE(id, name, type, classes) registerVariable(#name, id, type, classes);
#include "frame/catalogue.def"
}

void AttributeCalculation::registerCommands() {
#define DD_COMMAND(id, name) registerCommand(#name, id);
#include "frame/catalogue.def"
}

void AttributeCalculation::registerMenus() {
#define DD_MENU(id, name) registerMenu(#name, id);
#include "frame/catalogue.def"
}

void AttributeCalculation::registerMethods() {
#define DD_METHOD(id, name) registerMethod(#name, id);
#include "frame/catalogue.def"
}

void AttributeCalculation::registerRelations() {
#define DD_REFRESH(id, name) registerRefresh(#name, id);
#define DD_UNIT(id, name) registerUnit(#name, id);
#include "frame/catalogue.def"
}

const CDDDefinition& AttributeCalculation::storeDefinition(const CStrPP& name, std::int32_t id,
                                                          enumDDObjectKind kind) {
    // id must lie in 0..664, the range of definitionTable.
    CDDDefinition*& slot = definitionTable[static_cast<std::size_t>(id)];
    delete slot;  // a second registration replaces the first
    // Nulling before new means that if the allocation throws, the slot holds null instead of a
    // deleted pointer, and the destructor does not delete it a second time.
    slot = nullptr;
    slot = new CDDDefinition(id, name, kind);
    return *slot;
}

template <class T, class... Extra>
void AttributeCalculation::registerItem(const CStrPP& name, std::int32_t id, enumDDObjectKind kind, Extra... extra) {
    // The prototype refers to the definition kept in definitionTable, which outlives it; extra
    // arguments go to T's constructor, such as blockKindStandard for blocks.
    T prototype(storeDefinition(name, id, kind), extra...);
    registerPrototype(prototype);
}

void AttributeCalculation::registerPrototype(CDDObject& prototype) {
    registry().addObject(prototype);
}

void AttributeCalculation::registerVariable(const CStrPP& name, std::int32_t id, enumDDVariableType type,
                                            std::uint32_t classMask) {
    CDDVariable prototype(storeDefinition(name, id, objectKindVariable));
    prototype.setTypeInfo(new CDDType(type));
    // Bit n of classMask sets flag n, for each n below variableClassCount; a mask of 5 (binary
    // 101) turns flags 0 and 2 on and every other flag off.
    for (int flag = 0; flag < variableClassCount; ++flag)
        prototype.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(flag), (classMask >> flag & 1u) != 0);
    registerPrototype(prototype);
}

void AttributeCalculation::registerBlock(const CStrPP& name, std::int32_t id) {
    // Blocks are registered as standard blocks, the same kind calc_physical_block puts on the
    // block.
    registerItem<CDDBlock>(name, id, objectKindBlock, blockKindStandard);
}
void AttributeCalculation::registerCommand(const CStrPP& name, std::int32_t id) {
    registerItem<CDDCommand>(name, id, objectKindCommand);
}
void AttributeCalculation::registerMenu(const CStrPP& name, std::int32_t id) {
    registerItem<CDDMenu>(name, id, objectKindMenu);
}
void AttributeCalculation::registerMethod(const CStrPP& name, std::int32_t id) {
    registerItem<CDDMethod>(name, id, objectKindMethod);
}
void AttributeCalculation::registerRefresh(const CStrPP& name, std::int32_t id) {
    registerItem<CDDRefresh>(name, id, objectKindRefresh);
}
void AttributeCalculation::registerUnit(const CStrPP& name, std::int32_t id) {
    registerItem<CDDUnit>(name, id, objectKindUnit);
}
