#include "host/fake_host.h"

namespace {

std::vector<std::int32_t> identifiers(const CDDDefinitionCollection& set) {
    std::vector<std::int32_t> ids;
    for (const CDDDefinition& d : set.items()) ids.push_back(d.getID());
    return ids;
}

// A runtime that records each call into its host's log.
class FakeMethodRuntime : public MethodRuntime {
public:
    FakeMethodRuntime(std::vector<std::string>& log, int result) : log_(log), result_(result) {}
    ~FakeMethodRuntime() override { log_.push_back("~MethodRuntime"); }

    void begin(int, HostContext*, const CDDDefinition& method, int) override {
        log_.push_back("begin " + method.getName().bytes());
    }
    void setLocals(CVBCollection* locals) override {
        log_.push_back("setLocals");
        delete locals;
    }
    int getResult() override {
        log_.push_back("getResult");
        return result_;
    }
    void setResult(int result) override {
        log_.push_back("setResult " + std::to_string(result));
        result_ = result;
    }
    bool isAbortPending() override { return note("isAbortPending"), false; }
    void abortWithMessage(const CStrPP&) override { note("abortWithMessage"); }
    void processAbort(int) override { note("processAbort"); }
    int acknowledge(const CStrPP&, int) override { return note("acknowledge"), 0; }
    bool callMethod(const CStrPP& method) override { return note("callMethod " + method.bytes()), true; }
    void delay(int, const CStrPP&, int) override { note("delay"); }
    bool putFloatValue(const CStrPP& v, float) override { return note("putFloatValue " + v.bytes()), true; }
    int editVariable(const CStrPP&, int, const CStrPP& v) override { return note("editVariable " + v.bytes()), 0; }
    bool putIntValue(const CStrPP& v, int) override { return note("putIntValue " + v.bytes()), true; }
    int getIntValue(const CStrPP& v) override { return note("getIntValue " + v.bytes()), 0; }
    bool assignIntValue(const CStrPP& v, int) override { return note("assignIntValue " + v.bytes()), true; }
    void abort() override { note("abort"); }
    void saveValues() override { note("saveValues"); }
    int selectFromList(const CStrPP&, int, const CStrPP&) override { return note("selectFromList"), 0; }
    void sendReadCommand(const CStrPP& c) override { note("sendReadCommand " + c.bytes()); }
    void sendWriteCommand(const CStrPP& c) override { note("sendWriteCommand " + c.bytes()); }

private:
    void note(const std::string& call) { log_.push_back(call); }

    std::vector<std::string>& log_;
    int result_;
};

}  // namespace

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;

MethodRuntime* FakeHost::createMethodRuntime(int) {
    if (nullRuntime) return nullptr;
    return new FakeMethodRuntime(runtimeCalls, runtimeResult);
}

Registry* FakeHost::getRegistry() { return nullRegistry ? nullptr : this; }
ErrorSink* FakeHost::getErrorSink() { return nullErrorSink ? nullptr : this; }

void FakeHost::addObject(CDDObject& object) {
    Registration r(Registration::Event::AddObject);
    r.object.reset(object.clone());
    registrations.push_back(std::move(r));
}

void FakeHost::putRequestVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& request) {
    pendingTransaction_ = std::make_unique<Registration>(Registration(Registration::Event::Transaction));
    pendingTransaction_->command = transaction.getCommand().getID();
    pendingTransaction_->number = transaction.getNumber();
    pendingTransaction_->request = identifiers(request);
}

void FakeHost::putReplyVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& reply) {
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
    ++blockRequests;
    if (nullBlock) return nullptr;
    auto* answer = new CDDBlock(block, blockKindStandard);
    answer->putType(blockTypePhysical);
    answer->putNumber(1);
    return answer;
}

CDDCommonVariant* FakeHost::getValue(int context, const CDDDefinition& variable) {
    valueReads.push_back(variable.getID());
    valueReadContexts.push_back(context);
    if (beforeValueRead) beforeValueRead(variable.getID());
    if (nullValue) return nullptr;
    return new CDDCommonVariant(value(variable.getID()));
}

CDDCommonVariant FakeHost::value(std::int32_t id) const {
    auto it = values_.find(id);
    return it == values_.end() ? CDDCommonVariant(0) : it->second;
}

void FakeHost::report(const CStrPP& message) { errors.push_back(message.bytes()); }

void FakeHost::clearLog() {
    registrations.clear();
    valueReads.clear();
    valueReadContexts.clear();
    errors.clear();
    blockRequests = 0;
    runtimeCalls.clear();
}
