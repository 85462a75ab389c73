// Running the device's methods.
//
// executeMethod finds the method's procedure by identifier and runs it in a
// frame that is the same for every method: a fresh runtime from the host,
// begin, the procedure, the result, the runtime deleted. The procedures are
// not built yet: every method runs as an empty procedure.
#include "frame/attribute_calculation.h"
#include "frame/host_result.h"

#include <memory>

int AttributeCalculation::executeMethod(int context, CDDObject* method, int hostArgument, bool) {
    const CDDDefinition* request = requestDefinition(method);
    if (request == nullptr) return -1;
    const CDDDefinition& definition = *request;
    if (definition.getID() < 0) return -1;
    if (!isItemOfKind(definition.getID(), objectKindMethod)) {
        reportError(":   0,  0 : illegal method ID (execute)");
        return -1;
    }
    CDDCommonVariant scratchValue;
    std::unique_ptr<MethodRuntime> runtime(
        requireResult(host->createMethodRuntime(context), "HostContext::createMethodRuntime"));
    ObjectHolder holder;
    runtime->begin(context, host, definition, hostArgument);
    int result = runtime->getResult();
    return result;
}
