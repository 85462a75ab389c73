// The module leaves the process when the host closes it: loaded, registered,
// swept and closed again and again, no mapping of its file stays behind and
// the heap does not grow. A host that reloads a module (to update it, or per
// project) must not pile up copies of it.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "host/fake_host.h"
#include "host/module_loader.h"
#include "tests/support/module_mappings.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of heap bytes in use (GCC ships no header
// for its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of heap in use: the sanitizer's count where it owns the heap.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// One life of the module in a host: load, create and register a calculator,
// ask every registered item's attributes, then destroy and close it all.
// With `use` false the module is only loaded and closed.
void live(bool use) {
    LoadedModule module(DD_MODULE_PATH);
    if (!use) return;
    auto create = module.entry<GetAttributeCalculationFn>("GetAttributeCalculation");
    FakeHost host;
    std::unique_ptr<AttributeCalculationInterface> calc(create());
    ASSERT_NE(calc, nullptr);
    calc->initialize(&host);
    calc->registerDefinitions();
    std::size_t asked = 0;
    for (const FakeHost::Registration& r : host.registrations) {
        if (r.event != FakeHost::Registration::Event::AddObject) continue;
        std::unique_ptr<CDDObject> object(r.object->clone());
        ASSERT_EQ(calc->calcAttributes1(0, object.get()), object.get());
        ++asked;
    }
    ASSERT_EQ(asked, 664u);
    calc.reset();
}

}  // namespace

TEST(ModuleUnload, ClosingTheModuleUnmapsItAndLoadingItAgainAndAgainKeepsTheHeapFlat) {
    const std::filesystem::path file = std::filesystem::canonical(DD_MODULE_PATH);
    ASSERT_TRUE(mappingsOf(file).empty()) << "the test process had the module loaded already";

    // Runs `count` lives and answers how much the heap grew over them.
    auto grewOver = [&](int count, bool use) -> long {
        const std::size_t before = heapInUse();
        for (int life = 1; life <= count; ++life) {
            live(use);
            if (testing::Test::HasFatalFailure()) return 0;
            std::vector<std::string> left = mappingsOf(file);
            EXPECT_TRUE(left.empty()) << "the module is still mapped after it was closed: " << left.front();
            if (!left.empty()) return 0;
        }
        return static_cast<long>(heapInUse()) - static_cast<long>(before);
    };
    // The first lives settle what the process keeps once (the loader's own
    // caches, the runtime's first allocations); from there on, flat. Lives
    // that only load and close the module measure what loading alone costs
    // the heap, which is nothing but under a sanitizer (its bookkeeping of
    // each loaded library).
    grewOver(10, true);
    const long grew = grewOver(90, true);
    const long loadingAlone = grewOver(90, false);
    // A life that leaked even one prepared item's texts would leave more
    // than this behind over 90 lives.
    constexpr long slack = 64 * 1024;
    EXPECT_LE(grew, loadingAlone + slack) << "the heap grew by " << grew << " bytes over 90 lives of the module, "
                                           << loadingAlone << " bytes over 90 loads alone";
}
