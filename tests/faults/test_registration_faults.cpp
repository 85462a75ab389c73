// Registering again, when it fails part-way and when the host does it from
// inside a request. A registration that breaks off leaves the definitions of
// the one before whole, so every request answers as it did; and a
// definition the module lends the host during a request stays alive until
// the request ends, even if the host registers again meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "host/object_json.h"
#include "items/kit/catalogue.h"
#include "tests/calculator_access.h"
#include "tests/support/allocation_counter.h"

namespace {

// One item of every kind, a command read through its block among them.
constexpr std::int32_t probedItems[] = {
    item::physical_block, item::manu_mode, 14, item::download_variables, item::std_Save, 259, 458,
};

// What a host sees of item `id`: its attributes with the values read for
// them and, where its kind has one, its validity.
std::string answerOf(AttributeCalculation& calc, FakeHost& host, std::int32_t id) {
    host.clearLog();
    const CDDDefinition definition = registeredDefinitions(calc)[id];  // a copy: the host may register again
    std::unique_ptr<CDDObject> object = makeObject(definition.getKind(), definition);
    calc.calcAttributes1(3, object.get());
    std::string seen = objectJson(*object, &host.valueReads).dump();
    switch (definition.getKind()) {
        case objectKindVariable: seen += std::to_string(calc.calcVariableValidity(3, object.get())); break;
        case objectKindMenu: seen += std::to_string(calc.calcMenuValidity(3, object.get())); break;
        case objectKindMethod: seen += std::to_string(calc.calcMethodValidity(3, object.get())); break;
        default: break;
    }
    host.clearLog();
    return seen;
}

// Every probed item's answer, then a method run's calls.
std::string answers(AttributeCalculation& calc, FakeHost& host) {
    std::string seen;
    for (std::int32_t id : probedItems) seen += answerOf(calc, host, id) + "\n";
    CDDMethod method(registeredDefinitions(calc)[item::std_Save]);
    seen += " run " + std::to_string(calc.executeMethod(3, &method, 5, false)) + ":";
    for (const RuntimeCall& call : host.runtimeCalls) seen += " " + call.brief() + ";";
    host.clearLog();
    return seen;
}

struct Registered {
    FakeHost host;
    AttributeCalculation calc;
    Registered() {
        host.calculator = &calc;
        calc.initialize(&host);
        calc.registerDefinitions();
        host.setValue(item::manu_mode, CDDCommonVariant(1));
        host.setValue(item::manu_relay_number, CDDCommonVariant(4));
    }
};

TEST(SecondRegistration, FailingAtAnyAllocationLeavesTheFirstOneAnswering) {
    long allocationsOfOne = 0;
    std::string before;
    {
        Registered r;
        before = answers(r.calc, r.host);
        allocations::failAt(-1);
        r.calc.registerDefinitions();
        allocationsOfOne = allocations::madeSinceArmed();
        EXPECT_EQ(answers(r.calc, r.host), before) << "after a second registration that succeeds";
    }
    ASSERT_GT(allocationsOfOne, 1000);
    // Every allocation up to a stride apart, and the first and last ones.
    const long stride = allocationsOfOne / 400 + 1;
    for (long n = 0; n < allocationsOfOne; n += n < 20 || n > allocationsOfOne - 20 ? 1 : stride) {
        Registered r;
        bool failed = false;
        try {
            allocations::FailingAt failing(n);
            r.calc.registerDefinitions();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << "allocation " << n;
        ASSERT_EQ(answers(r.calc, r.host), before) << "allocation " << n << " of " << allocationsOfOne;
    }
}

// A host that registers the module again from inside one of its callbacks,
// once, then goes on using the definition it was lent for the call.
class ReregisteringHost : public FakeHost {
public:
    CDDBlock* getBlock(int context, const CDDDefinition& block) override {
        reenter(block);
        return FakeHost::getBlock(context, block);
    }
    CDDCommonVariant* getValue(int context, const CDDDefinition& variable) override {
        reenter(variable);
        return FakeHost::getValue(context, variable);
    }

    bool onBlock = false, onValue = false;
    int reentries = 0;

private:
    void reenter(const CDDDefinition& lent) {
        bool isBlock = lent.getKind() == objectKindBlock;
        if (!(isBlock ? onBlock : onValue) || reentries > 0) return;
        ++reentries;
        const std::int32_t id = lent.getID();
        const std::string name = lent.getName().bytes();
        calculator->registerDefinitions();
        EXPECT_EQ(lent.getID(), id) << "the lent definition is gone";
        EXPECT_EQ(lent.getName().bytes(), name) << "the lent definition is gone";
    }
};

TEST(SecondRegistration, FromInsideARequestKeepsWhatTheRequestLent) {
    struct Case {
        const char* what;
        bool onBlock, onValue;
        std::int32_t item;
    };
    const Case cases[] = {
        {"getBlock of a block-addressed command", true, false, 14},
        {"getValue of a variable's attributes", false, true, item::manu_mode},
        {"getValue of a menu", false, true, item::download_variables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected;
        {
            Registered plain;
            expected = answerOf(plain.calc, plain.host, c.item);
        }
        ReregisteringHost host;
        AttributeCalculation calc;
        host.calculator = &calc;
        calc.initialize(&host);
        calc.registerDefinitions();
        host.setValue(item::manu_mode, CDDCommonVariant(1));
        host.setValue(item::manu_relay_number, CDDCommonVariant(4));
        host.onBlock = c.onBlock;
        host.onValue = c.onValue;
        long liveBefore = allocations::live();
        EXPECT_EQ(answerOf(calc, host, c.item), expected);
        EXPECT_EQ(host.reentries, 1);
        // The definitions the first registration made are gone with the request.
        EXPECT_LE(allocations::live(), liveBefore) << "the replaced definitions are kept after the request";
    }
}

}  // namespace
