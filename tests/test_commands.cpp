// Commands: the routine's four shapes, the physical block asked of the host
// and released on every path, chosen rows of the block and of slot 1, slot
// commands leaving the host alone, and the start-up registration of each
// transaction's variables agreeing with the calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/host_interfaces.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/kit/catalogue.h"
#include "tests/calculator_access.h"
#include "tests/ddhost_runner.h"

namespace {

using Ids = std::vector<std::int32_t>;

// A block that notes its deletion.
class NotedBlock : public CDDBlock {
public:
    // Builds a standard-kind block over the requested definition, typed physical and numbered 1.
    // Each deletion is counted into the host's counter.
    NotedBlock(const CDDDefinition& definition, int& deleted) : CDDBlock(definition, blockKindStandard), deleted_(deleted) {
        putType(blockTypePhysical);
        putNumber(1);
    }
    // The counter lets tests check that every block handed out by getBlock is deleted exactly
    // once.
    ~NotedBlock() override { ++deleted_; }

private:
    int& deleted_;
};

// A fake host that counts registry fetches, records what each block request
// was given, hands out blocks that note their deletion, and can throw from a
// chosen registry call.
class WatchingHost : public FakeHost {
public:
    Registry* getRegistry() override {
        ++registryFetches;
        return FakeHost::getRegistry();
    }
    // Records the context and definition id of each request. With nullBlock set it returns null to
    // drive the missing-result path. Otherwise it returns a new NotedBlock that the caller must
    // delete.
    CDDBlock* getBlock(int context, const CDDDefinition& block) override {
        ++blockRequests;
        blockContexts.push_back(context);
        blockDefinitions.push_back(block.getID());
        if (nullBlock) return nullptr;
        return new NotedBlock(block, blocksDeleted);
    }
    // Throws only when the transaction's command id equals throwAtReplyOf. That stops a
    // registration run at a chosen command.
    void putReplyVariables(const CDDTransactionRef& transaction, const CDDDefinitionSet& reply) override {
        if (throwAtReplyOf == transaction.getCommand().getID()) throw std::runtime_error("registry failed");
        FakeHost::putReplyVariables(transaction, reply);
    }
    // These counters only grow. Tests reset them by hand when they need per-calculation counts.
    int registryFetches = 0;
    Ids blockContexts, blockDefinitions;
    int blocksDeleted = 0;
    std::int32_t throwAtReplyOf = 0;
};

struct Commands : testing::Test {
    WatchingHost host;
    AttributeCalculation calc;
    void SetUp() override {
        calc.initialize(&host);
        calc.registerDefinitions();
        host.clearLog();
        // clearLog is not shown to reset registryFetches, so it is zeroed here separately and
        // counts cover only the test's own calculations.
        host.registryFetches = 0;
    }
    // Copies the registered definition for id into a new command and calculates it in the given
    // context. The calculator must return the same command pointer, and the caller owns the
    // result.
    std::unique_ptr<CDDCommand> calculate(std::int32_t id, int context = 0) {
        auto command = std::make_unique<CDDCommand>(registeredDefinitions(calc)[id]);
        EXPECT_EQ(calc.calcAttributes1(context, command.get()), command.get());
        return command;
    }
};

// Returns the definition ids of the items in list order, keeping duplicates. For example, command
// 14's reply holds 10 four times at the start.
Ids variablesOf(const CDDDataItemList* list) {
    Ids ids;
    for (const CDDDataItem& item : list->items()) ids.push_back(item.reference().getDefinition()->getID());
    return ids;
}
// Takes the first transaction. Callers must already know that the set exists and is not empty.
const CDDTransaction& transactionOf(const CDDCommand& command) {
    return command.getTransactionSet()->at(0);
}

// One command as the host sees it: addressing, index, operation and the two
// lists of transaction 0.
struct Expected {
    std::int32_t command;
    // True means the command is addressed to block definition 116 with no slot. False means slot 1
    // with no block.
    bool blockAddressed;
    long index;
    enumDDCommandOperationType operation;
    Ids request, reply;
};

void expectCommand(const CDDCommand& command, const Expected& e) {
    // ASSERT failures return only from this helper, so the trace names the failing command and
    // later rows are still checked.
    SCOPED_TRACE(e.command);
    if (e.blockAddressed) {
        ASSERT_NE(command.block(), nullptr);
        EXPECT_EQ(command.block()->getcDefinition()->getID(), 116);
        EXPECT_EQ(command.slot(), nullptr);
    } else {
        ASSERT_NE(command.slot(), nullptr);
        EXPECT_EQ(command.slot()->getNumber(), 1);
        EXPECT_EQ(command.block(), nullptr);
    }
    ASSERT_NE(command.index(), nullptr);
    EXPECT_EQ(command.index()->getNumber(), e.index);
    EXPECT_EQ(command.operation(), e.operation);
    ASSERT_NE(command.getTransactionSet(), nullptr);
    ASSERT_EQ(command.getTransactionSet()->size(), 1u);
    const CDDTransaction& transaction = transactionOf(command);
    EXPECT_EQ(transaction.getNumber(), 0);
    EXPECT_EQ(variablesOf(transaction.getRequest()), e.request);
    EXPECT_EQ(variablesOf(transaction.getReply()), e.reply);
    // Every item in both lists must be a plain variable item with mask 0.
    for (const CDDDataItemList* list : {transaction.getRequest(), transaction.getReply()})
        for (const CDDDataItem& item : list->items()) {
            EXPECT_EQ(item.kind(), dataItemVariable);
            EXPECT_EQ(item.mask(), 0);
        }
    // attributesAvailable is optional, so comparing with true requires it to be both set and true.
    EXPECT_EQ(command.attributesAvailable(), true);
}

// Chosen rows of the physical block, read against the device's command list.
const Expected blockCommands[] = {
    {2, true, 10, operationRead, {}, {1}},
    {8, true, 8, operationRead, {}, {7}},  // the identity read of the software revision carries item 7
    {14, true, 0, operationRead, {}, {10, 10, 10, 10, 12, 11, 11, 13, 10, 11, 11, 10}},
    {113, true, 8, operationRead, {}, {105, 106, 107, 108, 109, 110, 112}},
    {158, true, 0, operationRead, {}, {117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128}},
    {161, true, 2, operationWrite, {130}, {}},
    {168, true, 6, operationRead, {}, {134, 135, 136}},
    {169, true, 7, operationRead, {}, {137, 138, 139, 140}},
    {172, true, 10, operationRead, {}, {143}},
    {176, true, 14, operationRead, {}, {148}},
    {177, true, 15, operationRead, {}, {147}},
    {183, true, 19, operationWrite, {152}, {}},
    {195, true, 53, operationRead, {}, {193}},
    {199, true, 54, operationRead, {}, {197}},
    {200, true, 53, operationRead, {}, {196}},
};

// Chosen rows of slot 1: shared indexes, the index out of the run, reads
// without a write and the diagnostic re-reads.
const Expected slotCommands[] = {
    {299, false, 108, operationRead, {}, {201}},
    {301, false, 110, operationRead, {}, {203}},
    {302, false, 110, operationWrite, {203}, {}},
    {637, false, 110, operationRead, {}, {636}},
    {322, false, 186, operationRead, {}, {214}},
    {323, false, 186, operationWrite, {214}, {}},
    {324, false, 122, operationRead, {}, {215}},
    {334, false, 129, operationRead, {}, {222}},
    {335, false, 129, operationWrite, {222}, {}},
    {336, false, 129, operationRead, {}, {223}},
    {337, false, 129, operationWrite, {223}, {}},
    {341, false, 130, operationWrite, {225}, {}},
    {349, false, 133, operationWrite, {229}, {}},
    {407, false, 162, operationWrite, {258}, {}},
    {419, false, 168, operationWrite, {266}, {}},
    {420, false, 170, operationRead, {}, {267}},
    {598, false, 170, operationRead, {}, {537}},
    {435, false, 178, operationRead, {}, {275}},
    {641, false, 178, operationRead, {}, {643}},
    {445, false, 184, operationRead, {}, {282}},
    {446, false, 185, operationRead, {}, {283}},
    {601, false, 188, operationRead, {}, {555}},
    {620, false, 199, operationRead, {}, {554}},
    {634, false, 206, operationWrite, {553}, {}},
};

}  // namespace

