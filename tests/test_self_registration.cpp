// Self-registration: the device key and its five values, registering again,
// unregistering, the result and the handles at every failure point and at
// every call that throws, a
// registration racing another process on the same store, and the two
// exports of the built module.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "abi/entry_points.h"
#include "abi/module_information.h"
#include "frame/self_registration.h"
#include "host/module_loader.h"
#include "tests/registry_test_support.h"

using namespace platform;

namespace {

// The key every test reads back; the registering-twice test also looks for it as a bracketed
// header in the store's text, so its exact spelling must match what registerModule writes.
const std::string deviceKey =
    "SOFTWARE\\Pellary\\PB\\DTMs\\Q15\\Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";

// The values of `path` below HKEY_LOCAL_MACHINE; kErrorFileNotFound if absent.
long readKey(const std::string& path, std::vector<RegistryValue>* values) {
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr, key = nullptr;
    registry.connectLocalMachine(&root);
    // A failed open, such as kErrorFileNotFound for an absent key, is returned unchanged and no
    // values are read; the root handle is closed on every path.
    long error = registry.openKey(root, path, kKeyRead, &key);
    if (error == kErrorSuccess) {
        error = registry.readValues(key, values);
        registry.closeKey(key);
    }
    registry.closeKey(root);
    return error;
}

// Checks that the device key holds exactly five values in the written order: three text values,
// DLLPATH equal to `modulePath`, then two numbers that are both 1. An ASSERT failure returns from
// this helper only, and the calling test goes on.
void expectRegisteredValues(const std::string& modulePath) {
    std::vector<RegistryValue> values;
    ASSERT_EQ(readKey(deviceKey, &values), kErrorSuccess);
    ASSERT_EQ(values.size(), 5u);
    const char* names[] = {"DLLPATH", "Description", "TechnicalDescription", "BottomBarStyle",
                           "WriteNotAvailableVariablesToDevice"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(values[i].name, names[i]);
    EXPECT_EQ(values[0].text, modulePath);
    EXPECT_EQ(values[1].text, "Electrochemical Analyser  (Conductivity Analysis)");
    EXPECT_EQ(values[2].text, "1:17;5409,1,2");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i].type, RegistryValueType::text);
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(values[i].type, RegistryValueType::number);
        EXPECT_EQ(values[i].number, 1u);
    }
}

// Counts overlapping matches, because each search restarts one byte past the last hit: "aa" in
// "aaaa" is found at 0, 1 and 2, giving 3.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Members are built in declaration order, so the TempStore is in place before the FaultyRegistry
// wraps the system registry; most tests end by checking that the wrapper's openHandles() is 0.
class SelfRegistration : public ::testing::Test {
protected:
    TempStore store;
    FaultyRegistry registry{systemRegistry()};
    const CStrPP modulePath{"/opt/dd/VEKQZPB15210101.so"};
};

TEST_F(SelfRegistration, RegisteringTwiceLeavesOneKeyWithFiveValues) {
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    expectRegisteredValues(modulePath.bytes());
    // Registering again must reuse the key rather than add a second header for it.
    EXPECT_EQ(occurrences(store.text(), "[HKEY_LOCAL_MACHINE\\" + deviceKey + "]"), 1u);
    EXPECT_EQ(registry.openHandles(), 0);
}

TEST_F(SelfRegistration, RegisteringAgainRewritesTheValues) {
    // The second registration's DLLPATH replaces the first, and the key keeps five values rather
    // than gaining duplicates.
    ASSERT_EQ(registerModule(registry, CStrPP("/old/VEKQZPB15210101.so")), 0);
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    expectRegisteredValues(modulePath.bytes());
}

TEST_F(SelfRegistration, UnregisteringRemovesOnlyTheDeviceKey) {
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    EXPECT_EQ(unregisterModule(registry), 0);
    std::vector<RegistryValue> values;
    EXPECT_EQ(readKey(deviceKey, &values), kErrorFileNotFound);
    // The family key survives, so unregistering removes the device key alone.
    EXPECT_EQ(readKey(deviceFamilyKey, &values), kErrorSuccess);
    EXPECT_EQ(registry.openHandles(), 0);
}

// An absent key at any level answers 0, so unregistering can be repeated.
TEST_F(SelfRegistration, UnregisteringAnAbsentKeyAnswersSuccess) {
    EXPECT_EQ(unregisterModule(registry), 0);  // no store at all
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    ASSERT_EQ(unregisterModule(registry), 0);
    EXPECT_EQ(unregisterModule(registry), 0);  // family key present, device key not
    EXPECT_EQ(registry.openHandles(), 0);
}

TEST_F(SelfRegistration, UnregisteringLeavesAKeyWithSubkeysAndSaysSo) {
    RegistryApi& real = systemRegistry();
    RegKey root = nullptr, sub = nullptr;
    real.connectLocalMachine(&root);
    // The subkey is made through the unwrapped registry, so its handles do not count toward the
    // FaultyRegistry's openHandles().
    ASSERT_EQ(real.createKey(root, deviceKey + "\\Extra", kKeyWrite, &sub), kErrorSuccess);
    real.closeKey(sub);
    real.closeKey(root);
    // Unregistering does not delete recursively: a key with a subkey is left in place and the call
    // answers the access-denied failure result.
    EXPECT_EQ(unregisterModule(registry), failureResult(kErrorAccessDenied));
    EXPECT_EQ(registry.openHandles(), 0);
}

