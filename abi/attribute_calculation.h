// The attribute calculator as the host sees it.
//
// GetAttributeCalculation returns a new calculator, owned by the host and
// destroyed through the virtual destructor. Calling order: initialize,
// registerDefinitions once, then any number of requests, optionally
// detachHost, then destruction. Objects handed to a request belong to the
// host; the calculator fills them in place and returns the same pointer. A
// request made out of that order comes back untouched (false, -1) without
// calling the host, and so does an attribute request whose object's class is
// not its item's kind. Validity and method runs go by the identifier of the
// object's definition alone.
//
// The 18 attribute operations are one and the same operation in 18 slots:
// any of them answers for any item.
#pragma once

#include "abi/host_interfaces.h"

class AttributeCalculationInterface {
public:
    virtual ~AttributeCalculationInterface() = default;

    // Keeps `host` (never deleted by the module) and prepares the calculators.
    virtual void initialize(HostContext* host) = 0;
    virtual bool isReady() = 0;
    // Forgets the host; later requests are answered without it.
    virtual void detachHost() = 0;
    // Registers every item, transaction and relation dependency with the host.
    virtual void registerDefinitions() = 0;

    virtual CDDObject* calcAttributes1(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes2(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes3(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes4(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes5(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes6(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes7(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes8(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes9(int context, CDDObject* object) = 0;
    virtual bool calcMenuValidity(int context, CDDObject* menu) = 0;
    virtual CDDObject* calcAttributes10(int context, CDDObject* object) = 0;
    virtual bool calcMethodValidity(int context, CDDObject* method) = 0;
    // The method's result; -1 for an identifier without procedure.
    virtual int executeMethod(int context, CDDObject* method, int hostArgument, bool suppressAbort) = 0;
    virtual CDDObject* calcAttributes11(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes12(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes13(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes14(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes15(int context, CDDObject* object) = 0;
    virtual bool calcVariableValidity(int context, CDDObject* variable) = 0;
    virtual CDDObject* calcAttributes16(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes17(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes18(int context, CDDObject* object) = 0;
};

// The 18 attribute operations in slot order, for hosts that pick one by number.
using AttributeSlot = CDDObject* (AttributeCalculationInterface::*)(int context, CDDObject* object);
inline constexpr AttributeSlot attributeSlots[18] = {
    &AttributeCalculationInterface::calcAttributes1,  &AttributeCalculationInterface::calcAttributes2,
    &AttributeCalculationInterface::calcAttributes3,  &AttributeCalculationInterface::calcAttributes4,
    &AttributeCalculationInterface::calcAttributes5,  &AttributeCalculationInterface::calcAttributes6,
    &AttributeCalculationInterface::calcAttributes7,  &AttributeCalculationInterface::calcAttributes8,
    &AttributeCalculationInterface::calcAttributes9,  &AttributeCalculationInterface::calcAttributes10,
    &AttributeCalculationInterface::calcAttributes11, &AttributeCalculationInterface::calcAttributes12,
    &AttributeCalculationInterface::calcAttributes13, &AttributeCalculationInterface::calcAttributes14,
    &AttributeCalculationInterface::calcAttributes15, &AttributeCalculationInterface::calcAttributes16,
    &AttributeCalculationInterface::calcAttributes17, &AttributeCalculationInterface::calcAttributes18,
};