TEST_F(Commands, BlockAddressedRowsGiveTheirBlockIndexOperationAndDataItems) {
    for (const Expected& e : blockCommands) expectCommand(*calculate(e.command), e);
}

// The counters are cleared on every pass because the fixture resets them only once. Context 0, 7
// and even -3 must reach getBlock unchanged. One registry fetch, one request for definition 116
// and one deletion before calculate returns are expected, with no value reads or errors.
TEST_F(Commands, ABlockCommandFetchesTheRegistryOnceAndTheBlockOnceWithTheRequestsContext) {
    for (int context : {0, 7, -3}) {
        host.registryFetches = 0;
        host.blockContexts.clear();
        host.blockDefinitions.clear();
        host.blocksDeleted = 0;
        auto command = calculate(161, context);
        EXPECT_EQ(host.registryFetches, 1);
        EXPECT_EQ(host.blockContexts, Ids{context});
        EXPECT_EQ(host.blockDefinitions, Ids{116});
        EXPECT_EQ(host.blocksDeleted, 1) << "the block is released before the calculator returns";
        EXPECT_TRUE(host.valueReads.empty());
        EXPECT_TRUE(host.errors.empty());
    }
}

// Recalculating the same command asks for a fresh block (two requests, two deletions) and still
// leaves the attributes of row 14.
TEST_F(Commands, CalculatingTwiceAsksForTheBlockAgainAndGivesTheSameAttributes) {
    auto command = calculate(14);
    calc.calcAttributes1(0, command.get());
    EXPECT_EQ(host.blockContexts.size(), 2u);
    EXPECT_EQ(host.blocksDeleted, 2);
    expectCommand(*command, blockCommands[2]);
}

