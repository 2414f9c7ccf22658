// Frame cost of the engine core: the per-frame walk over components and the routine scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "bench/FrameComponentCost.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

namespace EngineBench {

QUORV_REGISTER_TYPE(Ticker, "Bench.Ticker", Component) {}

Routine Loop(int64_t* resumes)
{
    for (;;)
    {
        ++*resumes;
        co_await NextFrame{};
    }
}

}  // namespace EngineBench

using namespace EngineBench;

// One frame over a scene of entities with a component each, in a hierarchy of ten children per parent.
static void BM_FrameStep(benchmark::State& state)
{
    Engine engine;
    const int64_t count = state.range(0);
    AddTickerScene(count);
    engine.Step(1 / 30.0f);
    for (auto _ : state)
        engine.Step(1 / 30.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000);

// Resuming routines that wait a frame each.
static void BM_RoutineResume(benchmark::State& state)
{
    Engine engine;
    const int64_t count = state.range(0);
    int64_t resumes = 0;
    Entity* host = Entity::Create("host");
    auto* ticker = host->AddComponent<Ticker>();
    for (int64_t i = 0; i < count; ++i)
        ticker->StartCoroutine(Loop(&resumes));
    for (auto _ : state)
        engine.Step(1 / 30.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

// Instantiating a template of a hundred entities.
static void BM_Instantiate(benchmark::State& state)
{
    Engine engine;
    Entity* root = Entity::CreateTemplate("root");
    for (int i = 0; i < 99; ++i)
    {
        Entity* child = Entity::CreateTemplate("child");
        child->AddComponent<Ticker>();
        child->transform()->SetParent(root->transform(), false);
    }
    for (auto _ : state)
    {
        Entity* copy = Instantiate(root);
        DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Instantiate);
