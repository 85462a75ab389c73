// executeMethod finds the method's procedure by identifier and runs it in a
// frame that is the same for every method: a fresh runtime from the host,
// begin, the procedure, the result, the runtime deleted. The procedures are
// not written yet: every method runs as an empty procedure.
#include "items/methods/method_execution.h"

#include <memory>

namespace methods {

int executeMethod(ItemContext& ctx, const CDDDefinition& requested, int hostArgument, bool) {
    std::int32_t id = requested.getID();
    if (id < 0) return -1;
    if (!isItemOfKind(id, objectKindMethod)) {
        ctx.report("illegal method ID (execute)");
        return -1;
    }
    std::unique_ptr<MethodRuntime> runtime(
        requireResult(ctx.host().createMethodRuntime(ctx.context()), "HostContext::createMethodRuntime"));
    runtime->begin(ctx.context(), &ctx.host(), requested, hostArgument);
    return runtime->getResult();
}

}  // namespace methods