// ADD_FAILURE keeps the test running so the checks after the try still run. A missing block names
// Registry::getBlock and leaves the command with no availability flag and no transaction set.
TEST_F(Commands, ANullBlockIsNamedAndLeavesTheAttributesUnmarked) {
    host.nullBlock = true;
    CDDCommand command(registeredDefinitions(calc)[160]);
    try {
        calc.calcAttributes1(0, &command);
        ADD_FAILURE() << "a null block was used";
    } catch (const HostResultMissing& e) {
        EXPECT_STREQ(e.call(), "Registry::getBlock");
    }
    EXPECT_FALSE(command.attributesAvailable().has_value());
    EXPECT_EQ(command.getTransactionSet(), nullptr);
}

// The registry is fetched before any block request, so with a null registry the block log stays
// empty.
TEST_F(Commands, ANullRegistryIsNamedBeforeAnyBlockIsAskedFor) {
    host.nullRegistry = true;
    CDDCommand command(registeredDefinitions(calc)[2]);
    EXPECT_THROW(calc.calcAttributes1(0, &command), HostResultMissing);
    EXPECT_TRUE(host.blockContexts.empty());
    EXPECT_FALSE(command.attributesAvailable().has_value());
}

// The registration record's transactions, by command, in the order handed over.
struct Registered {
    std::int32_t command;
    int number;
    Ids request, reply;
};
// Keeps only the Transaction events, in the order the host received them.
std::vector<Registered> transactionsOf(const FakeHost& host) {
    std::vector<Registered> found;
    for (const FakeHost::Registration& r : host.registrations)
        if (r.event == FakeHost::Registration::Event::Transaction)
            found.push_back({r.command, r.number, r.request, r.reply});
    return found;
}

