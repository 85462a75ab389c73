// The item kit every calculation shares: the holder, value reads, condition
// data, choices and the two resets; and that conditions and dispatch
// allocate nothing beyond what the host hands back.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <stdexcept>
#include <vector>

#include "frame/calculator.h"
#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "host/fake_host.h"
#include "items/kit/conditions.h"
#include "items/kit/device_conditions.h"
#include "items/kit/fixed_list.h"
#include "items/kit/prepared_rows.h"
#include "items/kit/variable_resets.h"

// Counts every allocation of this test program while `counting` is set.
namespace {
// Set only inside allocationsOf, so allocations made by the test framework or by setup code
// outside the measured work are never counted.
std::atomic<bool> counting{false};
// Reset to zero at the start of each measurement; atomic like the flag, so a read from the
// replaced operators never tears.
std::atomic<long> allocations{0};
}  // namespace

// Replacing the global allocation functions is what makes them countable.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // The count comes before malloc, so a request that then fails and throws bad_alloc is still
    // counted once.
    if (counting) ++allocations;
    // A zero-byte request becomes one byte because malloc(0) may return null, which would wrongly
    // throw here; operator new must give a distinct non-null pointer even for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Array requests go through the counted single-object form, so each array allocation adds exactly
// one.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow form counts on its own because it does not forward to the throwing form; on failure
// it returns null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every replaced new takes its memory from malloc, so each delete form, sized or not, returns it
// with free and ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Allocations made while `work` runs.
template <class F>
long allocationsOf(F&& work) {
    // The counter is zeroed before counting is switched on, so the result covers only what `work`
    // allocates.
    allocations = 0;
    counting = true;
    work();
    // Switched off before returning, so the caller's assertions and their messages add nothing to
    // the count.
    counting = false;
    return allocations;
}

// Notes its identifier in `log` when deleted.
class Noted {
public:
    // The log is held by reference, so the vector must outlive every Noted that writes to it.
    Noted(std::vector<int>& log, int id) : log_(log), id_(id) {}
    // Each deletion appends the id, so the log lists deletions in the order they happened; the
    // tests compare that order, e.g. 3, 2, 1 for three held objects.
    virtual ~Noted() { log_.push_back(id_); }

private:
    std::vector<int>& log_;
    int id_;
};

// A calculator registered with a fake host, and a context for one request.
struct Registered : RegisteredCalculator {
    // A new context per call, numbered 7 unless a test passes another number; the host records
    // that number with each read.
    ItemContext context(int ctx = 7) { return ItemContext(ctx, host, registeredDefinitions(calc), calc); }
    // Each evaluation gets a context of its own that ends when this returns, so no value read by
    // one call is seen by the next.
    bool evaluateNow(Condition condition) {
        ItemContext ctx = context();
        return evaluate(ctx, condition);
    }
    int chooseNow(std::int32_t variable, std::span<const std::int32_t> cases) {
        ItemContext ctx = context();
        return choose(ctx, variable, cases);
    }
};

// A host that answers every read with a new int 1 and records nothing, so
// that every allocation during a read is the value it returns.
class BareHost final : public HostContext, public Registry, public ErrorSink {
public:
    // Only the registry, the error sink and getValue answer with something; every other call does
    // nothing or returns null.
    MethodRuntime* createMethodRuntime(int) override { return nullptr; }
    // The host serves as its own registry and error sink, so one object answers every lookup a
    // context makes.
    Registry* getRegistry() override { return this; }
    ErrorSink* getErrorSink() override { return this; }
    void addObject(CDDObject&) override {}
    void putRequestVariables(const CDDTransactionRef&, const CDDDefinitionSet&) override {}
    void putReplyVariables(const CDDTransactionRef&, const CDDDefinitionSet&) override {}
    void putRelationDependents(const CDDDefinition&, const CDDDefinitionSet&) override {}
    CDDBlock* getBlock(int, const CDDDefinition&) override { return nullptr; }
    // Each read allocates one fresh variant holding 1 and counts it, so during a measurement the
    // host's own allocations equal `reads`.
    CDDCommonVariant* getValue(int, const CDDDefinition&) override {
        ++reads;
        return new CDDCommonVariant(1);
    }
    void report(const CStrPP&) override {}
    long reads = 0;
};

}  // namespace

