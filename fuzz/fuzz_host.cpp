/*
 * Implements the host that fuzz inputs drive the module against. Every callback passes through
 * enter, which counts host calls and throws FuzzHostFailure when the throwAtCall countdown ends.
 * Pointer answers pass through answerNull, which gives null when a switch is on or the nullAtCall
 * countdown ends. Values and runtime answers come first from queues the driver fills, then from a
 * store indexed by identifier, while values, blocks and runtimes handed out are counted live until
 * deleted. Prototypes from addObject fill definitions_, which every lookup by identifier or name
 * consults, and disagreements with the expected call pattern land in badMessage.
 */
#include "fuzz/fuzz_host.h"

#include <memory>

#include "items/kit/catalogue.h"

namespace {

// A value handed to the module, counted until it is deleted.
class CountedValue final : public CDDCommonVariant {
public:
    // The referenced counter goes up on construction and down on destruction, so it equals the
    // values the module has not yet deleted.
    CountedValue(const CDDCommonVariant& value, long& live) : CDDCommonVariant(value), live_(live) { ++live_; }
    ~CountedValue() override { --live_; }

private:
    long& live_;
};

// Counts blocks the same way; each is built as a standard block from the definition lent by the
// module.
class CountedBlock final : public CDDBlock {
public:
    CountedBlock(const CDDDefinition& definition, long& live) : CDDBlock(definition, blockKindStandard), live_(live) {
        ++live_;
    }
    ~CountedBlock() override { --live_; }

private:
    long& live_;
};

}  // namespace

// Each bit turns on one behaviour; byte 0x05, for example, sets nullRegistry and nullValue and
// leaves the other six off.
FuzzSwitches FuzzSwitches::fromByte(std::uint8_t bits) {
    FuzzSwitches s;
    s.nullRegistry = bits & 1;
    s.nullErrorSink = bits & 2;
    s.nullValue = bits & 4;
    s.nullRuntime = bits & 8;
    s.nullBlock = bits & 16;
    s.abortPending = bits & 32;
    s.noNestedRuns = bits & 64;
    s.detachInRun = bits & 128;
    return s;
}

// One method run. Every question is answered from the host's queue of
// answers while it lasts; after that as an ordinary host would: no abort
// (unless switched on), the first option, the stored value, the result set.
class FuzzRuntime final : public MethodRuntime {
public:
    // liveRuntimes counts the runtimes the module has not deleted yet.
    explicit FuzzRuntime(FuzzHost& host, int context) : host_(host), context_(context) { ++host_.liveRuntimes; }
    ~FuzzRuntime() override { --host_.liveRuntimes; }