TEST(TransactionRegistration, EachCommandRegistersWhatItsCalculationCarriesInAscendingOrder) {
    WatchingHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    std::vector<Registered> registered = transactionsOf(host);
    ASSERT_FALSE(registered.empty());
    // Strictly increasing ids mean registration is ascending and no command registers twice.
    for (std::size_t i = 1; i < registered.size(); ++i) EXPECT_LT(registered[i - 1].command, registered[i].command);
    for (const Registered& r : registered) {
        SCOPED_TRACE(r.command);
        EXPECT_EQ(r.number, 0);
        // Comparing the two emptiness flags with != is an exclusive or: a transaction has a
        // request or a reply, never both or neither.
        EXPECT_TRUE(r.request.empty() != r.reply.empty()) << "exactly one of the two sets is filled";
        CDDCommand command(registeredDefinitions(calc)[r.command]);
        // Recalculating each registered command must reproduce exactly the lists given to the host
        // at start-up.
        calc.calcAttributes1(0, &command);
        ASSERT_NE(command.getTransactionSet(), nullptr);
        const CDDTransaction& transaction = transactionOf(command);
        EXPECT_EQ(variablesOf(transaction.getRequest()), r.request);
        EXPECT_EQ(variablesOf(transaction.getReply()), r.reply);
    }
    // The transaction registrations come after every item and before the
    // relation dependencies.
    bool seenTransaction = false;
    // Once the first Transaction event appears, no AddObject may follow.
    for (const FakeHost::Registration& r : host.registrations) {
        if (r.event == FakeHost::Registration::Event::Transaction) seenTransaction = true;
        if (seenTransaction) {
            EXPECT_NE(r.event, FakeHost::Registration::Event::AddObject);
        }
    }
}

TEST(TransactionRegistration, FetchesTheRegistryForEachOfTheTwoCalls) {
    WatchingHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    std::size_t added = 0, transactions = transactionsOf(host).size(), dependents = 0;
    for (const FakeHost::Registration& r : host.registrations) {
        if (r.event == FakeHost::Registration::Event::AddObject) ++added;
        if (r.event == FakeHost::Registration::Event::RelationDependents) ++dependents;
    }
    // The relation dependents are all registered on one registry fetched once.
    EXPECT_EQ(host.registryFetches, static_cast<int>(added + 2 * transactions + (dependents > 0 ? 1 : 0)));
}

TEST(TransactionRegistration, ChosenCommandsRegisterTheirRowsVariables) {
    WatchingHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    const Registered expected[] = {
        {2, 0, {}, {1}},
        {14, 0, {}, {10, 10, 10, 10, 12, 11, 11, 13, 10, 11, 11, 10}},
        {113, 0, {}, {105, 106, 107, 108, 109, 110, 112}},
        {160, 0, {}, {130}},
        {161, 0, {130}, {}},
        {183, 0, {152}, {}},
    };
    std::vector<Registered> registered = transactionsOf(host);
    for (const Registered& e : expected) {
        SCOPED_TRACE(e.command);
        auto found = std::find_if(registered.begin(), registered.end(),
                                  [&](const Registered& r) { return r.command == e.command; });
        ASSERT_NE(found, registered.end());
        EXPECT_EQ(found->request, e.request);
        EXPECT_EQ(found->reply, e.reply);
        // A command may appear only once among the registrations.
        EXPECT_EQ(std::count_if(registered.begin(), registered.end(),
                                [&](const Registered& r) { return r.command == e.command; }),
                  1);
    }
}

