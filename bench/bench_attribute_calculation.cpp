// How fast the attribute calculator serves a host: the start-up registration
// of all 664 items on a fresh calculator, and one sweep that computes the
// attributes of every item against the fake host, each with a fresh object
// made from its definition, as a host asks at start-up. Both report items
// per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/attribute_calculation.h"
#include "host/fake_host.h"

namespace {

constexpr int itemCount = itemTableSize - 1;

void BM_RegisterDefinitions(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<FakeHost>();
        auto calc = std::make_unique<AttributeCalculation>();
        calc->initialize(host.get());
        state.ResumeTiming();

        calc->registerDefinitions();

        state.PauseTiming();
        benchmark::DoNotOptimize(host->registrations.data());
        calc.reset();
        host.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_RegisterDefinitions);

// A fresh object of item `id`'s class, made from its registered definition.
std::unique_ptr<CDDObject> freshObject(const AttributeCalculation& calc, std::int32_t id) {
    switch (catalogueEntry(id).kind) {
        case objectKindVariable: return std::make_unique<CDDVariable>(calc.definition(id));
        case objectKindCommand: return std::make_unique<CDDCommand>(calc.definition(id));
        case objectKindMenu: return std::make_unique<CDDMenu>(calc.definition(id));
        case objectKindMethod: return std::make_unique<CDDMethod>(calc.definition(id));
        case objectKindRefresh: return std::make_unique<CDDRefresh>(calc.definition(id));
        case objectKindUnit: return std::make_unique<CDDUnit>(calc.definition(id));
        case objectKindBlock: return std::make_unique<CDDBlock>(calc.definition(id));
        default: return nullptr;
    }
}

void BM_SweepAllItems(benchmark::State& state) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    for (auto _ : state) {
        for (std::int32_t id = 1; id <= itemCount; ++id) {
            std::unique_ptr<CDDObject> object = freshObject(calc, id);
            benchmark::DoNotOptimize(calc.calcAttributes1(0, object.get()));
        }
        state.PauseTiming();
        host.valueReads.clear();
        host.valueReadContexts.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_SweepAllItems);

}  // namespace

BENCHMARK_MAIN();
