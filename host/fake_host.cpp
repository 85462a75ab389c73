/*
 * Implements FakeHost by logging each module call into its public records and by keeping values,
 * device values, registered definitions and item names in maps. addObject fills the definition and
 * name maps, and the method runtimes later use them to resolve variable, command and method names.
 * putRequestVariables holds a pending transaction that the next putReplyVariables completes and
 * logs. Each FakeMethodRuntime, numbered by createMethodRuntime, appends its calls to runtimeCalls
 * through finish, which also calls onRuntimeCall. Sends and callMethod call back into the
 * calculator, so a nested run's calls land in the same log between the callMethod entry and the
 * moment its answer is filled in.
 */
#include "host/fake_host.h"

#include <sstream>

namespace {

// Keeps the collection's iteration order; the request, reply and relation lists of the
// registration record come from here.
std::vector<std::int32_t> identifiers(const CDDDefinitionCollection& set) {
    std::vector<std::int32_t> ids;
    for (const CDDDefinition& d : set.items()) ids.push_back(d.getID());
    return ids;
}

}  // namespace

// A method runtime that records each call in its host's log and works on the
// host's values and its simulated device.
class FakeMethodRuntime : public MethodRuntime {
public:
    // `context` is the one given to createMethodRuntime; command attributes and nested runs use
    // it, not the context that begin records.
    FakeMethodRuntime(FakeHost& host, int run, int context) : host_(host), run_(run), context_(context) {}
    ~FakeMethodRuntime() override {
        // The entry is pushed directly rather than through finish, so a throwing onRuntimeCall
        // hook is never called from the destructor.
        RuntimeCall call;
        call.run = run_;
        call.operation = "delete";
        host_.runtimeCalls.push_back(std::move(call));
    }