    // call(true) records a second begin; the context must be the current request's and the
    // identifier must be a method item.
    void begin(std::int32_t context, HostContext* host, const CDDDefinition& method,
               std::int32_t hostArgument) override {
        call(true);
        host_.checkContext(context, "MethodRuntime::begin");
        host_.expect(host == &host_, "a runtime began with another host");
        host_.expect(isItemOfKind(method.getID(), objectKindMethod), "a runtime began for no method");
        hostArgument_ = hostArgument;
    }
    // Takes ownership of the collection and deletes it when the call returns.
    void setLocals(CVBCollection* locals) override {
        std::unique_ptr<CVBCollection> owned(locals);
        call();
    }
    // A queued GetResult answer wins; otherwise the value last given to setResult, or 0 before
    // any.
    std::int32_t getResult() override {
        call();
        return host_.answer(Question::GetResult, result_);
    }
    void setResult(std::int32_t result) override {
        call();
        result_ = result;
    }
    // With no queued answer, an abort is pending only while the abortPending switch is on.
    bool isAbortPending() override {
        call();
        return host_.answer(Question::AbortPending, host_.switches.abortPending ? 1 : 0) != 0;
    }
    void abortWithMessage(const CStrPP& message) override { text(message); }
    void processAbort(std::int32_t) override { call(); }
    std::int32_t acknowledge(const CStrPP& prompt, std::int32_t) override {
        text(prompt);
        return host_.answer(Question::Acknowledge, 0);
    }
    // runMethod may run a nested method first; a queued CallMethod answer can still replace what
    // is reported.
    bool callMethod(const CStrPP& method) override {
        call();
        bool ran = runMethod(method);
        return host_.answer(Question::CallMethod, ran ? 1 : 0) != 0;
    }
    void delay(std::int32_t, const CStrPP& prompt, std::int32_t) override { text(prompt); }
    bool putFloatValue(const CStrPP& variable, float value) override {
        return store(variable, CDDCommonVariant(static_cast<double>(value)));
    }
    std::int32_t editVariable(const CStrPP& prompt, std::int32_t, const CStrPP& variable) override {
        text(prompt);
        text(variable);
        return host_.answer(Question::EditVariable, 0);
    }
    bool putIntValue(const CStrPP& variable, std::int32_t value) override {
        return store(variable, CDDCommonVariant(static_cast<int>(value)));
    }
    // An unknown name maps to identifier 0, whose stored value is answered unless an answer is
    // queued.
    std::int32_t getIntValue(const CStrPP& variable) override {
        text(variable);
        return host_.answer(Question::GetIntValue, host_.stored(host_.itemNamed(variable.bytes())).getInt());
    }
    bool assignIntValue(const CStrPP& variable, std::int32_t value) override {
        return store(variable, CDDCommonVariant(static_cast<int>(value)));
    }
    void abort() override { call(); }
    void saveValues() override { call(); }
    std::int32_t selectFromList(const CStrPP& prompt, std::int32_t, const CStrPP& options) override {
        text(prompt);
        text(options);
        return host_.answer(Question::SelectFromList, 0);
    }
    void sendReadCommand(const CStrPP& command) override { send(command); }
    void sendWriteCommand(const CStrPP& command) override { send(command); }

private:
    // Every call: counted, begin first, and the host detached here if asked.
    void call(bool isBegin = false) {
        // isBegin equal to begun_ catches both order errors: begin on a started runtime, or any
        // other call before begin.
        if (isBegin == begun_) host_.badMessage = isBegin ? "begin called twice" : "runtime called before begin";
        begun_ = true;
        // The detach switch fires once: it is cleared before detachHost, so later calls do not
        // detach again.
        if (host_.switches.detachInRun && host_.calculator != nullptr) {
            host_.switches.detachInRun = false;
            host_.attached = false;
            host_.calculator->detachHost();
        }
        // Counted after the detach, so a failure thrown here comes after the host has already been
        // detached.
        host_.enter();
    }
    void text(const CStrPP&) { call(); }
    // Only a registered variable is stored into; the reported success is 1 then, else 0, unless a
    // Store answer is queued.
    bool store(const CStrPP& variable, const CDDCommonVariant& value) {
        text(variable);
        std::int32_t id = host_.itemNamed(variable.bytes());
        const CDDDefinition* definition = host_.registeredDefinition(id);
        bool known = definition != nullptr && definition->getKind() == objectKindVariable;
        if (known) host_.setValue(id, value);
        return host_.answer(Question::Store, known ? 1 : 0) != 0;
    }
    // The host learns what a command carries from the module, in a request
    // of its own made during the run.
    void send(const CStrPP& command) {
        text(command);
        const CDDDefinition* definition = host_.registeredDefinition(host_.itemNamed(command.bytes()));
        // Nothing is sent once detached or for an unknown command; otherwise it counts as a
        // request and the module must hand back the same object.
        if (host_.calculator == nullptr || definition == nullptr) return;
        CDDCommand object(*definition);
        ++host_.requests;
        if (host_.calculator->calcAttributes1(context_, &object) != &object) host_.badMessage = "command not returned";
    }
    bool runMethod(const CStrPP& method) {
        const CDDDefinition* definition = host_.registeredDefinition(host_.itemNamed(method.bytes()));
        // Refuses when nested runs are switched off, when detached, for unknown or non-method
        // items, or once nesting reaches nestingLimit, which bounds methods calling methods.
        if (host_.switches.noNestedRuns || host_.calculator == nullptr || definition == nullptr ||
            definition->getKind() != objectKindMethod || host_.nesting_ >= FuzzHost::nestingLimit)
            return false;
        CDDMethod object(*definition);
        ++host_.requests;
        ++host_.nesting_;
        // Depth is restored on both paths, so an exception leaves nesting_ right for the next
        // request.
        try {
            host_.calculator->executeMethod(context_, &object, hostArgument_, false);
        } catch (...) {
            --host_.nesting_;
            throw;
        }
        --host_.nesting_;
        return true;
    }