// Valid stores in which the device key's parents have no line of their own.
TEST_F(SelfRegistration, UnregisteringRemovesAKeyWhoseParentsAreOnlyImplied) {
    // Only the device key has a header line; after unregistering, none of its parents is written
    // out, which leaves the bare first line.
    store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + deviceKey + "]\n\"DLLPATH\"=\"x\"\n");
    EXPECT_EQ(unregisterModule(registry), 0);
    std::vector<RegistryValue> values;
    EXPECT_EQ(readKey(deviceKey, &values), kErrorFileNotFound);
    EXPECT_EQ(store.text(), "REGEDIT4\n");
    EXPECT_EQ(registry.openHandles(), 0);
}

TEST_F(SelfRegistration, UnregisteringADeviceKeyThatExistsOnlyThroughADeeperKeySaysSo) {
    store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + deviceKey + "\\Extra]\n");
    // A key known only as the parent of a deeper key is treated like a key with subkeys: refused,
    // and still readable afterwards.
    EXPECT_EQ(unregisterModule(registry), failureResult(kErrorAccessDenied));
    std::vector<RegistryValue> values;
    EXPECT_EQ(readKey(deviceKey, &values), kErrorSuccess);
    EXPECT_EQ(registry.openHandles(), 0);
}

// One injected failure: the kind of registry call, which occurrence of it (counted from 1) fails,
// and a label for the failure message.
struct FailurePoint {
    RegistryCall call;
    int occurrence;
    const char* what;
};

TEST_F(SelfRegistration, RegisteringFailsAtEveryPointWithHandlesClosed) {
    // The points follow the order in which registration makes its calls, one per value written;
    // each point gets a fresh FaultyRegistry, so occurrence counts start over.
    const FailurePoint points[] = {
        {RegistryCall::connect, 1, "connect"},         {RegistryCall::create, 1, "create the key"},
        {RegistryCall::setText, 1, "DLLPATH"},         {RegistryCall::setText, 2, "Description"},
        {RegistryCall::setText, 3, "TechnicalDescription"}, {RegistryCall::setNumber, 1, "BottomBarStyle"},
        {RegistryCall::setNumber, 2, "WriteNotAvailableVariablesToDevice"},
    };
    for (const auto& point : points) {
        FaultyRegistry faulty(systemRegistry());
        faulty.failOn(point.call, point.occurrence, kErrorAccessDenied);
        EXPECT_EQ(registerModule(faulty, modulePath), failureResult(kErrorAccessDenied)) << point.what;
        EXPECT_EQ(faulty.openHandles(), 0) << point.what;
    }
    // A close that fails after everything was written changes nothing.
    for (int occurrence : {1, 2}) {
        FaultyRegistry faulty(systemRegistry());
        faulty.failOn(RegistryCall::close, occurrence, kErrorInvalidHandle);
        EXPECT_EQ(registerModule(faulty, modulePath), 0);
        EXPECT_EQ(faulty.openHandles(), 0);
    }
}

TEST_F(SelfRegistration, UnregisteringFailsAtEveryPointWithHandlesClosed) {
    // Registered once up front; every failure below stops before anything is deleted, so the
    // device key must still be readable after each one.
    ASSERT_EQ(registerModule(registry, modulePath), 0);
    const FailurePoint points[] = {
        {RegistryCall::connect, 1, "connect"},
        {RegistryCall::open, 1, "open the family key"},
        {RegistryCall::remove, 1, "delete the device key"},
    };
    for (const auto& point : points) {
        FaultyRegistry faulty(systemRegistry());
        faulty.failOn(point.call, point.occurrence, kErrorRegistryIoFailed);
        EXPECT_EQ(unregisterModule(faulty), failureResult(kErrorRegistryIoFailed)) << point.what;
        EXPECT_EQ(faulty.openHandles(), 0) << point.what;
        std::vector<RegistryValue> values;
        EXPECT_EQ(readKey(deviceKey, &values), kErrorSuccess) << point.what;
    }
}

