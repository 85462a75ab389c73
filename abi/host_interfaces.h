// The host's side of the boundary, as the module calls it.
//
// The host implements these interfaces; the module only calls them. Who owns
// what is stated at each call: objects the host returns become the caller's
// and are deleted through their virtual destructor; objects the module hands
// in are only lent for the duration of the call, so a host copies whatever it
// keeps. The module never deletes the HostContext, Registry or ErrorSink.
// Every call that yields an object must yield one: a null result is a broken
// contract, which the module answers with HostResultMissing.
#pragma once

#include <cstdint>

#include "support/dd_model.h"

class MethodRuntime;

class Registry {
public:
    // Start-up registration. `object` is a prototype, deleted after the call.
    virtual void addObject(CDDObject& object) = 0;
    // The variables a command's transaction sends; always followed by
    // putReplyVariables with the same reference. Both lent.
    virtual void putRequestVariables(const CDDTransactionRef& transaction,
                                     const CDDDefinitionSet& requestVariables) = 0;
    // The variables the same transaction receives. Both lent.
    virtual void putReplyVariables(const CDDTransactionRef& transaction,
                                   const CDDDefinitionSet& replyVariables) = 0;
    // The relation items whose content depends on `variable`'s value; once
    // per variable, an empty set included. Both lent.
    virtual void putRelationDependents(const CDDDefinition& variable,
                                       const CDDDefinitionSet& relations) = 0;
    // A new block object, owned by the caller.
    virtual CDDBlock* getBlock(int context, const CDDDefinition& block) = 0;
    // A new value holding the variable's current value, owned by the caller.
    // Read at the moment of the call; the module caches nothing.
    virtual CDDCommonVariant* getValue(int context, const CDDDefinition& variable) = 0;

protected:
    ~Registry() = default;
};

class ErrorSink {
public:
    // `message` begins ":   0,  0 : "; lent.
    virtual void report(const CStrPP& message) = 0;

protected:
    ~ErrorSink() = default;
};

class HostContext {
public:
    // A new runtime for one method run, owned by the caller.
    virtual MethodRuntime* createMethodRuntime(int context) = 0;
    // Borrowed; fetched anew before each use.
    virtual Registry* getRegistry() = 0;
    // Borrowed; fetched anew before each use.
    virtual ErrorSink* getErrorSink() = 0;

protected:
    ~HostContext() = default;
};

// The host's object for one run of one method. Items are named by their
// definition's name; prompts, messages and option lists are multi-language
// texts (options separated by newlines within each language part). Integers
// are 32-bit signed on both sides. The operations stand in the order of the
// runtime's table of operations; a run calls begin first and deletes the
// runtime last.
class MethodRuntime {
public:
    virtual ~MethodRuntime() = default;

    // First call of every run. `method` is lent.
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
    virtual void sendReadCommand(const CStrPP& command) = 0;
    virtual void sendWriteCommand(const CStrPP& command) = 0;
};
