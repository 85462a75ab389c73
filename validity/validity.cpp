// Each operation holds exactly the identifiers of its own item kind. The
// validity conditions are not written yet: every held item counts as valid.
#include "validity/validity.h"

namespace validity {

namespace {
const char* illegalIdText(enumDDObjectKind kind) {
    switch (kind) {
        case objectKindMenu: return "illegal object ID (calculate Menu validity) for object ";
        case objectKindMethod: return "illegal object ID (calculate Method validity) for object ";
        default: return "illegal object ID (calculate Variable validity) for object ";
    }
}
}  // namespace

bool isValid(ItemContext& ctx, const CDDDefinition& requested, enumDDObjectKind kind) {
    std::int32_t id = requested.getID();
    if (id < 0) return false;
    if (isItemOfKind(id, kind)) return true;
    ctx.report(illegalIdText(kind) + requested.getName());
    return false;
}

}  // namespace validity