// Each count gets a fresh holder; the counts run from a few to many, so holding past the inline
// room is exercised as the test name requires.
TEST(ObjectHolder, DeletesNewestFirstExactlyOnceAlsoPastItsInlineRoom) {
    for (int count : {3, 48, 49, 120}) {
        std::vector<int> deleted, expected;
        {
            ObjectHolder holder;
            for (int id = 1; id <= count; ++id) holder.hold(new Noted(deleted, id));
            EXPECT_EQ(holder.size(), static_cast<std::size_t>(count));
            holder.releaseAll();
            for (int id = count; id >= 1; --id) expected.push_back(id);
            EXPECT_EQ(deleted, expected);
            // A second releaseAll must delete nothing; the check after the scope ends shows the
            // destructor adds nothing either, so each object is deleted exactly once.
            holder.releaseAll();
        }
        EXPECT_EQ(deleted, expected) << count << " held";
    }
}

TEST(ObjectHolder, ReleasesWhenAnExceptionLeavesTheCalculation) {
    std::vector<int> deleted;
    // The throw leaves with three objects held; unwinding runs the holder's destructor, which must
    // delete them newest first.
    auto calculation = [&] {
        ObjectHolder holder;
        for (int id : {1, 2, 3}) holder.hold(new Noted(deleted, id));
        throw std::runtime_error("host failed");
    };
    EXPECT_THROW(calculation(), std::runtime_error);
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
}

TEST(ObjectHolder, HoldReturnsItsArgumentKeepsItUntilTheEndAndIgnoresNull) {
    std::vector<int> deleted;
    {
        ObjectHolder empty;
        empty.releaseAll();
        EXPECT_EQ(empty.size(), 0u);
        // Holding null returns null and leaves the size at 0, so a result can be held before it is
        // checked.
        EXPECT_EQ(empty.hold(static_cast<Noted*>(nullptr)), nullptr);
        EXPECT_EQ(empty.size(), 0u);
    }
    {
        ObjectHolder holder;
        Noted* n = new Noted(deleted, 9);
        EXPECT_EQ(holder.hold(n), n);
        EXPECT_TRUE(deleted.empty());  // alive while held
    }
    EXPECT_EQ(deleted, (std::vector<int>{9}));  // and deleted once the holder ends
}

TEST_F(Registered, ValueReadsPassTheContextAndStayAliveUntilTheCalculationEnds) {
    // Item 275 holds 47 and item 203 holds 2; the two reads below must give back these values in
    // this order.
    host.setValue(275, CDDCommonVariant(47));
    host.setValue(203, CDDCommonVariant(2));
    ItemContext ctx = context(42);
    // read returns a reference, and the test relies on it staying valid after a later read; the
    // context keeps each value until it ends.
    const CDDCommonVariant& first = ctx.read(275);
    const CDDCommonVariant& second = ctx.read(203);
    // The first value is still the host's object after the second read.
    EXPECT_EQ(first, CDDCommonVariant(47));
    EXPECT_EQ(second, CDDCommonVariant(2));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{275, 203}));
    // Both reads carry 42, the number given to context(), not the default 7.
    EXPECT_EQ(host.valueReadContexts, (std::vector<int>{42, 42}));
}

