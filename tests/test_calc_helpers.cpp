// The helpers every item calculation shares: the holder, value reads,
// conditions and the two resets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "frame/attribute_calculation.h"
#include "frame/conditions.h"
#include "frame/host_result.h"
#include "host/fake_host.h"

namespace {

// Notes its identifier in `log` when deleted.
class Noted {
public:
    // Keeps a reference to the caller's log, so the log must outlive every Noted. Each deletion
    // appends this object's id, which lets tests read the order in which the objects were deleted.
    Noted(std::vector<int>& log, int id) : log_(log), id_(id) {}
    virtual ~Noted() { log_.push_back(id_); }

private:
    std::vector<int>& log_;
    int id_;
};

// A calculator registered with a fake host: what every helper needs.
struct Registered : testing::Test {
    FakeHost host;
    AttributeCalculation calc;
    ObjectHolder holder;
    void SetUp() override {
        // The host log is cleared after registration. Each test then sees only the value reads its
        // own calls cause.
        calc.initialize(&host);
        calc.registerDefinitions();
        host.clearLog();
    }
    // Every reader shares the fixture's holder, so values read by one reader stay held until the
    // fixture is destroyed. The default context 7 is only a non-zero value for tests that do not
    // check the context.
    ValueReader reader(int context = 7) { return ValueReader(calc, context, holder); }
};

}  // namespace

// Holding 1, 2 and 3 and releasing gives deletions 3, 2, 1. A second releaseAll and then the
// holder's destructor must add nothing, so the log stays {3, 2, 1}.
TEST(ObjectHolder, DeletesNewestFirstExactlyOnce) {
    std::vector<int> deleted;
    {
        ObjectHolder holder;
        for (int id : {1, 2, 3}) holder.hold(new Noted(deleted, id));
        holder.releaseAll();
        EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
        // The second release must be a no-op. When the scope closes, the destructor must not
        // delete the three objects again either.
        holder.releaseAll();
    }
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
}

// Only the holder's destructor runs when the throw leaves the lambda, so the {3, 2, 1} log shows
// that unwinding releases the held objects newest first.
TEST(ObjectHolder, ReleasesWhenAnExceptionLeavesTheCalculation) {
    std::vector<int> deleted;
    auto calculation = [&] {
        ObjectHolder holder;
        for (int id : {1, 2, 3}) holder.hold(new Noted(deleted, id));
        throw std::runtime_error("host failed");
    };
    EXPECT_THROW(calculation(), std::runtime_error);
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 1}));
}

// hold hands back the pointer it was given. Nothing is deleted while the holder lives; n is
// deleted only when the holder goes out of scope after the checks.
TEST(ObjectHolder, HoldReturnsItsArgumentAndAnEmptyHolderDeletesNothing) {
    std::vector<int> deleted;
    ObjectHolder empty;
    empty.releaseAll();
    ObjectHolder holder;
    Noted* n = new Noted(deleted, 9);
    EXPECT_EQ(holder.hold(n), n);
    EXPECT_TRUE(deleted.empty());
}

// The context given to the reader (42) reaches the host unchanged. The reference returned stays
// valid because the holder keeps the value.
TEST_F(Registered, ValueReadsPassTheContextAndAreHeldUntilTheEnd) {
    host.setValue(275, CDDCommonVariant(47));
    const CDDCommonVariant& value = reader(42).read(275);
    EXPECT_EQ(value, CDDCommonVariant(47));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{275}));
    EXPECT_EQ(host.valueReadContexts, (std::vector<int>{42}));
}

// allOf stops at the first false leaf. With 253 at 0 the first comparison (== 1) fails, so 275 is
// never read and the log is just {253}.
TEST_F(Registered, AConjunctionReadsTheSecondVariableOnlyWhenTheFirstHolds) {
    Condition aAndB = allOf({leaf(253, Compare::Equal, 1), leaf(275, Compare::Equal, 2)});

    host.setValue(253, CDDCommonVariant(0));
    EXPECT_FALSE(reader().evaluate(aAndB));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{253}));

    host.clearLog();
    host.setValue(253, CDDCommonVariant(1));
    host.setValue(275, CDDCommonVariant(2));
    EXPECT_TRUE(reader().evaluate(aAndB));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{253, 275}));
}

