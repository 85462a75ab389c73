// FuzzHost: a host whose every answer comes from the fuzz input.
//
// It stands where a real host stands and answers what the input makes it
// answer: each variable's current value of any kind (or a queue of values
// answered before the stored ones, so one variable can read differently
// twice in one request), the method runtime's answers, and null where the
// contract demands an object. It logs nothing, so it costs no memory per
// request, but it counts what it hands out and what it is called with, for
// the checks the driver makes after each request: every value, block and
// runtime given to the module was deleted again, every message carries the
// module's prefix, and a refused request did not call the host at all. Any
// call can be made to throw instead of answering, and from inside getValue,
// getBlock and getRegistry the host can register the module again or detach
// it, as a host reacting to a change of its own would.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "abi/attribute_calculation.h"

// What the host throws when the input makes a call fail with an exception.
struct FuzzHostFailure : std::runtime_error {
    FuzzHostFailure() : std::runtime_error("the fuzz host failed a call") {}
};

// The host's switches, set from one byte of input.
struct FuzzSwitches {
    bool nullRegistry = false;
    bool nullErrorSink = false;
    bool nullValue = false;
    bool nullRuntime = false;
    bool nullBlock = false;
    bool abortPending = false;   // isAbortPending's answer when no answer is queued
    bool noNestedRuns = false;   // callMethod answers without running the method
    bool detachInRun = false;    // the next runtime call detaches the host first

    static FuzzSwitches fromByte(std::uint8_t bits);
};

// The host calls from inside which the host can call back into the
// calculator (registering again, or detaching).
enum class ReentryPoint { GetValue, GetBlock, GetRegistry };
inline constexpr int reentryPointCount = 3;

// The runtime questions that the input can answer, each with its own queue.
enum class Question {
    AbortPending,
    SelectFromList,
    GetIntValue,
    GetResult,
    CallMethod,
    Acknowledge,
    EditVariable,
    Store,  // putIntValue, putFloatValue, assignIntValue
};
inline constexpr int questionCount = 8;

class FuzzHost final : public HostContext, public Registry, public ErrorSink {
public:
    static constexpr int storeSize = 665;          // one value per item identifier
    static constexpr std::size_t queueLimit = 64;  // queued answers kept at most
    static constexpr int nestingLimit = 4;         // method runs inside method runs

    FuzzHost() { values_.fill(CDDCommonVariant(0)); }  // unset values read as the integer 0
    ~FuzzHost() = default;
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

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

    // --- the input's side ---------------------------------------------------
    void setValue(std::int32_t id, const CDDCommonVariant& value);
    void setAllValues(const CDDCommonVariant& value);
    void queueValue(const CDDCommonVariant& value);
    void queueAnswer(Question question, std::int32_t answer);
    FuzzSwitches switches;
    // The call, counted from 1 over the calls that answer an object, that
    // answers null once; 0: none.
    long nullAtCall = 0;
    // The call, counted from 1 over every call on the host and its runtimes,
    // that throws FuzzHostFailure once; 0: none.
    long throwAtCall = 0;
    // The call of kind `where`, counted from 1, from inside which the host
    // calls back once: it registers again, or detaches; countdown 0: none.
    struct Reentry {
        ReentryPoint where = ReentryPoint::GetValue;
        bool detach = false;
        long countdown = 0;
    } reentry;
    // The calculator the runtimes and re-entries call back into.
    AttributeCalculationInterface* calculator = nullptr;
    // The calculator's state as the host knows it: kept by the driver and
    // by the host's own callbacks into the calculator.
    bool attached = false;
    bool registered = false;
    // What a registration counts for against the driver's request limit: it
    // makes some 700 calls on the host.
    static constexpr long registrationWeight = 40;

    // The definition the module registered for `id`, null if none.
    const CDDDefinition* registeredDefinition(std::int32_t id) const;
    std::int32_t itemNamed(const std::string& name) const;

    // --- what the checks look at ---------------------------------------------
    long hostCalls = 0;     // every call the module made on the host or a runtime
    long liveValues = 0;    // values handed out and not yet deleted
    long liveBlocks = 0;    // blocks, likewise
    long liveRuntimes = 0;  // method runtimes, likewise
    long requests = 0;      // requests made, nested ones included
    long reports = 0;       // messages reported
    long nullAnswers = 0;   // nulls answered where an object was due
    long throws = 0;        // calls that threw FuzzHostFailure
    std::string badMessage; // the first broken expectation, empty while none
    // The context of the request being served; every call that takes a
    // context must pass this one on.
    int requestContext = 0;

private:
    friend class FuzzRuntime;

    // Every call on the host or a runtime: counted, and thrown from if due.
    void enter();
    // Calls back into the calculator if the re-entry is due at `point`.
    void reenter(ReentryPoint point);
    // Whether this call that answers an object is to answer null.
    bool answerNull(bool switchedOn);
    // The next answer queued for `question`, or `otherwise`.
    std::int32_t answer(Question question, std::int32_t otherwise);
    const CDDCommonVariant& stored(std::int32_t id) const;
    void expect(bool holds, const char* what);
    void checkContext(int context, const char* call);

    std::array<CDDCommonVariant, storeSize> values_{};
    std::deque<CDDCommonVariant> valueQueue_;
    std::array<std::deque<std::int32_t>, questionCount> answers_;
    std::array<std::optional<CDDDefinition>, storeSize> definitions_;
    int nesting_ = 0;
};