namespace {
// Conditions are written in prefix form: All(n) or Any(n) heads a group of the next n operands,
// each a comparison or a nested group.
inline constexpr Cond lockedAndOption[] = {All(2), Eq(item::manu_conc_tab_option, 1),
                                           Eq(item::manu_alarm_enable_code, 2)};
inline constexpr Cond modeOneOrTwo[] = {Any(2), Eq(item::manu_mode, 1), Eq(item::manu_mode, 2)};
// manu_mode != 1 && (219 == 1 || 219 == 2) && 275 > 3
inline constexpr Cond nested[] = {All(3), Ne(item::manu_mode, 1),
                                  Any(2), Eq(item::manu_relay_select_relay, 1),
                                          Eq(item::manu_relay_select_relay, 2),
                                  Gt(item::manu_alarm_enable_code, 3)};
// wellFormed runs at compile time; a malformed table fails the build rather than a test.
static_assert(wellFormed(lockedAndOption) && wellFormed(modeOneOrTwo) && wellFormed(nested));
inline constexpr Cond trailing[] = {Eq(item::manu_mode, 1), Eq(item::manu_mode, 2)};
inline constexpr Cond missingOperand[] = {All(2), Eq(item::manu_mode, 1)};
// `trailing` has two comparisons and no group heading them, and `missingOperand` promises two
// operands but gives one; wellFormed must reject both.
static_assert(!wellFormed(trailing) && !wellFormed(missingOperand));
}  // namespace

TEST_F(Registered, AConjunctionReadsTheSecondVariableOnlyWhenTheFirstHolds) {
    // Item 252 gets no value here, and only 252 is read before the result is false, so the
    // conjunction skips its second comparison.
    host.setValue(253, CDDCommonVariant(0));
    EXPECT_FALSE(evaluateNow(lockedAndOption));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{252}));

    host.clearLog();
    host.setValue(252, CDDCommonVariant(1));
    host.setValue(275, CDDCommonVariant(2));
    EXPECT_TRUE(evaluateNow(lockedAndOption));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{252, 275}));
}

TEST_F(Registered, EachComparisonReadsAfreshAndADisjunctionStopsAtTheFirstTrue) {
    host.setValue(203, CDDCommonVariant(2));
    EXPECT_TRUE(evaluateNow(modeOneOrTwo));
    // With 203 = 2, Eq(203, 1) fails and Eq(203, 2) reads 203 again; no value is cached between
    // comparisons.
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 203}));

    host.clearLog();
    host.setValue(203, CDDCommonVariant(1));
    EXPECT_TRUE(evaluateNow(modeOneOrTwo));
    // With 203 = 1, the first arm holds and the disjunction stops after one read.
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203}));
}

// Items 203, 219 and 275 are mode, relay select and alarm enable code in `nested`; each case lists
// the reads it must make, in order.
TEST_F(Registered, NestedGroupsAreSkippedWholeOnceTheResultIsKnown) {
    struct Case {
        int mode, relay, code;
        bool result;
        std::vector<std::int32_t> reads;
    } cases[] = {
        {1, 1, 9, false, {203}},                 // the first operand decides
        {0, 3, 9, false, {203, 219, 219}},       // the group fails, 275 unread
        {0, 1, 9, true, {203, 219, 275}},        // the group's first arm holds
        {0, 2, 3, false, {203, 219, 219, 275}},  // second arm, then 3 > 3 fails
    };
    for (const Case& c : cases) {
        host.clearLog();
        host.setValue(203, CDDCommonVariant(c.mode));
        host.setValue(219, CDDCommonVariant(c.relay));
        host.setValue(275, CDDCommonVariant(c.code));
        EXPECT_EQ(evaluateNow(nested), c.result) << c.mode << " " << c.relay << " " << c.code;
        EXPECT_EQ(host.valueReads, c.reads) << c.mode << " " << c.relay << " " << c.code;
    }
}

// choose returns the index of the case equal to the value, or -1 when none is: 3 is at index 3 and
// 9 is absent; each call reads 203 once.
TEST_F(Registered, AChoiceAmongFiveCasesReadsOnce) {
    const std::int32_t cases[] = {0, 1, 2, 3, 4};
    host.setValue(203, CDDCommonVariant(3));
    EXPECT_EQ(chooseNow(203, cases), 3);
    host.setValue(203, CDDCommonVariant(9));
    EXPECT_EQ(chooseNow(203, cases), -1);
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 203}));
}

