// Validity of variables, menus and methods.
//
// Each operation holds exactly the identifiers of its own item kind. A
// negative identifier is answered false silently; any other identifier the
// operation does not hold is reported to the host and answered false. The
// validity conditions are not built yet: every held item counts as valid.
#include "frame/attribute_calculation.h"

bool AttributeCalculation::calcVariableValidity(int context, CDDObject* variable) {
    return dispatchValidity(context, variable, objectKindVariable,
                            "illegal object ID (calculate Variable validity) for object ");
}

bool AttributeCalculation::calcMenuValidity(int context, CDDObject* menu) {
    return dispatchValidity(context, menu, objectKindMenu, "illegal object ID (calculate Menu validity) for object ");
}

bool AttributeCalculation::calcMethodValidity(int context, CDDObject* method) {
    return dispatchValidity(context, method, objectKindMethod,
                            "illegal object ID (calculate Method validity) for object ");
}

bool AttributeCalculation::dispatchValidity(int, CDDObject* object, enumDDObjectKind kind, const char* kindText) {
    const CDDDefinition* definition = requestDefinition(object);
    if (definition == nullptr) return false;
    std::int32_t id = definition->getID();
    if (id < 0) return false;
    if (isItemOfKind(id, kind)) {
        ObjectHolder holder;
        bool valid = true;
        holder.releaseAll();
        return valid;
    }
    reportError(CStrPP(":   0,  0 : ") + kindText + definition->getName());
    return false;
}
