// Requests of every kind when an allocation fails part-way: attributes of
// one item of every kind (a variable of every type), validity of variables,
// menus and methods, and method runs. Every allocation of the request is
// made to fail in turn; the failure leaves as std::bad_alloc, nothing the
// request made or the host handed over is left behind, and the same request
// asked again answers as if nothing had failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "host/object_json.h"
#include "items/kit/catalogue.h"
#include "tests/calculator_access.h"
#include "tests/support/allocation_counter.h"

namespace {

enum class Operation { attributes, validity, run };

struct Request {
    std::int32_t item;
    Operation operation;
    std::string what;
};

// The first item of every kind, and of every variable type; the validity of
// every kind that has one; the run of every method.
std::vector<Request> requests() {
    std::vector<Request> out;
    std::vector<enumDDObjectKind> kindsSeen;
    std::vector<enumDDVariableType> typesSeen;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        const CatalogueEntry& entry = catalogueEntry(id);
        if (entry.name == nullptr) continue;
        bool newKind = std::find(kindsSeen.begin(), kindsSeen.end(), entry.kind) == kindsSeen.end();
        bool newType = entry.kind == objectKindVariable &&
                       std::find(typesSeen.begin(), typesSeen.end(), entry.type) == typesSeen.end();
        if (newKind) kindsSeen.push_back(entry.kind);
        if (newType) typesSeen.push_back(entry.type);
        std::string name = std::string(entry.name) + " (" + std::to_string(id) + ")";
        if (newKind || newType) out.push_back({id, Operation::attributes, "attributes of " + name});
        if (newKind && (entry.kind == objectKindVariable || entry.kind == objectKindMenu ||
                        entry.kind == objectKindMethod))
            out.push_back({id, Operation::validity, "validity of " + name});
        if (entry.kind == objectKindMethod) out.push_back({id, Operation::run, "run of " + name});
    }
    return out;
}

// A registered calculator on a host in a state where most conditions read
// something and methods find relays and choices to work on.
struct Registered {
    FakeHost host;
    AttributeCalculation calc;
    Registered() {
        host.calculator = &calc;
        calc.initialize(&host);
        calc.registerDefinitions();
        resetState();
    }

    // The same state before every request, whatever a method run changed.
    void resetState() {
        host.clearLog();
        for (std::int32_t id = 1; id < itemTableSize; ++id) {
            if (!isItemOfKind(id, objectKindVariable)) continue;
            host.setValue(id, CDDCommonVariant(0));
            host.setDeviceValue(id, CDDCommonVariant(0));
        }
        host.setValue(item::manu_mode, CDDCommonVariant(1));
        host.setValue(item::manu_relay_number, CDDCommonVariant(4));
        host.setValue(item::manu_alarm_enable_code, CDDCommonVariant(47));
        host.choices.assign({1, 0, 2});
        host.abortQuestions = 0;
    }

    // A fresh object for the request's item, from its registered definition.
    std::unique_ptr<CDDObject> object(const Request& request) {
        const CDDDefinition definition = registeredDefinitions(calc)[request.item];
        return makeObject(definition.getKind(), definition);
    }

    // Makes the request on `object`; its result as a number.
    int make(const Request& request, CDDObject& object) {
        switch (request.operation) {
            case Operation::attributes: calc.calcAttributes1(2, &object); return 0;
            case Operation::validity:
                switch (object.getObjectKind()) {
                    case objectKindMenu: return calc.calcMenuValidity(2, &object);
                    case objectKindMethod: return calc.calcMethodValidity(2, &object);
                    default: return calc.calcVariableValidity(2, &object);
                }
            case Operation::run: return calc.executeMethod(2, &object, 7, false);
        }
        return 0;
    }

    // What the host saw of it: the object, the values read, the calls on
    // the runtimes, the result.
    std::string shown(const CDDObject& object, int result) {
        std::string seen = objectJson(object, &host.valueReads).dump() + " " + std::to_string(result);
        for (const RuntimeCall& call : host.runtimeCalls) seen += " " + call.brief() + ";";
        host.clearLog();
        return seen;
    }

    std::string ask(const Request& request) {
        resetState();
        std::unique_ptr<CDDObject> o = object(request);
        int result = make(request, *o);
        return shown(*o, result);
    }
};

TEST(RequestAllocationFailures, EveryKindReleasesAllAndAnswersAsBeforeAfterwards) {
    const std::vector<Request> cases = requests();
    ASSERT_GE(cases.size(), 12u);
    long failurePoints = 0;
    for (const Request& request : cases) {
        SCOPED_TRACE(request.what);
        Registered r;
        const std::string expected = r.ask(request);
        long n = 0;
        for (;; ++n) {
            bool failed = false;
            r.resetState();
            long before = allocations::live();
            {
                std::unique_ptr<CDDObject> object = r.object(request);
                int result = 0;
                try {
                    allocations::FailingAt failing(n);
                    result = r.make(request, *object);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                if (!failed) {
                    EXPECT_EQ(r.shown(*object, result), expected) << "the request that completed";
                }
                r.host.clearLog();
            }
            ASSERT_EQ(allocations::live() - before, 0) << "allocation " << n << " left something behind";
            if (!failed) break;
            ASSERT_EQ(r.ask(request), expected) << "after allocation " << n << " failed";
        }
        failurePoints += n;
    }
    EXPECT_GT(failurePoints, 2000) << "the requests were expected to allocate more";
}

}  // namespace