// No value is cached between leaves. With 203 at 2, the first leaf reads 2 (not 1) and the second
// leaf reads 203 again, giving two reads. With 203 at 1, anyOf stops after the first read.
TEST_F(Registered, EachComparisonReadsAfreshAndADisjunctionStopsAtTheFirstTrue) {
    Condition oneOrTwo = anyOf({leaf(203, Compare::Equal, 1), leaf(203, Compare::Equal, 2)});
    host.setValue(203, CDDCommonVariant(2));
    EXPECT_TRUE(reader().evaluate(oneOrTwo));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 203}));

    host.clearLog();
    host.setValue(203, CDDCommonVariant(1));
    EXPECT_TRUE(reader().evaluate(oneOrTwo));
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203}));
}

// One read per choose call, so two calls give {203, 203}. A value of 3 yields 3, and a value of 9,
// which matches no case, yields -1.
TEST_F(Registered, AChoiceAmongFiveCasesReadsOnce) {
    const int cases[] = {0, 1, 2, 3, 4};
    host.setValue(203, CDDCommonVariant(3));
    EXPECT_EQ(reader().choose(203, cases), 3);
    host.setValue(203, CDDCommonVariant(9));
    EXPECT_EQ(reader().choose(203, cases), -1);
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 203}));
}

// The host value is the left side of each comparison: 5 < 6 holds and 5 > 6 does not. An integer 5
// is <= the double 5.0, while the string "5" is not equal to the integer 5.
TEST_F(Registered, ComparisonsTakeTheValueReadAsTheLeftOperand) {
    host.setValue(240, CDDCommonVariant(5));
    EXPECT_TRUE(reader().evaluate(leaf(240, Compare::Less, 6)));
    EXPECT_FALSE(reader().evaluate(leaf(240, Compare::Greater, 6)));
    EXPECT_TRUE(reader().evaluate(leaf(240, Compare::LessEqual, CDDCommonVariant(5.0))));
    host.setValue(240, CDDCommonVariant("5"));
    EXPECT_FALSE(reader().evaluate(leaf(240, Compare::Equal, 5)));
    EXPECT_TRUE(reader().evaluate(leaf(240, Compare::NotEqual, 5)));
}

// With nullValue set, readValue throws HostResultMissing naming Registry::getValue in both call()
// and what(). During unwinding, the local holder still deletes Noted 1.
TEST_F(Registered, ANullValueFromTheHostIsNamedAndWhatWasHeldIsStillReleased) {
    std::vector<int> deleted;
    host.nullValue = true;
    try {
        ObjectHolder local;
        local.hold(new Noted(deleted, 1));
        calc.readValue(local, 0, 275);
        FAIL() << "expected HostResultMissing";
    } catch (const HostResultMissing& missing) {
        EXPECT_STREQ(missing.call(), "Registry::getValue");
        EXPECT_NE(std::string(missing.what()).find("Registry::getValue"), std::string::npos);
    }
    EXPECT_EQ(deleted, (std::vector<int>{1}));
}

// When the registry itself is null, the exception names the call that returned it,
// HostContext::getRegistry, not the value read.
TEST_F(Registered, ANullRegistryIsNamedToo) {
    host.nullRegistry = true;
    try {
        reader().read(275);
        FAIL() << "expected HostResultMissing";
    } catch (const HostResultMissing& missing) {
        EXPECT_STREQ(missing.call(), "HostContext::getRegistry");
    }
}

// Every class flag is first set true. After the reset exactly flags 2, 9 to 16 and 18 are false,
// which is 1 + 8 + 1 = 10, and every other flag stays true.
TEST(Resets, VariableClassesClearExactlyTheTenCalculatedFlags) {
    AttributeCalculation calc;
    CDDVariable variable;
    for (int flag = 0; flag < variableClassCount; ++flag)
        variable.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(flag), true);
    calc.resetVariableClasses(variable.getClass());
    for (int flag = 0; flag < variableClassCount; ++flag) {
        bool cleared = flag == 2 || (flag >= 9 && flag <= 16) || flag == 18;
        EXPECT_EQ(variable.classes().getClassInfo(flag), !cleared) << "flag " << flag;
    }
}

// handlingPuts records every putHandling in order. The test's own two puts are entries 0 and 1, so
// the reset's puts are entry 2 (write false) followed by entry 3 (read false).
TEST(Resets, VariableHandlingClearsWriteThenRead) {
    AttributeCalculation calc;
    CDDVariable variable;
    variable.putHandling(handlingRead, true);
    variable.putHandling(handlingWrite, true);
    calc.resetVariableHandling(&variable);
    EXPECT_FALSE(variable.handling(handlingRead));
    EXPECT_FALSE(variable.handling(handlingWrite));
    const auto& puts = variable.handlingPuts();
    ASSERT_EQ(puts.size(), 4u);
    EXPECT_EQ(puts[2], std::make_pair(handlingWrite, false));
    EXPECT_EQ(puts[3], std::make_pair(handlingRead, false));
}