TEST_F(Registered, AChoiceAmongCasesWithAValueTakesTheFirstEqualAndReadsOnce) {
    struct Named {
        std::int32_t value;
        const char* name;
    };
    const Named cases[] = {{5, "first five"}, {7, "seven"}, {5, "second five"}};
    host.setValue(203, CDDCommonVariant(5));
    ItemContext ctx = context();
    // The cases are records with a value field; 5 appears twice and the first, index 0, wins. The
    // span is spelled out here, while the array form is taken below.
    EXPECT_EQ(choose(ctx, 203, std::span<const Named>(cases)), 0);
    // A double 7.0 equals the integer case 7, so index 1 is chosen.
    host.setValue(203, CDDCommonVariant(7.0));  // a double equal to the constant
    EXPECT_EQ(choose(ctx, 203, cases), 1);
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 203}));
}

TEST(FixedList, KeepsOrderAndRepeatsAndRefusesMoreThanItHolds) {
    // Three entries with a repeat fill a list of capacity 3; a fourth push throws and the size
    // stays 3.
    FixedList<3> list{7, 3, 7};
    EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.end()), (std::vector<std::int32_t>{7, 3, 7}));
    EXPECT_TRUE(list.full());
    EXPECT_TRUE(list.contains(3));
    EXPECT_FALSE(list.contains(4));
    EXPECT_ANY_THROW(list.push(1));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(FixedList<2>{}.empty());
}

// Prepared rows name items by the definitions they make from the catalogue:
// each must be the very definition the module registers.
TEST_F(Registered, EveryDefinitionPreparedRowsMakeIsTheOneTheModuleRegisters) {
    int items = 0;
    // Ids run from 1 below the table size, skipping entries without a name; the final count pins
    // how many named entries the catalogue has, so adding or removing one fails here.
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (catalogueEntry(id).name == nullptr) continue;
        const CDDDefinition made = catalogueDefinition(id);
        const CDDDefinition& registered = registeredDefinitions(calc)[id];
        EXPECT_EQ(made.getID(), registered.getID());
        EXPECT_EQ(made.getName(), registered.getName()) << id;
        EXPECT_EQ(made.getKind(), registered.getKind()) << id;
        ++items;
    }
    EXPECT_EQ(items, 664);
}

namespace {

struct KitRow {
    std::int32_t id;
    const char* text;
};
// Two rows of the table; prepareKitRow counts each call, so a test can tell a fresh preparation
// from a kept one.
constexpr KitRow kitRows[] = {{item::manu_mode, "mode"}, {item::manu_relay_number, "relays"}};
int kitPreparations = 0;
std::string prepareKitRow(const KitRow& row) {
    ++kitPreparations;
    return row.text;
}
// Hands `add` a table whose rows view kitRows itself, the same rows the test later passes to
// `with`.
void forEachKitRow(auto add) {
    struct Table {
        std::span<const KitRow> rows;
    };
    add(Table{kitRows});
}

}  // namespace

// A routine answers the same before the rows are prepared (the row is
// prepared for the call), after a batch that was dropped part-way (it kept
// nothing), and once the rows are kept (from the table); a row from outside
// the table, even of a kept row's item, is always prepared for its call.
TEST(PreparedRows, ARowIsPreparedForItsCallUntilABatchKeepsItsTable) {
    PreparedRows<KitRow, std::string> holder(prepareKitRow);
    // Shares kitRows[0]'s item id yet is never found after keep, so the holder tells rows apart by
    // more than the id.
    const KitRow outside{item::manu_mode, "outside"};
    const auto seen = [&](const KitRow& row) {
        std::string text;
        holder.with(row, [&](const std::string& prepared) { text = prepared; });
        return text;
    };
    struct Case {
        const char* when;
        std::vector<std::string> seen;
        int preparations;
    };
    std::vector<Case> cases;
    // Resets the counter, then records what three calls see and how many preparations they made.
    const auto look = [&](const char* when) {
        kitPreparations = 0;
        cases.push_back({when, {seen(kitRows[0]), seen(kitRows[1]), seen(outside)}, kitPreparations});
    };
    look("before any batch");
    {
        // This batch ends without keep, so the holder must keep nothing from it and the next look
        // still prepares all three rows.
        PreparedRowsBatch dropped;
        dropped.add(holder, [](auto add) { forEachKitRow(add); });
    }
    look("after a batch dropped before keep");
    PreparedRowsBatch batch;
    batch.add(holder, [](auto add) { forEachKitRow(add); });
    batch.keep();
    look("after keep");
    const std::vector<std::string> expected = {"mode", "relays", "outside"};
    for (const Case& c : cases) {
        EXPECT_EQ(c.seen, expected) << c.when;
        // Before any batch and after the dropped one, each call prepares its row, 3 in all; after
        // keep, only `outside` is prepared, 1 in all.
        EXPECT_EQ(c.preparations, c.when == cases.back().when ? 1 : 3) << c.when;
    }
    EXPECT_EQ(holder.find(outside), nullptr);
    ASSERT_NE(holder.find(kitRows[1]), nullptr);
    EXPECT_EQ(*holder.find(kitRows[1]), "relays");
}

