// AttributeCalculation: the module's main object.
//
// It keeps the host context and the item definitions it registered, and
// routes every request by item identifier through items/item_index.h:
// attributes through the index, validity and method runs through its
// entries. The calculators themselves are rows of their item kind, not
// members of this class.
#pragma once

#include "abi/attribute_calculation.h"
#include "items/kit/item_context.h"

class AttributeCalculation final : public AttributeCalculationInterface {
public:
    AttributeCalculation() = default;
    ~AttributeCalculation() override;
    AttributeCalculation(const AttributeCalculation&) = delete;
    AttributeCalculation& operator=(const AttributeCalculation&) = delete;

    void initialize(HostContext* hostContext) override { host = hostContext; }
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

private:
    // Tests and benchmarks read the registered definitions through this, and
    // only through it (tests/calculator_access.h).
    friend struct CalculatorTestAccess;

    // The definition of a request's object, or null when the request cannot
    // be served: no object or definition, no host, or nothing registered yet.
    const CDDDefinition* requestDefinition(const CDDObject* object) const {
        if (object == nullptr || host == nullptr || !registered) return nullptr;
        return object->getcDefinition();
    }
    bool validityOf(int context, CDDObject* object, enumDDObjectKind kind);

    HostContext* host = nullptr;
    DefinitionTable definitionTable;
    bool registered = false;
};
