/*
 * Implements MethodRun's operations over the host's MethodRuntime, and runMethod, the frame of one
 * run. Each operation turns item identifiers into definition names, forwards the call to the
 * runtime and keeps the runtime's answer in scratch_. Prompts call handOver before and
 * leaveIfAborted after; commands only check after. Every early end throws a MethodExit back into
 * runMethod.
 */
#include "items/methods/method_run.h"

#include <limits>
#include <memory>

namespace methods {

namespace {

// The one place where a host's long becomes a 32-bit integer.
std::int32_t toInt32(long value) {
    // With a 64-bit long, 3000000000 clamps to 2147483647 and -3000000000 to -2147483648; where
    // long is 32 bits, neither test can hold.
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

}  // namespace

void MethodRun::handOver(Locals locals) {
    auto collection = std::make_unique<CVBCollection>();
    for (const Local& local : locals) {
        // A null integer pointer marks a text local, so its buffer is added as text. An empty span
        // still hands over an empty collection.
        if (local.integer != nullptr)
            collection->Add(CStrPP(local.name), CDDCommonVariant(static_cast<int>(*local.integer)));
        else
            collection->Add(CStrPP(local.name), CDDCommonVariant(local.text));
    }
    // Released only after every Add, so a throw while building frees the collection; after the
    // release, nothing here deletes it.
    runtime_.setLocals(collection.release());
}

void MethodRun::leaveIfAborted() {
    if (runtime_.isAbortPending() && !suppressAbort_) {
        // processAbort comes before exit, so the runtime handles the abort before the run's frame
        // unwinds.
        runtime_.processAbort(0);
        exit();
    }
}

void MethodRun::acknowledge(Locals locals, const char* prompt) {
    handOver(locals);
    scratch_ = CDDCommonVariant(static_cast<int>(runtime_.acknowledge(CStrPP(prompt), 0)));
    leaveIfAborted();
}

void MethodRun::delay(Locals locals, std::int32_t seconds, const char* prompt) {
    handOver(locals);
    runtime_.delay(seconds, CStrPP(prompt), 0);
    leaveIfAborted();
}

void MethodRun::editVariable(Locals locals, const char* prompt, std::int32_t variable) {
    handOver(locals);
    scratch_ = CDDCommonVariant(static_cast<int>(runtime_.editVariable(CStrPP(prompt), 0, name(variable))));
    leaveIfAborted();
}

std::int32_t MethodRun::selectFromList(Locals locals, const char* prompt, const char* options) {
    handOver(locals);
    // The answer is stored as a long and clamped by toInt32 on the way out.
    scratch_ = CDDCommonVariant(static_cast<long>(runtime_.selectFromList(CStrPP(prompt), 0, CStrPP(options))));
    leaveIfAborted();
    return toInt32(scratch_.getLong());
}

void MethodRun::sendReadCommand(std::int32_t command) {
    runtime_.sendReadCommand(name(command));
    leaveIfAborted();
}

void MethodRun::sendWriteCommand(std::int32_t command) {
    runtime_.sendWriteCommand(name(command));
    leaveIfAborted();
}

std::int32_t MethodRun::getIntValue(std::int32_t variable) {
    scratch_ = CDDCommonVariant(static_cast<long>(runtime_.getIntValue(name(variable))));
    return scratch_.getInt();
}

void MethodRun::putIntValue(std::int32_t variable, std::int32_t value) {
    scratch_ = CDDCommonVariant(runtime_.putIntValue(name(variable), value));
}

void MethodRun::assignIntValue(std::int32_t variable, std::int32_t value) {
    scratch_ = CDDCommonVariant(runtime_.assignIntValue(name(variable), value));
}

void MethodRun::putFloatValue(std::int32_t variable, float value) {
    scratch_ = CDDCommonVariant(runtime_.putFloatValue(name(variable), value));
}

void MethodRun::callMethod(std::int32_t method) {
    scratch_ = CDDCommonVariant(runtime_.callMethod(name(method)));
}

void MethodRun::saveValues() { runtime_.saveValues(); }

void MethodRun::abort() {
    runtime_.abort();
    exit();
}

void MethodRun::abortWithMessage(const char* message) {
    runtime_.abortWithMessage(CStrPP(message));
    exit();
}

int runMethod(ItemContext& ctx, const CDDDefinition& method, std::int32_t hostArgument, bool suppressAbort,
              Procedure procedure) {
    // The unique_ptr deletes the runtime whether the procedure returns, ends early or lets another
    // exception pass.
    std::unique_ptr<MethodRuntime> runtime(
        requireResult(ctx.host().createMethodRuntime(ctx.context()), "HostContext::createMethodRuntime"));
    runtime->begin(ctx.context(), &ctx.host(), method, hostArgument);
    MethodRun run(ctx, *runtime, suppressAbort);
    try {
        procedure(run);
    } catch (const MethodExit& early) {
        if (early.run != &run) throw;  // another run's end is not ours to catch
        // Whatever result the procedure had set is overwritten with -2 before getResult is read.
        runtime->setResult(-2);
    }
    return runtime->getResult();
}

}  // namespace methods
