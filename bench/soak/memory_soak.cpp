// A memory soak: a long run of requests over every item while the device's
// state keeps changing, and a long series of method runs under changing
// answers, against one registered calculator. The resident memory and the
// number of live heap allocations are taken after a warm-up round and again
// at the end; a calculator that holds nothing between requests leaves both
// where they were. Prints the figures; exits 1 if either grew.
//
// Counting live allocations means replacing the global allocation
// functions (tests/support/allocation_counter), so the soak is a program of
// its own.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include <unistd.h>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "tests/calculator_access.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr long requestCount = 100000;
constexpr long methodRunCount = 1000;
// Resident memory may move by a few pages as the allocator settles.
constexpr long residentSlackKiB = 512;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The values a state is made of: every kind, ordinary and extreme.
const CDDCommonVariant stateValues[] = {
    CDDCommonVariant(0),
    CDDCommonVariant(1),
    CDDCommonVariant(2),
    CDDCommonVariant(3),
    CDDCommonVariant(4),
    CDDCommonVariant(47),
    CDDCommonVariant(-1),
    CDDCommonVariant(std::numeric_limits<int>::max()),
    CDDCommonVariant(std::numeric_limits<long>::min()),
    CDDCommonVariant(std::numeric_limits<double>::quiet_NaN()),
    CDDCommonVariant(-std::numeric_limits<double>::infinity()),
    CDDCommonVariant(1.5),
    CDDCommonVariant(true),
    CDDCommonVariant("abc"),
    CDDCommonVariant(),
};
constexpr int stateValueCount = static_cast<int>(std::size(stateValues));

std::unique_ptr<CDDObject> freshObject(const CDDDefinition& definition) {
    switch (definition.getKind()) {
        case objectKindVariable: return std::make_unique<CDDVariable>(definition);
        case objectKindCommand: return std::make_unique<CDDCommand>(definition);
        case objectKindMenu: return std::make_unique<CDDMenu>(definition);
        case objectKindMethod: return std::make_unique<CDDMethod>(definition);
        case objectKindRefresh: return std::make_unique<CDDRefresh>(definition);
        case objectKindUnit: return std::make_unique<CDDUnit>(definition);
        default: return std::make_unique<CDDBlock>(definition);
    }
}

class Soak {
public:
    Soak() {
        host.calculator = &calc;
        calc.initialize(&host);
        calc.registerDefinitions();
        host.clearLog();
        for (std::int32_t id = 1; id < itemTableSize; ++id) {
            if (isItemOfKind(id, objectKindVariable)) {
                variables.push_back(id);
                host.setDeviceValue(id, CDDCommonVariant(0));  // the device's store made in full, once
            }
            if (isItemOfKind(id, objectKindMethod)) methods.push_back(id);
        }
    }

    // State `k`: every variable gets a value of its own, different per state.
    void setState(long k) {
        for (std::size_t i = 0; i < variables.size(); ++i)
            host.setValue(variables[i], stateValues[(static_cast<long>(i) * 7 + k) % stateValueCount]);
    }

    // Sweeps over every item, the state changing after each sweep; each
    // item's attributes, and for variables, menus and methods also validity.
    void requests(long count) {
        constexpr long items = itemTableSize - 1;
        for (long i = 0; i < count; ++i) {
            if (i % items == 0) setState(i / items);
            const CDDDefinition& definition = registeredDefinitions(calc)[static_cast<std::int32_t>(1 + i % items)];
            std::unique_ptr<CDDObject> object = freshObject(definition);
            if (i % 2 == 0) {
                calc.calcAttributes(static_cast<int>(i % 5), object.get());
            } else {
                switch (definition.getKind()) {
                    case objectKindMenu: calc.calcMenuValidity(0, object.get()); break;
                    case objectKindMethod: calc.calcMethodValidity(0, object.get()); break;
                    default: calc.calcVariableValidity(0, object.get()); break;
                }
            }
            valuesRead += static_cast<long>(host.valueReads.size());
            host.clearLog();
        }
    }

    // Every method in turn, with choices, aborts and suppression varying.
    void methodRuns(long count) {
        for (long i = 0; i < count; ++i) {
            if (i % static_cast<long>(methods.size()) == 0) setState(i);
            CDDMethod method(registeredDefinitions(calc)[methods[static_cast<std::size_t>(i) % methods.size()]]);
            host.choices.assign({static_cast<std::int32_t>(i % 6) - 1, std::numeric_limits<std::int32_t>::max()});
            host.abortFrom = i % 4 == 0 ? 1 + static_cast<int>(i % 3) : 0;
            host.abortQuestions = 0;
            host.suppressAbort = i % 8 == 0;
            calc.executeMethod(0, &method, static_cast<int>(i), i % 2 == 0);
            runtimeCalls += static_cast<long>(host.runtimeCalls.size());
            host.clearLog();
        }
        host.choices.clear();
    }

    FakeHost host;
    AttributeCalculation calc;
    std::vector<std::int32_t> variables;
    std::vector<std::int32_t> methods;
    long valuesRead = 0;    // getValue calls, all told
    long runtimeCalls = 0;  // calls on method runtimes, all told
};

}  // namespace

int main() {
    Soak soak;
    // One round of each first, so that what is made once and kept (the
    // host's log buffers, the allocator's pools) is there before counting.
    soak.requests(2 * (itemTableSize - 1));
    soak.methodRuns(2 * static_cast<long>(soak.methods.size()));

    long liveBefore = allocations::live(), residentBefore = residentKiB();
    soak.valuesRead = soak.runtimeCalls = 0;
    soak.requests(requestCount);
    soak.methodRuns(methodRunCount);
    long liveAfter = allocations::live(), residentAfter = residentKiB();

    std::printf("memory soak: %ld requests over %d items (%ld values read), %ld method runs (%ld runtime calls)\n",
                requestCount, itemTableSize - 1, soak.valuesRead, methodRunCount, soak.runtimeCalls);
    std::printf("live allocations: before %ld, after %ld\n", liveBefore, liveAfter);
    std::printf("resident memory:  before %ld KiB, after %ld KiB\n", residentBefore, residentAfter);
    bool flat = liveAfter == liveBefore && residentAfter - residentBefore <= residentSlackKiB;
    std::printf("%s\n", flat ? "flat" : "GREW");
    return flat ? 0 : 1;
}
