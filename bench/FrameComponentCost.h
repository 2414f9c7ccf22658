#pragma once

// The unit some per-frame benchmarks report their cost in: what one component adds to a frame of
// BM_FrameStep (Engine_bench), a scene of components that each count their two steps.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace EngineBench {

class Ticker : public QuorvEngine::Component
{
    QUORV_TYPE(Ticker, QuorvEngine::Component)

public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// count entities with a ticker each, ten children to a parent, in the running engine's entry scene.
inline void AddTickerScene(int64_t count)
{
    std::vector<QuorvEngine::Entity*> parents;
    for (int64_t i = 0; i < count; ++i)
    {
        QuorvEngine::Entity* e = QuorvEngine::Entity::Create("e");
        e->AddComponent<Ticker>();
        if (i % 10 == 0)
            parents.push_back(e);
        else
            e->transform()->SetParent(parents.back()->transform(), false);
    }
}

// Seconds one component adds to a BM_FrameStep frame: the fastest of a few hundred frames over 1,000
// components, divided by 1,000. Call it while no other engine runs.
inline double FrameSecondsPerComponent()
{
    using Clock = std::chrono::steady_clock;
    constexpr int64_t c_components = 1000;
    QuorvEngine::Engine engine;
    AddTickerScene(c_components);
    engine.Step(1 / 30.0f);
    double fastest = 1e9;
    for (int32_t frame = 0; frame < 300; ++frame)
    {
        const Clock::time_point start = Clock::now();
        engine.Step(1 / 30.0f);
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest / static_cast<double>(c_components);
}

// Runs step once per iteration and gives the fastest iteration's seconds, the least disturbed on a
// shared machine.
template <class Step>
double FastestIteration(benchmark::State& state, Step&& step)
{
    using Clock = std::chrono::steady_clock;
    double fastest = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        step();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest;
}

// Steps the engine once per iteration and reports component_multiple: the fastest frame over
// perComponent (FrameSecondsPerComponent, taken before the engine was made), and items a frame.
inline void TimeFramesAgainstComponents(benchmark::State& state, QuorvEngine::Engine& engine, double perComponent,
                                        int64_t itemsPerFrame)
{
    engine.Step(1 / 30.0f);
    const double fastest = FastestIteration(state, [&] { engine.Step(1 / 30.0f); });
    state.SetItemsProcessed(state.iterations() * itemsPerFrame);
    state.counters["component_multiple"] = fastest / perComponent;
}

}  // namespace EngineBench
