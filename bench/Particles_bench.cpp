// A frame with a thousand playing particle systems against the same frame without them; compare the two
// as a ratio.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

using namespace QuorvEngine;

static void FrameWithSystems(benchmark::State& state, bool withSystems)
{
    Engine engine;
    for (int32_t i = 0; i < 1000; ++i)
    {
        Entity* e = Entity::Create("Effect");
        if (withSystems)
        {
            auto* ps = e->AddComponent<ParticleSystem>();
            ps->rateOverTime = 30;
            ps->startLifetime = 2;
            ps->maxParticles = 50;
        }
    }
    for (int32_t i = 0; i < 120; ++i)  // up to the steady count
        engine.Step(1 / 30.0f);
    for (auto _ : state)
        engine.Step(1 / 30.0f);
    state.SetItemsProcessed(state.iterations());
}

static void BM_FrameWith1000ParticleSystems(benchmark::State& state) { FrameWithSystems(state, true); }
BENCHMARK(BM_FrameWith1000ParticleSystems);

static void BM_FrameWithoutParticleSystems(benchmark::State& state) { FrameWithSystems(state, false); }
BENCHMARK(BM_FrameWithoutParticleSystems);
