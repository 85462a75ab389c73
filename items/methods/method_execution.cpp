// executeMethod: runs the procedure the method's row names, found through
// the index, in the frame that is the same for every method (runMethod).
#include "items/methods/method_execution.h"

#include "items/methods/method_row.h"

namespace methods {

int executeMethod(ItemContext& ctx, const CDDDefinition& requested, int hostArgument, bool suppressAbort) {
    std::int32_t id = requested.getID();
    if (id < 0) return -1;
    if (!isItemOfKind(id, objectKindMethod)) {
        ctx.report("illegal method ID (execute)");
        return -1;
    }
    const auto& row = *static_cast<const MethodRow*>(kindIndexEntry<objectKindMethod>(id).row);
    return runMethod(ctx, requested, hostArgument, suppressAbort, row.procedure);
}

}  // namespace methods