    void begin(std::int32_t context, HostContext*, const CDDDefinition& method, std::int32_t hostArgument) override {
        // Kept so that runs started by callMethod get the same host argument.
        hostArgument_ = hostArgument;
        record("begin", {number(context), number(method.getID()), number(hostArgument)});
    }
    void setLocals(CVBCollection* locals) override {
        // The runtime takes ownership, so the collection is deleted on return even if finish's
        // hook throws; a null collection logs setLocals with no locals.
        std::unique_ptr<CVBCollection> owned(locals);
        RuntimeCall call = make("setLocals", {});
        if (owned)
            for (const auto& [name, value] : owned->entries()) call.locals.emplace_back(name.bytes(), value);
        finish(std::move(call));
    }
    std::int32_t getResult() override {
        // A value from setResult wins; before any, the host's runtimeResult answers. With
        // runtimeResult 5, getResult answers 5, and after setResult(2) it answers 2.
        return answer("getResult", {}, result_.value_or(host_.runtimeResult));
    }
    void setResult(std::int32_t result) override {
        result_ = result;
        record("setResult", {number(result)});
    }
    bool isAbortPending() override {
        // The counter is shared by every runtime of the host and is raised before the test. With
        // abortFrom 3, the first two questions answer false and the third and later ones true,
        // whichever runtimes ask them.
        ++host_.abortQuestions;
        bool pending = host_.abortFrom > 0 && host_.abortQuestions >= host_.abortFrom;
        return answer("isAbortPending", {}, pending);
    }
    void abortWithMessage(const CStrPP& message) override { record("abortWithMessage", {prompt(message)}); }
    void processAbort(std::int32_t code) override { record("processAbort", {number(code)}); }
    std::int32_t acknowledge(const CStrPP& text, std::int32_t flags) override {
        // Nothing is shown to a user; the answer is 0.
        return answer("acknowledge", {prompt(text), number(flags)}, std::int32_t{0});
    }
    bool callMethod(const CStrPP& method) override {
        // Recorded when called, answered when the method's own run is over.
        std::size_t at = record("callMethod", {name(method)});
        bool isMethod = runMethod(method);
        // The entry is reached by position, not by a reference taken earlier, because the nested
        // run appends to runtimeCalls and may reallocate it. The hook saw this entry before it had
        // a result.
        host_.runtimeCalls[at].result = CDDCommonVariant(isMethod);
        return isMethod;
    }
    void delay(std::int32_t seconds, const CStrPP& text, std::int32_t flags) override {
        record("delay", {number(seconds), prompt(text), number(flags)});
    }
    bool putFloatValue(const CStrPP& variable, float value) override {
        // The float is widened to double, so the stored value is the float's rounding of what the
        // module had.
        return store("putFloatValue", variable, CDDCommonVariant(static_cast<double>(value)));
    }
    std::int32_t editVariable(const CStrPP& text, std::int32_t flags, const CStrPP& variable) override {
        // No variable is changed; the answer is 0.
        return answer("editVariable", {prompt(text), number(flags), name(variable)}, std::int32_t{0});
    }
    bool putIntValue(const CStrPP& variable, std::int32_t value) override {
        return store("putIntValue", variable, CDDCommonVariant(static_cast<int>(value)));
    }
    std::int32_t getIntValue(const CStrPP& variable) override {
        // An unknown name gives id 0, so the answer is whatever value(0) holds, the integer 0
        // while unset.
        std::int32_t id = host_.itemNamed(variable.bytes());
        return answer("getIntValue", {name(variable)}, static_cast<std::int32_t>(host_.value(id).getInt()));
    }
    bool assignIntValue(const CStrPP& variable, std::int32_t value) override {
        return store("assignIntValue", variable, CDDCommonVariant(static_cast<int>(value)));
    }
    void abort() override { record("abort", {}); }
    void saveValues() override { record("saveValues", {}); }
    std::int32_t selectFromList(const CStrPP& text, std::int32_t flags, const CStrPP& options) override {
        // With --choose 2 5, the first selectFromList answers 2, the second 5 and every later one
        // 0; the queue is shared by all runtimes.
        std::int32_t choice = 0;
        if (!host_.choices.empty()) {
            choice = host_.choices.front();
            host_.choices.pop_front();
        }
        return answer("selectFromList", {prompt(text), number(flags), prompt(options)}, choice);
    }
    void sendReadCommand(const CStrPP& command) override { send("sendReadCommand", command, true); }
    void sendWriteCommand(const CStrPP& command) override { send("sendWriteCommand", command, false); }

private:
    // Numbers and names are not prompts, so brief shows them; prompts are kept in the log but left
    // out of brief.
    static RuntimeCall::Arg number(std::int32_t value) { return {CDDCommonVariant(static_cast<int>(value)), false}; }
    static RuntimeCall::Arg name(const CStrPP& text) { return {CDDCommonVariant(text.ptr()), false}; }
    static RuntimeCall::Arg prompt(const CStrPP& text) { return {CDDCommonVariant(text.ptr()), true}; }

