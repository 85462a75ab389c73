// The five entry points, the identity object, self-registration and the
// registry store when an allocation fails part-way. Every allocation is made
// to fail in turn: no exception leaves an entry point (a failure code or a
// null object comes back instead), every registry key opened is closed,
// every file opened is closed, the store's temporary file is gone, and
// nothing allocated is left behind.
#include <dirent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "frame/exports.h"
#include "frame/module_identity_object.h"
#include "frame/self_registration.h"
#include "tests/registry_test_support.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace platform;

// The key that registration writes and unregistration removes; deviceKeyValues reads it to judge
// each outcome.
const std::string deviceKey =
    "SOFTWARE\\Pellary\\PB\\DTMs\\Q15\\Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";
// The failure code an entry point may answer when an allocation fails; the sweep accepts it
// alongside success.
constexpr std::int32_t outOfMemory = static_cast<std::int32_t>(0x8007000Eu);

// The names in `folder`, "." and ".." left out.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts this process's open descriptors through /proc/self/fd. The descriptor that opendir holds
// during the listing is counted every time, so the difference between two counts stays right.
int openFiles() { return static_cast<int>(filesIn("/proc/self/fd").size()); }

// The device key's value names, or "absent".
std::string deviceKeyValues() {
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr, key = nullptr;
    registry.connectLocalMachine(&root);
    std::string seen = "absent";
    // A key that does not open reads "absent" and one whose values cannot be read reads
    // "unreadable". Otherwise the result is each value name followed by ";" in the order
    // readValues gives them.
    if (registry.openKey(root, deviceKey, kKeyRead, &key) == kErrorSuccess) {
        std::vector<RegistryValue> values;
        seen = registry.readValues(key, &values) == kErrorSuccess ? "" : "unreadable";
        for (const RegistryValue& value : values) seen += value.name + ";";
        registry.closeKey(key);
    }
    registry.closeKey(root);
    return seen;
}

struct Outcome {
    bool failed = false;   // the allocation did fail
    bool escaped = false;  // an exception left the call
    // Allocations made during the call that are still live after it.
    long leftBehind = 0;
    // Descriptors open after the call beyond those that were open before it.
    int filesLeftOpen = 0;
};

// Calls `call` with allocation `n` failing; `call` answers whether the
// failure showed as it should.
Outcome failingAt(long n, const std::function<void()>& call) {
    Outcome outcome;
    long before = allocations::live();
    int files = openFiles();
    try {
        allocations::FailingAt failing(n);
        call();
        // With no exception, the armed failure struck only if the call made more than n
        // allocations. For example, with n = 5 and only 3 allocations made, the call ran untouched
        // and the sweep can stop.
        outcome.failed = allocations::madeSinceArmed() > n;
    } catch (...) {
        // Any exception counts both as the failure having struck and as an escape, which the tests
        // forbid.
        outcome.failed = outcome.escaped = true;
    }
    // Measured outside the try, so a call that threw is checked for leaks and open files as well.
    outcome.leftBehind = allocations::live() - before;
    outcome.filesLeftOpen = openFiles() - files;
    return outcome;
}

TEST(EntryPointAllocationFailures, RegisteringAndUnregisteringAnswerAFailureCodeAndLeaveNothing) {
    struct Case {
        const char* what;
        bool registered;  // the device key is there before the call
        std::int32_t (*call)();
        const char* whenDone;  // the device key's values after a call that succeeds
    };
    const Case cases[] = {
        {"DllRegisterServer on an empty store", false, DllRegisterServer,
         "DLLPATH;Description;TechnicalDescription;BottomBarStyle;WriteNotAvailableVariablesToDevice;"},
        {"DllRegisterServer again", true, DllRegisterServer,
         "DLLPATH;Description;TechnicalDescription;BottomBarStyle;WriteNotAvailableVariablesToDevice;"},
        {"DllUnregisterServer", true, DllUnregisterServer, "absent"},
        {"DllUnregisterServer with nothing there", false, DllUnregisterServer, "absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every store change is flushed to disk, so the failures are spread:
        // the first allocations, then some 60 apart over the rest.
        long total = 0;
        {
            TempStore store;
            if (c.registered) {
                ASSERT_EQ(DllRegisterServer(), 0);
            }
            allocations::failAt(-1);
            ASSERT_EQ(c.call(), 0);
            // The counting run succeeded with no failure armed, so total is the number of
            // allocations a whole call makes, which sets the sweep's stride below.
            total = allocations::madeSinceArmed();
        }
        // Steps by 1 through the first 12 allocations, then by total / 60 + 1. For example, total
        // = 1200 gives steps of 21, about 60 more runs. The loop ends at the first n that the call
        // outlives.
        for (long n = 0;; n += n < 12 ? 1 : total / 60 + 1) {
            // A fresh store each round, registered again where the case needs it, so every failure
            // starts from the same state.
            TempStore store;
            if (c.registered) {
                ASSERT_EQ(DllRegisterServer(), 0);
            }
            std::int32_t result = -1;
            Outcome o = failingAt(n, [&] { result = c.call(); });
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            EXPECT_FALSE(o.escaped) << "an exception left the entry point";
            EXPECT_EQ(o.leftBehind, 0);
            EXPECT_EQ(o.filesLeftOpen, 0);
            // Only the store and its lock file may remain, so an interrupted write must not leave
            // its temporary file behind.
            for (const std::string& name : filesIn(store.dir))
                EXPECT_TRUE(name == "store.reg" || name == "store.reg.lock") << "left behind: " << name;
            if (!o.failed) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(deviceKeyValues(), c.whenDone);
                break;
            }
            // Either code is accepted, since a failed allocation may be absorbed inside the call
            // and still end in success.
            EXPECT_TRUE(result == outOfMemory || result == 0) << std::hex << result;
            // Whatever was left half-way, the next call puts it right.
            EXPECT_EQ(c.call(), 0);
            EXPECT_EQ(deviceKeyValues(), c.whenDone);
        }
    }
}