// The device's conditions against what the values mean: 1 of
// manu_measurement_temperature is "Fixed value", 2 to 4 name a sensor; 0 of
// manu_mode is inductive, 1 concentration measurement.
TEST_F(Registered, TheDevicesConditionsHoldForWhatTheirNamesSay) {
    struct Case {
        Condition condition;
        std::int32_t variable;
        std::int32_t value;
        bool holds;
    };
    const Case cases[] = {
        {device::temperatureSensorFitted, item::manu_measurement_temperature, 2, true},
        {device::temperatureSensorFitted, item::manu_measurement_temperature, 1, false},
        {device::temperatureFixedValue, item::manu_measurement_temperature, 1, true},
        {device::temperatureFixedValue, item::manu_measurement_temperature, 4, false},
        {device::inductiveMode, item::manu_mode, 0, true},
        {device::concentrationMode, item::manu_mode, 1, true},
        {device::concentrationMode, item::manu_mode, 0, false},
        {device::notConcentrationMode, item::manu_mode, 0, true},
        {device::relayFitted, item::manu_relay_number, 0, false},
        {device::relayFitted, item::manu_relay_number, 3, true},
        {device::sVersionDisabled, item::manu_s_version_enabled, 0, true},
        {device::sVersionEnabled, item::manu_s_version_enabled, 0, false},
    };
    // Each case sets only its own variable before evaluating, so every condition tested reads a
    // single variable.
    for (const Case& c : cases) {
        host.setValue(c.variable, CDDCommonVariant(c.value));
        EXPECT_EQ(evaluateNow(c.condition), c.holds) << c.variable << " = " << c.value;
    }
}