TEST(TransactionRegistration, AFailingRegistryEndsTheRunAndKeepsWhatWasRegistered) {
    WatchingHost host;
    // The throw happens in the reply call for command 161. registerDefinitions lets the
    // runtime_error escape, so the record ends at 160 and no relation dependents follow.
    host.throwAtReplyOf = 161;
    AttributeCalculation calc;
    calc.initialize(&host);
    EXPECT_THROW(calc.registerDefinitions(), std::runtime_error);
    std::vector<Registered> registered = transactionsOf(host);
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(registered.back().command, 160);
    for (const FakeHost::Registration& r : host.registrations)
        EXPECT_NE(r.event, FakeHost::Registration::Event::RelationDependents);
}

TEST_F(Commands, SlotRowsGiveSlotOneTheirIndexOperationAndDataItem) {
    for (const Expected& e : slotCommands) expectCommand(*calculate(e.command), e);
}

// Walks every command id below itemTableSize in context 5 and skips those that are
// block-addressed. Slot commands must fetch no registry, request no block, read no value and
// report no error, and exactly 187 of them exist.
TEST_F(Commands, SlotCommandsMakeNoHostCall) {
    int slotCommandsSeen = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindCommand)) continue;
        host.clearLog();
        host.registryFetches = 0;
        auto command = calculate(id, 5);
        if (command->slot() == nullptr) continue;
        ++slotCommandsSeen;
        EXPECT_EQ(host.registryFetches, 0) << id;
        EXPECT_EQ(host.blockRequests, 0) << id;
        EXPECT_TRUE(host.valueReads.empty()) << id;
        EXPECT_TRUE(host.errors.empty()) << id;
    }
    EXPECT_EQ(slotCommandsSeen, 187);
}

// What a host sees: `ddhost registration` hands over, for every command, the
// same request and reply as the command's transaction in `ddhost dump`.
TEST(TransactionRegistration, TheReferenceHostShowsTheSameSetsInRegistrationAndDump) {
    // Runs the reference host. A non-zero exit fails the test and shows its error output.
    HostRun registration = ddhost({"registration"});
    ASSERT_EQ(registration.exitCode, 0) << registration.err;
    std::map<std::string, std::string> registered;  // command id -> its transaction
    std::istringstream lines(registration.out);
    // For a line beginning with the head and continuing as 161, REST, the id is "161" and the
    // stored text is "{REST". The command field is dropped so the text can match the dump's
    // transaction.
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "{\"event\": \"transaction\", \"command\": ";
        if (line.rfind(head, 0) != 0) continue;
        std::size_t comma = line.find(',', head.size());
        std::string id = line.substr(head.size(), comma - head.size());
        EXPECT_FALSE(registered.count(id)) << "command " << id << " registered twice";
        registered[id] = "{" + line.substr(comma + 2);
    }
    // The reference host registers 228 command transactions.
    ASSERT_EQ(registered.size(), 228u);

    std::vector<std::string> dumpArgs = {"dump"};
    // The map iterates ids as strings, so the dump is asked for them in text order, for example
    // "113" before "14".
    for (const auto& [id, transaction] : registered) dumpArgs.push_back(id);
    HostRun dump = ddhost(dumpArgs);
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    std::istringstream dumped(dump.out);
    std::size_t compared = 0;
    for (std::string line; std::getline(dumped, line);) {
        // Skips the 7 characters of {"id": and takes the text up to the first comma.
        std::string id = line.substr(7, line.find(',') - 7);  // {"id": N, ...
        const std::string key = "\"transactions\": ";
        std::size_t at = line.find(key);
        ASSERT_NE(at, std::string::npos) << line;
        // Takes everything after the key except the line's final character.
        std::string transactions = line.substr(at + key.size(), line.size() - at - key.size() - 1);
        // at throws if the dump shows an id that was never registered.
        EXPECT_EQ("[" + registered.at(id) + "]", transactions) << "command " << id;
        ++compared;
    }
    // One dump line per requested id, so all 228 are compared.
    EXPECT_EQ(compared, 228u);
}
