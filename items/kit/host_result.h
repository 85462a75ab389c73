// A host that answers a call with null where it must return an object breaks
// its contract. Rather than dereference null, the module throws
// HostResultMissing (declared in the contract) naming the call; every holder
// on the way out still releases what it holds.
#pragma once

#include "abi/host_interfaces.h"

template <class T>
T* requireResult(T* result, const char* call) {
    if (result == nullptr) throw HostResultMissing(call);
    return result;
}