TEST_F(SelfRegistration, AnExceptionAtAnyCallAnswersAFailureWithHandlesClosed) {
    const std::pair<RegistryCall, int> registering[] = {
        {RegistryCall::connect, 1}, {RegistryCall::create, 1},    {RegistryCall::setText, 1},
        {RegistryCall::setText, 2}, {RegistryCall::setText, 3},   {RegistryCall::setNumber, 1},
        {RegistryCall::setNumber, 2}, {RegistryCall::close, 1},   {RegistryCall::close, 2},
    };
    const std::pair<RegistryCall, int> unregistering[] = {
        {RegistryCall::connect, 1}, {RegistryCall::open, 1}, {RegistryCall::remove, 1},
        {RegistryCall::close, 1},   {RegistryCall::close, 2},
    };
    // Each call is made to throw first an out-of-memory exception and then another kind; these map
    // to kErrorNotEnoughMemory and kErrorInternal, each passed through failureResult.
    for (bool outOfMemory : {true, false}) {
        // A close that throws after everything was done changes no result.
        auto expected = [&](RegistryCall call) {
            if (call == RegistryCall::close) return 0;
            return failureResult(outOfMemory ? kErrorNotEnoughMemory : kErrorInternal);
        };
        for (auto [call, occurrence] : registering) {
            SCOPED_TRACE(testing::Message() << "registering, call " << static_cast<int>(call) << " #" << occurrence
                                            << (outOfMemory ? ", out of memory" : ", another exception"));
            FaultyRegistry faulty(systemRegistry());
            faulty.throwOn(call, occurrence, outOfMemory);
            EXPECT_EQ(registerModule(faulty, modulePath), expected(call));
            EXPECT_EQ(faulty.openHandles(), 0);
        }
        for (auto [call, occurrence] : unregistering) {
            SCOPED_TRACE(testing::Message() << "unregistering, call " << static_cast<int>(call) << " #" << occurrence
                                            << (outOfMemory ? ", out of memory" : ", another exception"));
            // Registered again every round, because a throwing close answers 0, so the previous
            // round may already have removed the device key.
            ASSERT_EQ(registerModule(registry, modulePath), 0);
            FaultyRegistry faulty(systemRegistry());
            faulty.throwOn(call, occurrence, outOfMemory);
            EXPECT_EQ(unregisterModule(faulty), expected(call));
            EXPECT_EQ(faulty.openHandles(), 0);
        }
    }
}

// Only a nonzero answer is required, not a particular code, and every handle must still be closed.
TEST_F(SelfRegistration, AStoreThatCannotBeWrittenFails) {
    std::filesystem::create_directories(store.path);  // a folder where the store should be
    EXPECT_NE(registerModule(registry, modulePath), 0);
    EXPECT_EQ(registry.openHandles(), 0);
}

TEST_F(SelfRegistration, RacingAnotherProcessLosesNeitherKey) {
    constexpr int rounds = 40;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another writer of the same store: its own key, rewritten each round.
        RegistryApi& other = systemRegistry();
        int failures = 0;
        for (int i = 1; i <= rounds; ++i) {
            RegKey root = nullptr, key = nullptr;
            failures += other.connectLocalMachine(&root) != kErrorSuccess;
            failures += other.createKey(root, "SOFTWARE\\Other\\Writer", kKeyWrite, &key) != kErrorSuccess;
            failures += other.setNumber(key, "Round", static_cast<std::uint32_t>(i)) != kErrorSuccess;
            other.closeKey(key);
            other.closeKey(root);
        }
        // _exit skips atexit handlers and stdio flushing, so the forked copy does not run the
        // parent's exit-time cleanup a second time.
        _exit(failures == 0 ? 0 : 1);
    }
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        failures += registerModule(registry, modulePath) != 0;
        // Unregistering on even rounds, 20 of the 40, alternates removal with re-creation; the
        // register after the loop makes sure the key exists for the checks below.
        if (i % 2 == 0) failures += unregisterModule(registry) != 0;
        RegistryDocument document;
        // Parsing after every round checks that the two writers never leave the store in a form
        // that fails to parse.
        failures += !parseRegistryText(store.text(), &document);
    }
    failures += registerModule(registry, modulePath) != 0;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failures, 0);

    expectRegisteredValues(modulePath.bytes());
    std::vector<RegistryValue> values;
    ASSERT_EQ(readKey("SOFTWARE\\Other\\Writer", &values), kErrorSuccess);
    ASSERT_EQ(values.size(), 1u);
    // The child's last round writes 40 and only the child writes this key, so any other value
    // means a write was lost.
    EXPECT_EQ(values[0].number, static_cast<std::uint32_t>(rounds));
    EXPECT_EQ(registry.openHandles(), 0);
}

TEST_F(SelfRegistration, TheExportsOfTheBuiltModule) {
    // DD_MODULE_PATH names the built module; its exports take no arguments, so DLLPATH is expected
    // to be the module's absolute, normalized path.
    LoadedModule module(DD_MODULE_PATH);
    auto registerServer = module.entry<DllRegisterServerFn>("DllRegisterServer");
    auto unregisterServer = module.entry<DllUnregisterServerFn>("DllUnregisterServer");

    EXPECT_EQ(registerServer(), 0);
    expectRegisteredValues(std::filesystem::absolute(DD_MODULE_PATH).lexically_normal().string());
    EXPECT_EQ(unregisterServer(), 0);
    EXPECT_EQ(unregisterServer(), 0);
    std::vector<RegistryValue> values;
    EXPECT_EQ(readKey(deviceKey, &values), kErrorFileNotFound);

    std::filesystem::remove(store.path);
    // With a directory at the store's path, the exported register must also report failure.
    std::filesystem::create_directories(store.path);  // a folder where the store should be
    EXPECT_NE(registerServer(), 0);
}

}  // namespace