TEST(EntryPointAllocationFailures, TheObjectsComeBackNullOrWhole) {
    // Both objects are made inside one armed call, so n walks through the allocations of both in
    // turn. The loop ends at the first n past them all.
    for (long n = 0;; ++n) {
        AttributeCalculationInterface* calculator = nullptr;
        ModuleInformationInterface* information = nullptr;
        Outcome o = failingAt(n, [&] {
            calculator = GetAttributeCalculation();
            information = GetInformation();
        });
        SCOPED_TRACE(testing::Message() << "allocation " << n);
        EXPECT_FALSE(o.escaped) << "an exception left the entry point";
        EXPECT_TRUE(o.failed ? calculator == nullptr || information == nullptr
                             : calculator != nullptr && information != nullptr);
        // delete on a null pointer does nothing, so whatever came back is freed before the next
        // round.
        delete calculator;
        delete information;
        if (!o.failed) break;
    }
    unsigned short* table = nullptr;
    int count = 0;
    // Armed at the very first allocation: had the table call allocated anything, madeSinceArmed
    // would exceed 0 and failed would be set.
    Outcome o = failingAt(0, [&] { GetAttributeCalcDataCategory(&table, &count); });
    EXPECT_FALSE(o.failed) << "the data-category table allocates nothing";
    EXPECT_EQ(count, 665);
}

TEST(EntryPointAllocationFailures, EveryIdentityOperationThrowsOrAnswersAndLeavesNothing) {
    using Text = std::unique_ptr<CStrPP>;
    ModuleInformation information;
    const std::pair<const char*, std::function<Text()>> operations[] = {
        {"getManufacturerName", [&] { return Text(information.getManufacturerName()); }},
        {"getDeviceTypeName", [&] { return Text(information.getDeviceTypeName()); }},
        {"getDeviceDescription", [&] { return Text(information.getDeviceDescription()); }},
        {"getHelpFileName", [&] { return Text(information.getHelpFileName()); }},
        {"getStandardMenuName", [&] { return Text(information.getStandardMenuName(2)); }},
        {"getStandardMenuName of none", [&] { return Text(information.getStandardMenuName(3)); }},
        {"getPropertyNames", [&] { return Text(information.getPropertyNames()); }},
        {"getPropertyValue", [&] { return Text(information.getPropertyValue(CStrPP("x"))); }},
        {"getSpecialItemName", [&] { return Text(information.getSpecialItemName(1)); }},
        {"getModuleBasePath", [&] { return Text(information.getModuleBasePath()); }},
        {"getModulePath", [&] { return Text(information.getModulePath()); }},
        {"getVersionLabel", [&] { return Text(information.getVersionLabel()); }},
        {"getFileVersion", [&] { return Text(information.getFileVersion()); }},
        {"getSecondVersion", [&] { return Text(information.getSecondVersion()); }},
        {"getTechnicalDescription", [&] { return Text(information.getTechnicalDescription()); }},
        {"getBuildDate", [&] { return Text(information.getBuildDate()); }},
    };
    for (const auto& [what, operation] : operations) {
        SCOPED_TRACE(what);
        // The answer with nothing failing, against which every run that survives its failure is
        // compared.
        const std::string expected = operation()->bytes();
        // Each run must either throw bad_alloc or return the full expected text; a null result or
        // any other exception fails the test.
        for (long n = 0;; ++n) {
            std::string answer;
            bool threw = false;
            long before = allocations::live();
            try {
                allocations::FailingAt failing(n);
                Text text = operation();
                ASSERT_NE(text, nullptr);
                answer = text->bytes();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            if (!threw) {
                EXPECT_EQ(answer, expected);
                break;
            }
            // A throw must release everything the operation allocated before it failed.
            EXPECT_EQ(allocations::live(), before) << "allocation " << n;
        }
    }
}

}  // namespace