    RuntimeCall make(const char* operation, std::vector<RuntimeCall::Arg> args) const {
        RuntimeCall call;
        call.run = run_;
        call.operation = operation;
        call.args = std::move(args);
        return call;
    }
    // Logs the call, then lets the test's hook see it; answers its position.
    std::size_t finish(RuntimeCall call) {
        host_.runtimeCalls.push_back(std::move(call));
        // The position is returned so that callMethod can fill in its result after the nested run.
        std::size_t at = host_.runtimeCalls.size() - 1;
        // The hook runs after the push, so a call whose hook throws stays in the log.
        if (host_.onRuntimeCall) host_.onRuntimeCall(host_.runtimeCalls[at]);
        return at;
    }
    std::size_t record(const char* operation, std::vector<RuntimeCall::Arg> args) {
        return finish(make(operation, std::move(args)));
    }
    template <class T>
    T answer(const char* operation, std::vector<RuntimeCall::Arg> args, T result) {
        RuntimeCall call = make(operation, std::move(args));
        // The result is set before finish so the hook sees the answer too.
        call.result = CDDCommonVariant(result);
        finish(std::move(call));
        return result;
    }
    bool store(const char* operation, const CStrPP& variable, const CDDCommonVariant& value) {
        std::int32_t id = host_.itemNamed(variable.bytes());
        // Only names registered as variables are written. An unknown name (id 0) or an item of
        // another kind leaves the store alone, and the attempt is still logged with result false.
        bool known = id != 0 && host_.registeredDefinition(id)->getKind() == objectKindVariable;
        RuntimeCall call = make(operation, {name(variable), {value, false}});
        call.result = CDDCommonVariant(known);
        if (known) host_.setValue(id, value);
        finish(std::move(call));
        return known;
    }
    // Copies the command's reply variables from the device (read) or its
    // request variables to the device (write).
    void send(const char* operation, const CStrPP& command, bool read) {
        RuntimeCall call = make(operation, {name(command)});
        // An unknown command name gives id 0, for which carried finds nothing, so the entry is
        // logged with no copied values.
        for (std::int32_t variable : carried(host_.itemNamed(command.bytes()), read)) {
            // Unset values copy as the integer 0, so a read leaves an explicit 0 in the host
            // store.
            CDDCommonVariant value = read ? host_.deviceValue(variable) : host_.value(variable);
            if (read)
                host_.setValue(variable, value);
            else
                host_.setDeviceValue(variable, value);
            call.copied.emplace_back(variable, value);
        }
        finish(std::move(call));
    }
    // The variables of the command's replies (read) or requests (write), as
    // the module's attributes of the command give them.
    std::vector<std::int32_t> carried(std::int32_t id, bool read) const {
        std::vector<std::int32_t> variables;
        const CDDDefinition* definition = host_.registeredDefinition(id);
        // Without a calculator, or for a name that is not a registered command, the command
        // carries nothing.
        if (host_.calculator == nullptr || definition == nullptr || definition->getKind() != objectKindCommand)
            return variables;
        CDDCommand command(*definition);
        // The attributes are calculated anew on each send, on a fresh command built from the
        // registered definition and with this runtime's context.
        host_.calculator->calcAttributes1(context_, &command);
        if (const CDDTransactionSet* transactions = command.getTransactionSet())
            for (const CDDTransaction& transaction : transactions->items())
                if (const CDDDataItemList* items = read ? transaction.getReply() : transaction.getRequest())
                    for (const CDDDataItem& item : items->items())
                        if (const auto& reference = item.reference().getDefinition())
                            variables.push_back(reference->getID());
        return variables;
    }
    // Runs the named method of the module in a run of its own.
    bool runMethod(const CStrPP& method) {
        const CDDDefinition* definition = host_.registeredDefinition(host_.itemNamed(method.bytes()));
        // An unknown name gives id 0, which normally has no definition, so false is answered.
        if (host_.calculator == nullptr || definition == nullptr || definition->getKind() != objectKindMethod)
            return false;
        CDDMethod object(*definition);
        // The method's own result is discarded; callMethod answers true whenever the method
        // exists, whatever the run does.
        host_.calculator->executeMethod(context_, &object, hostArgument_, host_.suppressAbort);
        return true;
    }

    FakeHost& host_;
    int run_;
    int context_;
    std::int32_t hostArgument_ = 0;
    std::optional<std::int32_t> result_;
};

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;

MethodRuntime* FakeHost::createMethodRuntime(int context) {
    // nullRuntime leaves runtimesCreated unchanged; otherwise the pre-increment numbers runs from
    // 1. The host keeps no pointer to the runtime it returns.
    if (nullRuntime) return nullptr;
    return new FakeMethodRuntime(*this, ++runtimesCreated, context);
}

// The host is its own registry and error sink unless a switch withholds them.
Registry* FakeHost::getRegistry() { return nullRegistry ? nullptr : this; }
ErrorSink* FakeHost::getErrorSink() { return nullErrorSink ? nullptr : this; }

void FakeHost::addObject(CDDObject& object) {
    // An object without a definition is still recorded but cannot be reached by name.
    // Re-registering an id replaces its definition; a new name then maps to it too, and the old
    // name keeps its mapping.
    if (const CDDDefinition* definition = object.getcDefinition()) {
        definitions_.insert_or_assign(definition->getID(), *definition);
        namedItems_.insert_or_assign(definition->getName().bytes(), definition->getID());
    }
    Registration r(Registration::Event::AddObject);
    // The record holds a clone, so it does not depend on how long the module's object lives.
    r.object.reset(object.clone());
    registrations.push_back(std::move(r));
}

void FakeHost::putRequestVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& request) {
    // A second request before its reply overwrites the first pending one.
    pendingTransaction_ = std::make_unique<Registration>(Registration(Registration::Event::Transaction));
    pendingTransaction_->command = transaction.getCommand().getID();
    pendingTransaction_->number = transaction.getNumber();
    pendingTransaction_->request = identifiers(request);
}

