// The host's side of the boundary, as the module calls it.
//
// The host implements these interfaces; the module only calls them.
//
// Ownership: objects the host returns become the caller's and are deleted
// through their virtual destructor; objects the module hands in are only lent
// for the duration of the call, so a host copies whatever it keeps. The
// module never deletes the HostContext, Registry or ErrorSink. Every call that
// yields an object must yield one: a null result is a broken contract, which
// the module answers by throwing HostResultMissing (below). An exception the
// host throws from any call passes unchanged to the host's own call into the
// module, after the module has released what it held.
//
// Threads: the module starts no threads and takes no locks. It calls these
// interfaces only while the host is inside one of its calls on the calculator
// (AttributeCalculationInterface), on the thread of that call, and each of
// its calls has returned before that call returns. The tag before each
// operation says during which of the calculator's operations it comes.
//
// Re-entry: from inside any call below, the host may call back into the
// calculator that is calling it. Attribute, validity and method requests are
// served as usual, each on its own (requests only read what the calculator
// keeps), and leave the call in progress undisturbed: this is how a method
// run's runtime runs another method (callMethod) or learns what a command
// carries. initialize and detachHost take effect for the requests that come
// after them; the call in progress finishes with the host it started with, so
// that host must stay alive until the host's outermost call returns.
// registerDefinitions may come from inside a call too: the call in progress
// keeps the definitions it started with. Destroying the calculator must not:
// it deletes what the call in progress uses.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "support/dd_model.h"

// What the module throws when a host call that must yield an object yields
// null; call() names it (e.g. "Registry::getValue"). It leaves the
// calculator's operation like any other host failure, after everything the
// operation held has been released, and derives from std::runtime_error so a
// host that catches std::exception sees it too.
class HostResultMissing : public std::runtime_error {
public:
    explicit HostResultMissing(const char* call)
        : std::runtime_error(std::string("host returned no result from ") + call), call_(call) {}
    const char* call() const { return call_; }

private:
    const char* call_;
};

class MethodRuntime;

class Registry {
public:
    // [registerDefinitions] Once per item, in the catalogue's order.
    // `object` is a prototype, deleted after the call.
    virtual void addObject(CDDObject& object) = 0;
    // [registerDefinitions] The variables a command's transaction sends;
    // always followed by putReplyVariables with the same reference. Both lent.
    virtual void putRequestVariables(const CDDTransactionRef& transaction,
                                     const CDDDefinitionSet& requestVariables) = 0;
    // [registerDefinitions] The variables the same transaction receives.
    // Both lent.
    virtual void putReplyVariables(const CDDTransactionRef& transaction,
                                   const CDDDefinitionSet& replyVariables) = 0;
    // [registerDefinitions] The relation items whose content depends on
    // `variable`'s value; once per variable, an empty set included. Both lent.
    virtual void putRelationDependents(const CDDDefinition& variable,
                                       const CDDDefinitionSet& relations) = 0;
    // [attribute requests for commands] A new block object, owned by the
    // caller, deleted before the request returns. `block` is lent.
    virtual CDDBlock* getBlock(int context, const CDDDefinition& block) = 0;
    // [attribute and validity requests] A new value holding the variable's
    // current value, owned by the caller, deleted before the request returns.
    // Read at the moment of the call; the module caches nothing, so a host
    // that changes a value (even from inside this call) is seen by the next
    // read. `variable` is lent.
    virtual CDDCommonVariant* getValue(int context, const CDDDefinition& variable) = 0;

protected:
    ~Registry() = default;
};

class ErrorSink {
public:
    // [validity requests, executeMethod] An identifier the module has no item
    // of that kind for. `message` begins ":   0,  0 : "; lent. The request
    // then answers false or -1.
    virtual void report(const CStrPP& message) = 0;

protected:
    ~ErrorSink() = default;
};

class HostContext {
public:
    // [executeMethod] A new runtime for one method run, owned by the caller;
    // once per run, at its start.
    virtual MethodRuntime* createMethodRuntime(int context) = 0;
    // [any operation that calls the registry] Borrowed; fetched anew before
    // each use (relation registration fetches it once for all its calls).
    virtual Registry* getRegistry() = 0;
    // [before each report] Borrowed; fetched anew before each use.
    virtual ErrorSink* getErrorSink() = 0;

protected:
    ~HostContext() = default;
};

// The host's object for one run of one method. Items are named by their
// definition's name; prompts, messages and option lists are multi-language
// texts (options separated by newlines within each language part). Integers
// are 32-bit signed on both sides. The operations stand in the order of the
// runtime's table of operations.
//
// Every call comes during the executeMethod that created the runtime, on its
// thread: begin first, then the run's calls, and the runtime is deleted last,
// before executeMethod returns, also when the run ends by an exception. Each
// run has its own runtime; a run started from inside another (callMethod)
// never sees the outer run's runtime.
class MethodRuntime {
public:
    virtual ~MethodRuntime() = default;

    // First call of every run. `method` is lent; `host` is the context the
    // run was created through.
    virtual void begin(std::int32_t context, HostContext* host, const CDDDefinition& method,
                       std::int32_t hostArgument) = 0;
    // Takes ownership of `locals` on being called, whatever happens next.
    virtual void setLocals(CVBCollection* locals) = 0;
    virtual std::int32_t getResult() = 0;
    virtual void setResult(std::int32_t result) = 0;
    virtual bool isAbortPending() = 0;
    virtual void abortWithMessage(const CStrPP& message) = 0;
    virtual void processAbort(std::int32_t code) = 0;
    virtual std::int32_t acknowledge(const CStrPP& prompt, std::int32_t flags) = 0;
    // Asks the host to run another method of the module by name. Re-enters:
    // the host runs it through executeMethod on the same calculator, with a
    // runtime of its own, while this run waits; the answer is not looked at.
    virtual bool callMethod(const CStrPP& method) = 0;
    virtual void delay(std::int32_t seconds, const CStrPP& prompt, std::int32_t flags) = 0;
    virtual bool putFloatValue(const CStrPP& variable, float value) = 0;
    virtual std::int32_t editVariable(const CStrPP& prompt, std::int32_t flags, const CStrPP& variable) = 0;
    virtual bool putIntValue(const CStrPP& variable, std::int32_t value) = 0;
    virtual std::int32_t getIntValue(const CStrPP& variable) = 0;
    virtual bool assignIntValue(const CStrPP& variable, std::int32_t value) = 0;
    virtual void abort() = 0;
    virtual void saveValues() = 0;
    // The zero-based index of the chosen option.
    virtual std::int32_t selectFromList(const CStrPP& prompt, std::int32_t flags, const CStrPP& options) = 0;
    // The host may ask the calculator for the command's attributes (an
    // attribute request from inside this call) to learn what it carries.
    virtual void sendReadCommand(const CStrPP& command) = 0;
    virtual void sendWriteCommand(const CStrPP& command) = 0;
};
