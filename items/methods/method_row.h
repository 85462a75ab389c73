// The method row and its routine, one for all 66 methods.
//
// A method's attributes are its label, the help of the four methods that
// have one, its access, its class and its validity. The class starts from
// ten cleared flags; the validity is what the calculator itself answers
// the host for the method at the time of the request. The row also names
// the method's procedure, which executeMethod runs.
#pragma once

#include "items/kit/item_rows.h"
#include "items/kit/latin1.h"
#include "items/kit/variable_resets.h"
#include "items/methods/procedures.h"

namespace methods {

struct MethodRow {
    std::int32_t id;
    Procedure procedure;         // what executeMethod runs, in runMethod's frame
    const char* label;
    const char* help = nullptr;  // null: no help put at all
    enumDDAccessType access = accessOnline;
    enumDDMethodClass methodClass = methodClassDevice;
};

// Clears the ten class flags a method's class is put over.
inline void resetMethodClasses(CDDMethodClass& classes) {
    for (int flag : resetClassFlags) classes.putClassInfo(static_cast<enumDDMethodClass>(flag), false);
}

constexpr bool rowFits(const MethodRow&) { return true; }

// Puts the row's attributes on the host's method (method_attributes.cpp).
void apply(ItemContext& ctx, CDDMethod& method, const MethodRow& row);

}  // namespace methods
