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
// Threads: every operation runs on the caller's thread and is complete when
// it returns; the module starts no threads. A host calls one calculator from
// one thread at a time. Calculators share no writable state (what the first
// registration in the process prepares for all of them is made once, under a
// lock, and only read afterwards), so separate calculators may be used on
// separate threads at once.
//
// Re-entry: the tag before each operation names the host calls it makes
// (abi/host_interfaces.h), and whether the host may call it from inside one
// of those. Requests (attributes, validity, executeMethod) may be made from
// inside any host call: each is served on its own and leaves the call in
// progress undisturbed.
//
// The 18 attribute operations are one and the same operation in 18 slots:
// any of them answers for any item.
#pragma once

#include "abi/host_interfaces.h"

class AttributeCalculationInterface {
public:
    // [calls no host] Deletes the registered definitions. Not from inside a
    // call of this calculator.
    virtual ~AttributeCalculationInterface() = default;

    // [calls no host] Keeps `host` (never deleted by the module) for the
    // operations that follow. May be called again, also from inside a host
    // call; a call in progress keeps the host it started with.
    virtual void initialize(HostContext* host) = 0;
    // [calls no host] Always true.
    virtual bool isReady() = 0;
    // [calls no host] Forgets the host; later requests are answered without
    // it. May be called from inside a host call (a method run's runtime, say):
    // the call in progress finishes with the host it started with.
    virtual void detachHost() = 0;
    // [getRegistry; Registry::addObject, putRequestVariables,
    // putReplyVariables, putRelationDependents] Registers every item,
    // transaction and relation dependency with the host; without a host it
    // does nothing. The new definitions replace the old ones only once all
    // are made: a registration that fails part-way leaves the earlier one in
    // force. May be called from inside a host call: the call in progress keeps
    // the definitions it started with. On the first registration, requests
    // made from inside addObject come back untouched. The first registration
    // in the process also prepares what the items' rows fix (the module
    // allocates nothing while it loads); if that fails, it fails before
    // calling the host, and the next registration prepares them again.
    virtual void registerDefinitions() = 0;

    // The attribute operations: [getRegistry; Registry::getValue, getBlock]
    // Fill `object` with its item's attributes; a method's attributes include
    // its validity, which the calculator asks of itself (calcMethodValidity).
    virtual CDDObject* calcAttributes1(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes2(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes3(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes4(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes5(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes6(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes7(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes8(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes9(int context, CDDObject* object) = 0;
    // [getRegistry, Registry::getValue; getErrorSink, ErrorSink::report]
    virtual bool calcMenuValidity(int context, CDDObject* menu) = 0;
    virtual CDDObject* calcAttributes10(int context, CDDObject* object) = 0;
    // [getRegistry, Registry::getValue; getErrorSink, ErrorSink::report]
    virtual bool calcMethodValidity(int context, CDDObject* method) = 0;
    // [createMethodRuntime and the runtime's calls; getErrorSink,
    // ErrorSink::report] Runs the method and gives its result; -1 for an
    // identifier without procedure. Re-entered by MethodRuntime::callMethod:
    // the host runs the named method through this operation while the outer
    // run waits, each run with its own runtime, locals and result.
    virtual int executeMethod(int context, CDDObject* method, int hostArgument, bool suppressAbort) = 0;
    virtual CDDObject* calcAttributes11(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes12(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes13(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes14(int context, CDDObject* object) = 0;
    virtual CDDObject* calcAttributes15(int context, CDDObject* object) = 0;
    // [getRegistry, Registry::getValue; getErrorSink, ErrorSink::report]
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