void FakeHost::putReplyVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& reply) {
    // A reply with no request before it is logged with an empty request. The command and number
    // are taken from the reply, and the pending entry is cleared so no later reply reuses it.
    Registration r = pendingTransaction_ ? *pendingTransaction_ : Registration(Registration::Event::Transaction);
    pendingTransaction_.reset();
    r.command = transaction.getCommand().getID();
    r.number = transaction.getNumber();
    r.reply = identifiers(reply);
    registrations.push_back(std::move(r));
}

void FakeHost::putRelationDependents(const CDDDefinition& variable, const CDDDefinitionSet& relations) {
    Registration r(Registration::Event::RelationDependents);
    r.variable = variable.getID();
    r.relations = identifiers(relations);
    registrations.push_back(std::move(r));
}

CDDBlock* FakeHost::getBlock(int, const CDDDefinition& block) {
    // Counted even when nullBlock makes the answer null.
    ++blockRequests;
    if (nullBlock) return nullptr;
    // Each block is allocated anew, standard kind, physical type and number 1, whatever the
    // request's context.
    auto* answer = new CDDBlock(block, blockKindStandard);
    answer->putType(blockTypePhysical);
    answer->putNumber(1);
    return answer;
}

CDDCommonVariant* FakeHost::getValue(int context, const CDDDefinition& variable) {
    // The read is logged before the hook and before nullValue, so reads that throw or answer null
    // still appear.
    valueReads.push_back(variable.getID());
    valueReadContexts.push_back(context);
    if (beforeValueRead) beforeValueRead(variable.getID());
    if (nullValue) return nullptr;
    // Each read gets a new copy; unset ids read as the integer 0.
    return new CDDCommonVariant(value(variable.getID()));
}

CDDCommonVariant FakeHost::value(std::int32_t id) const {
    auto it = values_.find(id);
    return it == values_.end() ? CDDCommonVariant(0) : it->second;
}

CDDCommonVariant FakeHost::deviceValue(std::int32_t id) const {
    auto it = deviceValues_.find(id);
    return it == deviceValues_.end() ? CDDCommonVariant(0) : it->second;
}

std::int32_t FakeHost::itemNamed(const std::string& name) const {
    auto it = namedItems_.find(name);
    return it == namedItems_.end() ? 0 : it->second;
}

const CDDDefinition* FakeHost::registeredDefinition(std::int32_t id) const {
    auto it = definitions_.find(id);
    return it == definitions_.end() ? nullptr : &it->second;
}

std::string RuntimeCall::brief() const {
    std::string text = operation;
    auto show = [](const CDDCommonVariant& value) {
        switch (value.kind()) {
            case CDDCommonVariant::Kind::Text: return value.getText();
            case CDDCommonVariant::Kind::Double: {
                std::ostringstream out;
                out << value.getDouble();
                return out.str();
            }
            case CDDCommonVariant::Kind::Bool: return std::string(value.getBool() ? "true" : "false");
            case CDDCommonVariant::Kind::Empty: return std::string("empty");
            default: return std::to_string(value.getLong());
        }
    };
    // Arguments come first and locals after them, with text locals quoted: setLocals with A=1 and
    // B="x" gives setLocals A=1 B="x". Doubles print with the stream's default precision.
    for (const Arg& arg : args)
        if (!arg.prompt) text += " " + show(arg.value);
    for (const auto& [name, value] : locals)
        text += " " + name + "=" + (value.kind() == CDDCommonVariant::Kind::Text ? "\"" + value.getText() + "\"" : show(value));
    return text;
}

// The raw Latin-1 bytes are kept; Session converts them to UTF-8 when printing.
void FakeHost::report(const CStrPP& message) { errors.push_back(message.bytes()); }

// Values, device values, definitions, names, runtimesCreated, abortQuestions, choices and any
// pending transaction all survive.
void FakeHost::clearLog() {
    registrations.clear();
    valueReads.clear();
    valueReadContexts.clear();
    errors.clear();
    blockRequests = 0;
    runtimeCalls.clear();
}
