// AttributeCalculation: the module's main object.
//
// It keeps the host context, the per-item calculators (calcTable) and the
// item definitions it registered (definitionTable), and routes every request
// by item identifier. Every name below that is derived from an item is
// expanded from catalogue.def.
#pragma once

#include <array>
#include <cstdint>

#include "abi/attribute_calculation.h"
#include "frame/catalogue.h"
#include "frame/object_holder.h"

class AttributeCalculation final : public AttributeCalculationInterface {
public:
    AttributeCalculation() = default;
    ~AttributeCalculation() override;
    AttributeCalculation(const AttributeCalculation&) = delete;
    AttributeCalculation& operator=(const AttributeCalculation&) = delete;

    void initialize(HostContext* host) override;
    bool isReady() override { return true; }
    void detachHost() override { host = nullptr; }
    void registerDefinitions() override;

#define DD_ATTRIBUTE_SLOT(n) \
    CDDObject* calcAttributes##n(int context, CDDObject* object) override { return calcAttributes(context, object); }
    DD_ATTRIBUTE_SLOT(1) DD_ATTRIBUTE_SLOT(2) DD_ATTRIBUTE_SLOT(3) DD_ATTRIBUTE_SLOT(4) DD_ATTRIBUTE_SLOT(5)
    DD_ATTRIBUTE_SLOT(6) DD_ATTRIBUTE_SLOT(7) DD_ATTRIBUTE_SLOT(8) DD_ATTRIBUTE_SLOT(9) DD_ATTRIBUTE_SLOT(10)
    DD_ATTRIBUTE_SLOT(11) DD_ATTRIBUTE_SLOT(12) DD_ATTRIBUTE_SLOT(13) DD_ATTRIBUTE_SLOT(14) DD_ATTRIBUTE_SLOT(15)
    DD_ATTRIBUTE_SLOT(16) DD_ATTRIBUTE_SLOT(17) DD_ATTRIBUTE_SLOT(18)
#undef DD_ATTRIBUTE_SLOT

    bool calcMenuValidity(int context, CDDObject* menu) override;
    bool calcMethodValidity(int context, CDDObject* method) override;
    int executeMethod(int context, CDDObject* method, int hostArgument, bool suppressAbort) override;
    bool calcVariableValidity(int context, CDDObject* variable) override;

    // The one attribute operation behind all 18 slots.
    CDDObject* calcAttributes(int context, CDDObject* object);

    // Helpers shared by the item calculators.
    void resetVariableClasses(CDDVariableClass* classes);
    void resetVariableHandling(CDDVariable* variable);
    // The current value of item `id`, read through the host and held by
    // `holder` until the calculation ends.
    CDDCommonVariant* readValue(ObjectHolder& holder, int context, std::int32_t id);
    const CDDDefinition& definition(std::int32_t id) const { return *definitionTable[static_cast<std::size_t>(id)]; }

    // One attribute calculator per item.
#define DD_ITEM(id, name, kind) ItemObject<kind>* calc_##name(int context, ItemObject<kind>* object);
#include "frame/catalogue.def"

    using ItemCalculator = CDDObject* (AttributeCalculation::*)(int context, CDDObject* object);

    HostContext* host = nullptr;
    std::array<ItemCalculator, itemTableSize> calcTable{};
    std::array<CDDDefinition*, itemTableSize> definitionTable{};

private:
    // Calls a kind-specific calculator through the uniform table entry; the
    // dispatch has checked the object's kind before.
    template <auto Calculator, enumDDObjectKind Kind>
    CDDObject* callCalculator(int context, CDDObject* object) {
        return (this->*Calculator)(context, static_cast<ItemObject<Kind>*>(object));
    }

    void fillCalcTable();
    void afterInitialize() {}
    // The definition of a request's object, or null when the request cannot
    // be served: no object or definition, no host, or nothing registered yet.
    const CDDDefinition* requestDefinition(const CDDObject* object) const {
        if (object == nullptr || host == nullptr || !registered) return nullptr;
        return object->getcDefinition();
    }
    Registry& registry();

    // Start-up registration, one step per item kind.
    void registerVariables();
    void registerBlocks();
    void registerCommands();
    void registerMenus();
    void registerMethods();
    void registerRelations();
    void registerVariable(const CStrPP& name, std::int32_t id, enumDDVariableType type, std::uint32_t classMask);
    void registerBlock(const CStrPP& name, std::int32_t id);
    void registerCommand(const CStrPP& name, std::int32_t id);
    void registerMenu(const CStrPP& name, std::int32_t id);
    void registerMethod(const CStrPP& name, std::int32_t id);
    void registerRefresh(const CStrPP& name, std::int32_t id);
    void registerUnit(const CStrPP& name, std::int32_t id);
    // Creates item `id`'s definition in definitionTable, replacing an earlier one.
    const CDDDefinition& storeDefinition(const CStrPP& name, std::int32_t id, enumDDObjectKind kind);
    // Stores item `id`'s definition and hands a prototype of class T to the host.
    template <class T, class... Extra>
    void registerItem(const CStrPP& name, std::int32_t id, enumDDObjectKind kind, Extra... extra);
    void registerPrototype(CDDObject& prototype);

    // Registration steps owned by the commands and relations subsystems.
    void registerTransactionVariables();
    void registerRelationDependencies();

    // Validity dispatch shared by the three validity operations.
    bool dispatchValidity(int context, CDDObject* object, enumDDObjectKind kind, const char* kindText);
    void reportError(const CStrPP& message);

    bool registered = false;
};