// compareWithConstant evaluates value op constant. 5.0 > 5 is false while 5.5 > 5 is true, so
// doubles are not truncated; the text "5" equals no number, and an empty variant does not equal 0.
TEST(Conditions, TheValueReadIsTheLeftOperandAndATextEqualsNoNumber) {
    struct Case {
        CDDCommonVariant value;
        CondOp op;
        int constant;
        bool result;
    } cases[] = {
        {CDDCommonVariant(5), CondOp::Gt, 4, true},   {CDDCommonVariant(5), CondOp::Gt, 6, false},
        {CDDCommonVariant(5.0), CondOp::Gt, 5, false}, {CDDCommonVariant(5.5), CondOp::Gt, 5, true},
        {CDDCommonVariant(7L), CondOp::Eq, 7, true},  {CDDCommonVariant(true), CondOp::Eq, 1, true},
        {CDDCommonVariant("5"), CondOp::Eq, 5, false}, {CDDCommonVariant("5"), CondOp::Ne, 5, true},
        {CDDCommonVariant(), CondOp::Eq, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareWithConstant(c.value, c.op, c.constant), c.result)
            << static_cast<int>(c.op) << " " << c.constant;
}

TEST_F(Registered, ANullValueFromTheHostIsNamedAndWhatWasHeldIsStillReleased) {
    std::vector<int> deleted;
    // The fake host's getValue now returns null, which read must report as HostResultMissing.
    host.nullValue = true;
    try {
        ItemContext ctx = context();
        ctx.hold(new Noted(deleted, 1));
        ctx.read(275);
        FAIL() << "expected HostResultMissing";
    } catch (const HostResultMissing& missing) {
        EXPECT_STREQ(missing.call(), "Registry::getValue");
        EXPECT_NE(std::string(missing.what()).find("Registry::getValue"), std::string::npos);
    }
    // The Noted held before the failing read is still deleted once, by the context's end during
    // unwinding.
    EXPECT_EQ(deleted, (std::vector<int>{1}));
}

TEST_F(Registered, ANullRegistryIsNamedToo) {
    // With getRegistry returning null, the failure is named after that call, not after getValue.
    host.nullRegistry = true;
    try {
        ItemContext ctx = context();
        ctx.read(275);
        FAIL() << "expected HostResultMissing";
    } catch (const HostResultMissing& missing) {
        EXPECT_STREQ(missing.call(), "HostContext::getRegistry");
    }
}

TEST(Allocation, ConditionsAndChoicesAllocateOnlyTheValuesTheHostReturns) {
    BareHost host;
    AttributeCalculation calc;
    // initialize comes before registerDefinitions, and both before any context, since the context
    // takes the registered definitions.
    calc.initialize(&host);
    calc.registerDefinitions();
    const std::int32_t cases[] = {0, 1, 2, 3, 4, 5, 6, 7};
    long made = allocationsOf([&] {
        // The context is built inside the measured work, so its own construction must allocate
        // nothing either.
        ItemContext ctx(0, host, registeredDefinitions(calc), calc);
        evaluate(ctx, nested);
        evaluate(ctx, modeOneOrTwo);
        choose(ctx, item::manu_mode, cases);
    });
    // Reads must happen, so the equality below cannot pass as 0 equals 0.
    EXPECT_GT(host.reads, 0);
    EXPECT_EQ(made, host.reads);
}

TEST(Allocation, DispatchingARequestAllocatesNothingOfItsOwn) {
    BareHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    // The objects are built before counting starts, so only the three dispatch calls are measured.
    CDDBlock block(registeredDefinitions(calc)[item::physical_block]);
    CDDMenu menu(registeredDefinitions(calc)[item::Menu_File]);
    CDDVariable variable(registeredDefinitions(calc)[item::manu_alpha_value]);
    long made = allocationsOf([&] {
        calc.calcAttributes1(0, &block);
        calc.calcMenuValidity(0, &menu);
        calc.calcVariableValidity(0, &variable);
    });
    EXPECT_EQ(made, host.reads);
}

TEST(Resets, VariableClassesClearExactlyTheTenCalculatedFlags) {
    CDDVariable variable;
    // Every flag is set first, so the check can tell a flag cleared by the reset from one it left
    // alone.
    for (int flag = 0; flag < variableClassCount; ++flag)
        variable.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(flag), true);
    resetVariableClasses(*variable.getClass());
    for (int flag = 0; flag < variableClassCount; ++flag) {
        // Flags 2, 9 to 16 and 18 make ten: 1 + 8 + 1; they must be cleared, and every other flag
        // must stay set.
        bool cleared = flag == 2 || (flag >= 9 && flag <= 16) || flag == 18;
        EXPECT_EQ(variable.classes().getClassInfo(flag), !cleared) << "flag " << flag;
    }
}

TEST(Resets, VariableHandlingClearsWriteThenRead) {
    CDDVariable variable;
    variable.putHandling(handlingRead, true);
    variable.putHandling(handlingWrite, true);
    resetVariableHandling(variable);
    EXPECT_FALSE(variable.handling(handlingRead));
    EXPECT_FALSE(variable.handling(handlingWrite));
    // handlingPuts records every put: the two made in setup come first, then the reset must write
    // write-false at index 2 before read-false at index 3.
    const auto& puts = variable.handlingPuts();
    ASSERT_EQ(puts.size(), 4u);
    EXPECT_EQ(puts[2], std::make_pair(handlingWrite, false));
    EXPECT_EQ(puts[3], std::make_pair(handlingRead, false));
}
