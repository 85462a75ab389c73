// How fast the attribute calculator serves a host: the start-up registration
// of all 664 items on a fresh calculator (as every registration after the
// first in the process, which also prepares the rows), and one sweep that
// computes the attributes of every item against the fake host, each with a
// fresh object made from its definition, as a host asks at start-up. Beside
// the sweep, a baseline copies the same objects once finished, which is the
// cost of the result alone. Every benchmark counts the heap allocations per
// item.
//
// The machine may be shared, so a single timing says little. Unless told
// otherwise, each benchmark runs 5 repetitions, the repetitions of all of
// them shuffled together (sweep and baseline take turns under whatever load
// there is), and the run ends with the sweep's CPU time over the baseline's,
// each the median of its repetitions. Google Benchmark's own flags still
// work and override these defaults.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/item_index.h"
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
    prepareRows();  // once per process, not per registration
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

// Wraps the reporter that --benchmark_format and --benchmark_color chose (so
// colour goes to a terminal only) and keeps the CPU times of the sweep and
// of the baseline, to end with their ratio.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter& inner, bool console) : inner_(inner), console_(console) {}

    bool ReportContext(const Context& context) override { return inner_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            Times* times = timesOf(run.run_name.function_name);
            if (times == nullptr || run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) times->repetitions.push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median") {
                times->median = run.GetAdjustedCPUTime();
                times->medianOf = static_cast<std::size_t>(run.repetitions);
            }
        }
        inner_.ReportRuns(runs);
    }
    void Finalize() override {
        inner_.Finalize();
        inner_.GetOutputStream().flush();
        double sweep = sweep_.value(), copy = copy_.value();
        if (sweep <= 0 || copy <= 0) return;
        // With --benchmark_format=json or csv the standard output stays
        // machine-readable; the ratio goes to the standard error instead.
        std::FILE* out = console_ ? stdout : stderr;
        std::fprintf(out, "sweep / copy of the finished objects, by CPU time (median of %zu repetition%s): %.2f\n",
                     sweep_.count(), sweep_.count() == 1 ? "" : "s", sweep / copy);
        std::fflush(out);
    }

private:
    struct Times {
        std::vector<double> repetitions;
        double median = -1;  // the library's median aggregate, when it made one
        std::size_t medianOf = 0;
        std::size_t count() const { return median >= 0 ? medianOf : repetitions.size(); }
        double value() const {
            if (median >= 0 || repetitions.empty()) return median;
            std::vector<double> sorted = repetitions;
            std::sort(sorted.begin(), sorted.end());
            std::size_t n = sorted.size();
            return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        }
    };
    Times* timesOf(const std::string& name) {
        if (name == "BM_SweepAllItems") return &sweep_;
        if (name == "BM_CopyFinishedObjects") return &copy_;
        return nullptr;
    }

    benchmark::BenchmarkReporter& inner_;
    bool console_;
    Times sweep_, copy_;
};

// The defaults above, placed before the caller's arguments so that any flag
// the caller gives wins.
std::vector<char*> withDefaults(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    static char tabular[] = "--benchmark_counters_tabular=true";
    std::vector<char*> args{argv[0], repetitions, interleaving, aggregatesOnly, tabular};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = withDefaults(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    RatioReporter reporter(*display, dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
