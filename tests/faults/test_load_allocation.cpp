// Loading the module, and its first registration, when an allocation fails.
//
// A host that loads the module has no call in progress that could answer a
// failure: an exception from the module's start-up ends the host. Every
// load here is a fresh one, the module file opened with dlopen in a child
// process of its own, so that a load which ends its process shows as a
// failed test naming the allocation instead of ending this program. The
// child registers through the exported GetAttributeCalculation and sweeps
// every item's attributes and validity and the identity object's answers;
// what it prints must equal what a child without failures prints.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "abi/attribute_calculation.h"
#include "abi/module_information.h"
#include "host/fake_host.h"
#include "host/object_json.h"
#include "items/kit/catalogue.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/child_process.h"

namespace {

// The first line where `seen` and `expected` differ, for a readable failure.
std::string firstDifference(const std::string& seen, const std::string& expected) {
    std::size_t at = 0;
    while (at < seen.size() && at < expected.size() && seen[at] == expected[at]) ++at;
    std::size_t lineStart = seen.rfind('\n', at == 0 ? 0 : at - 1);
    lineStart = lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1;
    auto line = [&](const std::string& text) { return text.substr(lineStart, text.find('\n', lineStart) - lineStart); };
    return "seen:     " + line(seen).substr(0, 300) + "\nexpected: " + line(expected).substr(0, 300);
}

// The module as a host sees it once loaded: its entry points.
struct Module {
    AttributeCalculationInterface* (*getAttributeCalculation)() = nullptr;
    ModuleInformationInterface* (*getInformation)() = nullptr;
    void (*getDataCategory)(unsigned short**, int*) = nullptr;
};

// Opens the module file, with allocation `failing` of the load made to fail
// (-1: none); writes the allocations the load made to `made`.
Module load(long failing, long* made) {
    void* handle = nullptr;
    {
        allocations::FailingAt armed(failing);
        handle = ::dlopen(DD_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        *made = allocations::madeSinceArmed();
    }
    if (handle == nullptr) throw std::runtime_error(std::string("dlopen: ") + ::dlerror());
    Module module;
    module.getAttributeCalculation =
        reinterpret_cast<AttributeCalculationInterface* (*)()>(::dlsym(handle, "GetAttributeCalculation"));
    module.getInformation = reinterpret_cast<ModuleInformationInterface* (*)()>(::dlsym(handle, "GetInformation"));
    module.getDataCategory =
        reinterpret_cast<void (*)(unsigned short**, int*)>(::dlsym(handle, "GetAttributeCalcDataCategory"));
    if (!module.getAttributeCalculation || !module.getInformation || !module.getDataCategory)
        throw std::runtime_error("an entry point is missing");
    return module;  // the module stays loaded for the rest of the child
}

// A calculator of `module` on `host`, initialised.
std::unique_ptr<AttributeCalculationInterface> newCalculator(const Module& module, FakeHost& host) {
    std::unique_ptr<AttributeCalculationInterface> calc(module.getAttributeCalculation());
    host.calculator = calc.get();
    calc->initialize(&host);
    return calc;
}

// Every item's attributes (with the values read for them) and, where its
// kind has one, its validity, as the host's JSON lines.
std::string sweep(AttributeCalculationInterface& calc, FakeHost& host) {
    std::string seen;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        const CDDDefinition* definition = host.registeredDefinition(id);
        if (definition == nullptr) continue;
        host.clearLog();
        std::unique_ptr<CDDObject> object = makeObject(definition->getKind(), *definition);
        calc.calcAttributes1(0, object.get());
        seen += objectJson(*object, &host.valueReads).dump();
        switch (definition->getKind()) {
            case objectKindVariable: seen += calc.calcVariableValidity(0, object.get()) ? " valid" : " invalid"; break;
            case objectKindMenu: seen += calc.calcMenuValidity(0, object.get()) ? " valid" : " invalid"; break;
            case objectKindMethod: seen += calc.calcMethodValidity(0, object.get()) ? " valid" : " invalid"; break;
            default: break;
        }
        seen += "\n";
    }
    host.clearLog();
    return seen;
}

// What `calc` answers once registered: the registration record, then the
// sweep with no value set and again with values that switch the
// conditional attributes, lists and units.
std::string answersOfRegistering(AttributeCalculationInterface& calc, FakeHost& host) {
    host.clearLog();
    calc.registerDefinitions();
    std::string seen;
    for (const FakeHost::Registration& event : host.registrations) seen += registrationJson(event).dump() + "\n";
    seen += sweep(calc, host);
    const std::pair<std::int32_t, int> state[] = {{275, 47}, {283, 4}, {220, 2}, {203, 1},
                                                  {210, 1},  {253, 3}, {271, 57}};
    for (auto [id, value] : state) host.setValue(id, CDDCommonVariant(value));
    seen += sweep(calc, host);
    return seen;
}

// Every answer of the identity object and the data-category table.
std::string informationAnswers(const Module& module) {
    std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    if (!info) return "no identity object\n";
    std::string seen;
    auto text = [&](CStrPP* answer) {
        std::unique_ptr<CStrPP> owned(answer);
        seen += owned->bytes() + "\n";
    };
    for (int number : {info->getInfoNumber1(), info->getInfoNumber2(), info->getInfoNumber3(), info->getInfoNumber4(),
                       info->getInfoNumber6(), info->getInfoNumber7(), info->getInfoNumber8(), info->getInfoNumber11()})
        seen += std::to_string(number) + "\n";
    text(info->getManufacturerName());
    text(info->getDeviceTypeName());
    text(info->getDeviceDescription());
    text(info->getHelpFileName());
    for (int function = -1; function <= 16; ++function) text(info->getStandardMenuName(function));
    for (int function = 10000; function <= 10008; ++function) text(info->getStandardMenuName(function));
    text(info->getPropertyNames());
    text(info->getPropertyValue(CStrPP("x")));
    for (int number = -1; number <= 3; ++number) text(info->getSpecialItemName(number));
    text(info->getModuleBasePath());
    text(info->getModulePath());
    text(info->getVersionLabel());
    text(info->getFileVersion());
    text(info->getSecondVersion());
    text(info->getTechnicalDescription());
    text(info->getBuildDate());
    unsigned short* table = nullptr;
    int count = 0;
    module.getDataCategory(&table, &count);
    seen += "categories " + std::to_string(count) + ":";
    for (int id = 0; id < count; ++id) seen += " " + std::to_string(table[id]);
    return seen + "\n";
}

// What a host sees of a module loaded with allocation `failing` failing:
// the number of allocations the load made on the first line, then every
// answer of a calculator registered with memory, and the identity object's.
std::string loadAndAnswer(long failing) {
    long made = 0;
    Module module = load(failing, &made);
    FakeHost host;
    auto calc = newCalculator(module, host);
    return std::to_string(made) + "\n" + answersOfRegistering(*calc, host) + informationAnswers(module);
}

// Splits what loadAndAnswer printed into the allocation count and the answers.
std::pair<long, std::string> countAndAnswers(const std::string& output) {
    std::size_t end = output.find('\n');
    return {std::stol(output.substr(0, end)), output.substr(end + 1)};
}

// Children that end badly are named one by one; past this many the test
// stops, as the rest would fail alike.
constexpr int failuresShown = 10;

TEST(LoadAllocationFailures, NoFailureWhileLoadingEndsTheHostAndTheNextRegistrationAnswersAsBefore) {
    const Child clean = inChild([] { return loadAndAnswer(-1); });
    ASSERT_TRUE(clean.exitedCleanly()) << clean.ending();
    const auto [loadAllocations, expected] = countAndAnswers(clean.output);
    ASSERT_GT(expected.size(), 100000u) << "the sweep answered almost nothing";
    EXPECT_EQ(loadAllocations, 0) << "loading the module allocates";
    int failures = 0;
    for (long n = 0; n < loadAllocations && failures < failuresShown; ++n) {
        // The child compares with the answers it inherited and prints only
        // where they differ.
        const Child child = inChild([n, &expected] {
            const std::string seen = countAndAnswers(loadAndAnswer(n)).second;
            return seen == expected ? std::string() : firstDifference(seen, expected);
        });
        if (!child.exitedCleanly() || !child.output.empty()) {
            ADD_FAILURE() << "a load with allocation " << n << " of " << loadAllocations << " failing: "
                          << (child.exitedCleanly() ? "the answers differ\n" + child.output
                                                    : "ended the host, " + child.ending());
            ++failures;
        }
    }
}

// A registration that failed answers as before it: the object untouched,
// false, -1, and the host not called.
std::string refusal(AttributeCalculationInterface& calc, FakeHost& host) {
    host.clearLog();
    const CDDDefinition variable(item::manu_mode, "manu_mode", objectKindVariable);
    CDDVariable object(variable);
    const std::string untouched = objectJson(object).dump();
    calc.calcAttributes1(0, &object);
    std::string seen = objectJson(object).dump() == untouched ? "untouched" : "filled";
    seen += calc.calcVariableValidity(0, &object) ? " valid" : " invalid";
    CDDMethod method(CDDDefinition(item::std_Save, "std_Save", objectKindMethod));
    seen += " run " + std::to_string(calc.executeMethod(0, &method, 0, false));
    if (!host.valueReads.empty() || !host.runtimeCalls.empty()) seen += " and the host was called";
    return seen;
}

// The allocations a registration of a new calculator of `module`, on a new
// host, makes.
long allocationsOfRegistering(const Module& module) {
    FakeHost host;
    auto calc = newCalculator(module, host);
    allocations::failAt(-1);
    calc->registerDefinitions();
    return allocations::madeSinceArmed();
}

TEST(LoadAllocationFailures, TheFirstRegistrationFailingAtAnyAllocationAnswersAsAFailedOneAndTheNextAsAClean) {
    // A clean start: how a calculator answers before registration, the
    // allocations of the first registration and of the second, and the
    // answers of a registered calculator.
    const Child clean = inChild([] {
        long made = 0;
        Module module = load(-1, &made);
        FakeHost host;
        auto calc = newCalculator(module, host);
        const std::string before = refusal(*calc, host);
        const long first = allocationsOfRegistering(module);
        const long second = allocationsOfRegistering(module);
        return std::to_string(first) + "\n" + std::to_string(second) + "\n" + before + "\n" +
               answersOfRegistering(*calc, host);
    });
    ASSERT_TRUE(clean.exitedCleanly()) << clean.ending();
    const auto [registering, afterFirst] = countAndAnswers(clean.output);
    const auto [registeringAgain, rest] = countAndAnswers(afterFirst);
    const std::string refused = rest.substr(0, rest.find('\n'));
    const std::string expected = rest.substr(rest.find('\n') + 1);
    ASSERT_EQ(refused, "untouched invalid run -1");
    ASSERT_GT(registeringAgain, 1000);
    // The first registration makes the prepared rows too, some 9,000
    // allocations; the registrations after it find them made.
    const long preparing = registering - registeringAgain;
    EXPECT_GT(preparing, 5000) << "the first registration prepares nothing";

    // Every allocation of the preparing, which only the first registration
    // makes (under the sanitizers, where each costs some ten times more,
    // the first and last 20 and every fourth), in runs of 1000; of the rest,
    // which every registration makes (the tests of a second registration
    // fail each in turn), the last ones and the others up to a stride apart,
    // in runs of 80.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long preparingStride = 4;
#else
    constexpr long preparingStride = 1;
#endif
    std::vector<std::vector<long>> runs;
    for (long n = 0, k = 0; n < preparing; n += n < 20 || n >= preparing - 20 ? 1 : preparingStride, ++k) {
        if (k % 1000 == 0) runs.emplace_back();
        runs.back().push_back(n);
    }
    const long stride = (registering - preparing) / 300 + 1;
    for (long n = preparing, k = 0; n < registering; n += n > registering - 20 ? 1 : stride, ++k) {
        if (k % 80 == 0) runs.emplace_back();
        runs.back().push_back(n);
    }

    // Each child fails a run of them in turn, each on a new calculator and
    // host, in a process where no registration has succeeded: a failure in
    // the preparing keeps nothing, so the next is a first registration
    // again; a failure after it keeps the prepared rows, so the registrations
    // after it make all but the preparing. The registration after the run,
    // with memory, answers for all of them: what a failure kept shows there.
    int failures = 0;
    for (const std::vector<long>& run : runs) {
        if (failures == failuresShown) break;
        const Child child = inChild([&] {
            long made = 0;
            Module module = load(-1, &made);
            bool prepared = false;
            for (long n : run) {
                const long liveBefore = allocations::live();
                bool failed = false, refusing = false;
                {
                    FakeHost host;
                    auto calc = newCalculator(module, host);
                    try {
                        allocations::FailingAt armed(prepared ? n - preparing : n);
                        calc->registerDefinitions();
                    } catch (const std::bad_alloc&) {
                        failed = true;
                        refusing = refusal(*calc, host) == refused;
                    }
                }
                const long kept = allocations::live() - liveBefore;
                const std::string at = "allocation " + std::to_string(n) + ": ";
                if (!failed) return at + "the registration did not fail";
                if (!refusing) return at + "the failed registration answers as a registered one";
                // A failure in the preparing keeps none of it.
                if (n < preparing && kept != 0) return at + "the failed registration kept " + std::to_string(kept);
                prepared = prepared || n >= preparing;
            }
            FakeHost host;
            auto calc = newCalculator(module, host);
            const std::string seen = answersOfRegistering(*calc, host);
            return seen == expected ? std::string() : "the next registration:\n" + firstDifference(seen, expected);
        });
        if (!child.exitedCleanly() || !child.output.empty()) {
            ADD_FAILURE() << "allocations " << run.front() << " to " << run.back() << " of " << registering
                          << " of the first registration: "
                          << (child.exitedCleanly() ? child.output : "ended the host, " + child.ending());
            ++failures;
        }
    }
}

// The module's path is worked out at its first use, no longer at load: a
// failure there throws to that caller, keeps nothing, and the next call
// works it out again, to the same path.
TEST(LoadAllocationFailures, TheModulePathFailingAtAnyAllocationOfItsFirstUseIsWorkedOutAgain) {
    const std::string path = std::filesystem::absolute(DD_MODULE_PATH).lexically_normal().string();
    const Child child = inChild([&] {
        long made = 0;
        Module module = load(-1, &made);
        std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
        std::vector<long> kept;  // by the call that failed at allocation n
        for (long n = 0;; ++n) {
            const long liveBefore = allocations::live();
            try {
                allocations::FailingAt armed(n);
                std::unique_ptr<CStrPP> answer(info->getModulePath());
                if (allocations::madeSinceArmed() > n)
                    return "allocation " + std::to_string(n) + " failed unseen: " + answer->bytes();
                break;
            } catch (const std::bad_alloc&) {
                kept.push_back(allocations::live() - liveBefore);
            }
        }
        // The last failure may be the copy for the host, of a path already
        // worked out and kept; every one before it failed the working out.
        if (kept.size() < 4) return "the path was worked out with only " + std::to_string(kept.size()) + " allocations";
        for (std::size_t n = 0; n + 1 < kept.size(); ++n)
            if (kept[n] != 0)
                return "allocation " + std::to_string(n) + ": the failed call kept " + std::to_string(kept[n]);
        std::unique_ptr<CStrPP> full(info->getModulePath()), base(info->getModuleBasePath());
        return full->bytes() + "\n" + base->bytes();
    });
    ASSERT_TRUE(child.exitedCleanly()) << child.ending();
    EXPECT_EQ(child.output, path + "\n" + path.substr(0, path.rfind('.')));
}

// Two hosts that register calculators at once, on two threads, in a fresh
// process: the rows are prepared once, and both answer as a clean one.
TEST(FirstRegistration, OnTwoThreadsAtOncePreparesTheRowsOnce) {
    // What stays of a first registration once its calculator and host are
    // gone (the prepared rows), and the answers of a registered calculator.
    const auto firstRegistrations = [](int threads) {
        return inChild([threads] {
            long made = 0;
            Module module = load(-1, &made);
            std::vector<std::string> answers(static_cast<std::size_t>(threads));
            const long liveBefore = allocations::live();
            std::latch start(threads);
            {
                std::vector<std::jthread> running;
                for (std::string& answer : answers)
                    running.emplace_back([&] {
                        FakeHost host;
                        auto calc = newCalculator(module, host);
                        start.arrive_and_wait();
                        answer = answersOfRegistering(*calc, host);
                    });
            }
            for (const std::string& answer : answers)
                if (answer != answers.front()) return std::string("the threads' answers differ");
            // The answers' own strings aside.
            const long kept = allocations::live() - liveBefore - threads;
            return std::to_string(kept) + "\n" + answers.front();
        });
    };
    const Child one = firstRegistrations(1), two = firstRegistrations(2);
    ASSERT_TRUE(one.exitedCleanly()) << one.ending();
    ASSERT_TRUE(two.exitedCleanly()) << two.ending();
    const auto [keptByOne, answersOfOne] = countAndAnswers(one.output);
    const auto [keptByTwo, answersOfTwo] = countAndAnswers(two.output);
    EXPECT_GT(keptByOne, 1000) << "the rows were not kept";
    EXPECT_EQ(keptByTwo, keptByOne) << "the rows were prepared twice";
    EXPECT_TRUE(answersOfTwo == answersOfOne) << firstDifference(answersOfTwo, answersOfOne);
}

}  // namespace