    FuzzHost& host_;
    int context_;
    std::int32_t hostArgument_ = 0;
    std::int32_t result_ = 0;
    bool begun_ = false;
};

MethodRuntime* FuzzHost::createMethodRuntime(int context) {
    enter();
    checkContext(context, "createMethodRuntime");
    // A null answer counts as a null answer but creates no runtime, so liveRuntimes stays
    // unchanged.
    if (answerNull(switches.nullRuntime)) return nullptr;
    return new FuzzRuntime(*this, context);
}

Registry* FuzzHost::getRegistry() {
    enter();
    // May re-register or detach before answering; the host itself serves as the registry.
    reenter(ReentryPoint::GetRegistry);
    return answerNull(switches.nullRegistry) ? nullptr : this;
}

ErrorSink* FuzzHost::getErrorSink() {
    enter();
    return answerNull(switches.nullErrorSink) ? nullptr : this;
}

void FuzzHost::addObject(CDDObject& object) {
    enter();
    const CDDDefinition* definition = object.getcDefinition();
    // Keeps a copy per identifier within the store; a later prototype with the same identifier
    // replaces the earlier one, and others are dropped.
    if (definition != nullptr && definition->getID() >= 0 && definition->getID() < storeSize)
        definitions_[static_cast<std::size_t>(definition->getID())] = *definition;
}

void FuzzHost::putRequestVariables(const CDDTransactionRef&, const CDDDefinitionSet&) { enter(); }
void FuzzHost::putReplyVariables(const CDDTransactionRef&, const CDDDefinitionSet&) { enter(); }
void FuzzHost::putRelationDependents(const CDDDefinition&, const CDDDefinitionSet&) { enter(); }

CDDBlock* FuzzHost::getBlock(int context, const CDDDefinition& block) {
    enter();
    checkContext(context, "getBlock");
    reenter(ReentryPoint::GetBlock);  // the definition lent must outlive it
    expect(isItemOfKind(block.getID(), objectKindBlock), "getBlock for no block");
    if (answerNull(switches.nullBlock)) return nullptr;
    // Each answer is a new block, typed physical and numbered 1, counted in liveBlocks until
    // deleted.
    auto* answer = new CountedBlock(block, liveBlocks);
    answer->putType(blockTypePhysical);
    answer->putNumber(1);
    return answer;
}

CDDCommonVariant* FuzzHost::getValue(int context, const CDDDefinition& variable) {
    enter();
    checkContext(context, "getValue");
    reenter(ReentryPoint::GetValue);  // the definition lent must outlive it
    // The lent definition must match a registered variable in both kind and name.
    const CDDDefinition* registered = registeredDefinition(variable.getID());
    expect(registered != nullptr && registered->getKind() == objectKindVariable &&
               registered->getName() == variable.getName(),
           "getValue for a definition that is no registered variable");
    if (answerNull(switches.nullValue)) return nullptr;
    // Queued values go out first, one per call in queue order; after that, the stored value of the
    // identifier.
    if (!valueQueue_.empty()) {
        auto* value = new CountedValue(valueQueue_.front(), liveValues);
        valueQueue_.pop_front();
        return value;
    }
    return new CountedValue(stored(variable.getID()), liveValues);
}

void FuzzHost::report(const CStrPP& message) {
    // Counted before enter, so a report still counts when enter throws.
    ++reports;
    static constexpr char prefix[] = ":   0,  0 : ";
    expect(message.bytes().compare(0, sizeof prefix - 1, prefix) == 0, "a message without the prefix");
    enter();
}

