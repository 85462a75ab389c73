// How fast the attribute calculator serves a host: the start-up registration
// of all 664 items on a fresh calculator, and one sweep that computes the
// attributes of every item against the fake host, each with a fresh object
// made from its definition, as a host asks at start-up. Beside the sweep, a
// baseline copies the same objects once finished, which is the cost of the
// result alone; the run ends with the ratio of the two. Every benchmark
// counts the heap allocations per item.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "frame/attribute_calculation.h"
#include "host/fake_host.h"
#include "tests/calculator_access.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Replacing the global allocation functions is what makes them countable.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int itemCount = itemTableSize - 1;

void countAllocations(benchmark::State& state, long before, long itemsPerIteration) {
    state.counters["allocs/item"] = benchmark::Counter(
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations() * itemsPerIteration));
}

void BM_RegisterDefinitions(benchmark::State& state) {
    long before = allocations;
    for (auto _ : state) {
        auto host = std::make_unique<FakeHost>();
        auto calc = std::make_unique<AttributeCalculation>();
        calc->initialize(host.get());
        calc->registerDefinitions();
        benchmark::DoNotOptimize(host->registrations.data());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    countAllocations(state, before, itemCount);
}
BENCHMARK(BM_RegisterDefinitions);

// A fresh object of item `id`'s class, made from its registered definition.
std::unique_ptr<CDDObject> freshObject(const AttributeCalculation& calc, std::int32_t id) {
    const CDDDefinition& d = registeredDefinitions(calc)[id];
    switch (catalogueEntry(id).kind) {
        case objectKindVariable: return std::make_unique<CDDVariable>(d);
        case objectKindCommand: return std::make_unique<CDDCommand>(d);
        case objectKindMenu: return std::make_unique<CDDMenu>(d);
        case objectKindMethod: return std::make_unique<CDDMethod>(d);
        case objectKindRefresh: return std::make_unique<CDDRefresh>(d);
        case objectKindUnit: return std::make_unique<CDDUnit>(d);
        case objectKindBlock: return std::make_unique<CDDBlock>(d);
        default: return nullptr;
    }
}

struct Registered {
    FakeHost host;
    AttributeCalculation calc;
    Registered() {
        calc.initialize(&host);
        calc.registerDefinitions();
    }
};

void BM_SweepAllItems(benchmark::State& state) {
    Registered r;
    long before = allocations;
    for (auto _ : state) {
        for (std::int32_t id = 1; id <= itemCount; ++id) {
            std::unique_ptr<CDDObject> object = freshObject(r.calc, id);
            benchmark::DoNotOptimize(r.calc.calcAttributes1(0, object.get()));
        }
        state.PauseTiming();
        r.host.valueReads.clear();
        r.host.valueReadContexts.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    countAllocations(state, before, itemCount);
}
BENCHMARK(BM_SweepAllItems);

// The same objects, finished once, then only copied: what the result costs.
void BM_CopyFinishedObjects(benchmark::State& state) {
    Registered r;
    std::vector<std::unique_ptr<CDDObject>> finished;
    for (std::int32_t id = 1; id <= itemCount; ++id) {
        finished.push_back(freshObject(r.calc, id));
        r.calc.calcAttributes1(0, finished.back().get());
    }
    long before = allocations;
    for (auto _ : state) {
        for (const auto& object : finished) {
            std::unique_ptr<CDDObject> copy(object->clone());
            benchmark::DoNotOptimize(copy.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    countAllocations(state, before, itemCount);
}
BENCHMARK(BM_CopyFinishedObjects);

// Prints as usual, then the sweep's time per item over the baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto sweep = seconds_.find("BM_SweepAllItems"), copy = seconds_.find("BM_CopyFinishedObjects");
        if (sweep != seconds_.end() && copy != seconds_.end() && copy->second > 0)
            std::printf("sweep / copy of the finished objects: %.2f\n", sweep->second / copy->second);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
