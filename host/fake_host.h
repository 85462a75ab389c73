// FakeHost: a host for tests and for the reference host.
//
// It implements the host's three interfaces and records what the module does
// with them: a value store by item identifier (unset values read as the
// integer 0), every getValue in order, the registration record in the order
// received, error reports, block requests and the calls on each method
// runtime it hands out. Switches let a test break the host's contract (a
// null result) or make a value read throw.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "abi/host_interfaces.h"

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
    std::vector<std::string> runtimeCalls;      // calls on method runtimes, in order
    int runtimeResult = 0;                      // what each runtime's getResult answers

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
    std::map<std::int32_t, CDDCommonVariant> values_;
    std::unique_ptr<Registration> pendingTransaction_;
};