void FuzzHost::enter() {
    ++hostCalls;
    // Counts down only while positive: with throwAtCall 3 the third host call throws, and later
    // calls do not, since it then stays 0.
    if (throwAtCall > 0 && --throwAtCall == 0) {
        ++throws;
        throw FuzzHostFailure();
    }
}

void FuzzHost::reenter(ReentryPoint point) {
    // Acts only on the call at the matching point where the countdown drops to zero: countdown 2
    // at GetBlock re-enters on the second getBlock. Nothing happens without a calculator.
    if (reentry.countdown == 0 || reentry.where != point || --reentry.countdown != 0 || calculator == nullptr) return;
    if (reentry.detach) {
        attached = false;
        calculator->detachHost();
        return;
    }
    // A registration weighs registrationWeight requests; registered is set only if the host was
    // attached when it began and the registration returned.
    requests += registrationWeight;
    bool wasAttached = attached;
    calculator->registerDefinitions();  // what it throws goes to the module's caller
    if (wasAttached) registered = true;
}

void FuzzHost::expect(bool holds, const char* what) {
    // Only the first disagreement is kept.
    if (!holds && badMessage.empty()) badMessage = what;
}

void FuzzHost::checkContext(int context, const char* call) {
    if (context != requestContext && badMessage.empty())
        badMessage = std::string(call) + " with context " + std::to_string(context) + " in a request with context " +
                     std::to_string(requestContext);
}

void FuzzHost::setValue(std::int32_t id, const CDDCommonVariant& value) {
    // Identifiers outside the store are ignored.
    if (id >= 0 && id < storeSize) values_[static_cast<std::size_t>(id)] = value;
}

void FuzzHost::setAllValues(const CDDCommonVariant& value) {
    for (CDDCommonVariant& v : values_) v = value;
}

void FuzzHost::queueValue(const CDDCommonVariant& value) {
    // Capped at queueLimit; later entries are dropped.
    if (valueQueue_.size() < queueLimit) valueQueue_.push_back(value);
}

void FuzzHost::queueAnswer(Question question, std::int32_t answer) {
    std::deque<std::int32_t>& queue = answers_[static_cast<std::size_t>(question)];
    // Each question has its own queue, capped at queueLimit like the value queue.
    if (queue.size() < queueLimit) queue.push_back(answer);
}

bool FuzzHost::answerNull(bool switchedOn) {
    // nullAtCall counts down like throwAtCall: with 2, the second call here gives null. Every null
    // answer is counted.
    bool null = switchedOn || (nullAtCall > 0 && --nullAtCall == 0);
    if (null) ++nullAnswers;
    return null;
}

std::int32_t FuzzHost::answer(Question question, std::int32_t otherwise) {
    std::deque<std::int32_t>& queue = answers_[static_cast<std::size_t>(question)];
    // Each queued answer is used once, oldest first.
    if (queue.empty()) return otherwise;
    std::int32_t a = queue.front();
    queue.pop_front();
    return a;
}

const CDDCommonVariant& FuzzHost::stored(std::int32_t id) const {
    static const CDDCommonVariant zero(0);
    // Out-of-range identifiers read one shared zero.
    if (id < 0 || id >= storeSize) return zero;
    return values_[static_cast<std::size_t>(id)];
}

const CDDDefinition* FuzzHost::registeredDefinition(std::int32_t id) const {
    if (id < 0 || id >= storeSize || !definitions_[static_cast<std::size_t>(id)]) return nullptr;
    return &*definitions_[static_cast<std::size_t>(id)];
}

// Names are looked up only by the runtimes, seldom enough for a plain search.
std::int32_t FuzzHost::itemNamed(const std::string& name) const {
    // Answers 0 for an unknown name; with duplicate names the lowest identifier wins, since index
    // and identifier agree.
    for (const std::optional<CDDDefinition>& definition : definitions_)
        if (definition && definition->getName().bytes() == name) return definition->getID();
    return 0;
}
