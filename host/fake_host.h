// FakeHost: a host for tests and for the reference host.
//
// It implements the host's three interfaces and records what the module does
// with them: a value store by item identifier (unset values read as the
// integer 0), every getValue in order, the registration record in the order
// received, error reports, block requests and every call on each method
// runtime it hands out. Switches let a test break the host's contract (a
// null result) or make a value read or a runtime call throw.
//
// Its method runtimes work on the same value store, by the names of the
// items the module registered, and on a simulated device with values of its
// own: a read command copies the variables of its reply from the device to
// the host, a write command those of its request from the host to the
// device. What a command carries, it learns from the module's own command
// attributes; callMethod runs the named method through the module. Both need
// the calculator (`calculator`); without it commands carry nothing and
// callMethod runs nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <deque>
#include <optional>
#include <utility>

#include "abi/attribute_calculation.h"

// One call on a method runtime, as recorded.
struct RuntimeCall {
    struct Arg {
        CDDCommonVariant value;  // names and texts as Latin-1 texts, numbers as int or double
        bool prompt = false;     // a prompt, message or option list, not a name
    };
    int run = 0;            // the runtime, numbered from 1 in the order created
    std::string operation;  // the operation's name; "delete" for the runtime's deletion
    std::vector<Arg> args;
    std::vector<std::pair<std::string, CDDCommonVariant>> locals;   // setLocals: the collection
    std::optional<CDDCommonVariant> result;                         // operations that answer
    std::vector<std::pair<std::int32_t, CDDCommonVariant>> copied;  // commands: the values copied

    // "operation arg arg" with names and numbers, prompts left out, and
    // setLocals as name=value: a compact form for comparing call sequences.
    std::string brief() const;
};

class FakeHost : public HostContext, public Registry, public ErrorSink {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // --- what the module sees -------------------------------------------
    MethodRuntime* createMethodRuntime(int context) override;
    Registry* getRegistry() override;
    ErrorSink* getErrorSink() override;

    void addObject(CDDObject& object) override;
    void putRequestVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& request) override;
    void putReplyVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& reply) override;
    void putRelationDependents(const CDDDefinition& variable, const CDDDefinitionSet& relations) override;
    CDDBlock* getBlock(int context, const CDDDefinition& block) override;
    CDDCommonVariant* getValue(int context, const CDDDefinition& variable) override;

    void report(const CStrPP& message) override;

    // --- the value store --------------------------------------------------
    void setValue(std::int32_t id, const CDDCommonVariant& value) { values_[id] = value; }
    CDDCommonVariant value(std::int32_t id) const;
    // The simulated device's values; unset ones are the integer 0 too.
    void setDeviceValue(std::int32_t id, const CDDCommonVariant& value) { deviceValues_[id] = value; }
    CDDCommonVariant deviceValue(std::int32_t id) const;
    // The registered item with this name (Latin-1), 0 if none; kept across clearLog.
    std::int32_t itemNamed(const std::string& name) const;
    // The definition the module registered for `id`, null if none.
    const CDDDefinition* registeredDefinition(std::int32_t id) const;

    // --- what was recorded --------------------------------------------------
    struct Registration {
        enum class Event { AddObject, Transaction, RelationDependents };
        explicit Registration(Event e) : event(e) {}
        Event event;
        std::shared_ptr<const CDDObject> object;  // AddObject: the host's copy
        std::int32_t command = 0;                 // Transaction
        int number = 0;
        std::vector<std::int32_t> request;
        std::vector<std::int32_t> reply;
        std::int32_t variable = 0;  // RelationDependents
        std::vector<std::int32_t> relations;
    };
    std::vector<Registration> registrations;
    std::vector<std::int32_t> valueReads;       // identifiers, in order
    std::vector<int> valueReadContexts;         // the context of each read
    std::vector<std::string> errors;            // reported messages (bytes)
    int blockRequests = 0;
    std::vector<RuntimeCall> runtimeCalls;      // calls on every method runtime, in call order

    // --- method runs ----------------------------------------------------------
    int runtimesCreated = 0;
    std::int32_t runtimeResult = 0;  // getResult of a runtime that had no setResult
    // isAbortPending answers true from this question on, counted from 1 over
    // every runtime; 0: never.
    int abortFrom = 0;
    int abortQuestions = 0;
    std::deque<std::int32_t> choices;  // selectFromList's answers in turn, then 0
    bool suppressAbort = false;        // for the runs that callMethod starts
    AttributeCalculationInterface* calculator = nullptr;
    // Called after each runtime call is recorded (not for the deletion); may
    // throw to simulate a failing runtime.
    std::function<void(const RuntimeCall& call)> onRuntimeCall;

    // --- breaking the contract -----------------------------------------------
    bool nullRegistry = false;
    bool nullErrorSink = false;
    bool nullValue = false;
    bool nullBlock = false;
    bool nullRuntime = false;
    // Called before each value read; may throw to simulate a failing host.
    std::function<void(std::int32_t id)> beforeValueRead;

    // Forgets the recorded calls (not the values).
    void clearLog();

private:
    friend class FakeMethodRuntime;

    std::map<std::int32_t, CDDCommonVariant> values_;
    std::map<std::int32_t, CDDCommonVariant> deviceValues_;
    std::map<std::int32_t, CDDDefinition> definitions_;
    std::map<std::string, std::int32_t> namedItems_;
    std::unique_ptr<Registration> pendingTransaction_;
};
