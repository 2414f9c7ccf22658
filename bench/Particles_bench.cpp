// A frame with a thousand playing particle systems against the same frame without them; compare the two
// as a ratio. And a frame of systems whose live particles are moved by hand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

#include "bench/FrameComponentCost.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"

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

namespace {

// Moves the live particles of its systems itself each frame, as moths do: reads them all, changes
// each, writes them back, into a buffer kept from frame to frame.
class ParticleMover : public Component
{
    QUORV_TYPE(ParticleMover, Component)

public:
    std::vector<ParticleSystem*> systems;
    std::vector<ParticleSystem::Particle> buffer = std::vector<ParticleSystem::Particle>(200);

protected:
    void Update() override
    {
        for (ParticleSystem* system : systems)
        {
            const int32_t count = system->GetParticles(buffer);
            for (int32_t i = 0; i < count; ++i)
            {
                ParticleSystem::Particle& p = buffer[static_cast<size_t>(i)];
                p.position.y = std::sin(p.position.x + p.remainingLifetime);
                p.remainingLifetime = 6;
            }
            system->SetParticles(std::span(buffer.data(), static_cast<size_t>(count)));
        }
    }
};
QUORV_REGISTER_TYPE(ParticleMover, "Bench.ParticleMover", Component) {}

}  // namespace

// One frame over 50 systems of 200 live particles whose particles are all read, changed and written
// back. component_multiple is the frame's fastest time over what one component adds to a BM_FrameStep
// frame.
static void BM_ParticleStep(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    auto* mover = Entity::Create("Moths")->AddComponent<ParticleMover>();
    for (int32_t i = 0; i < 50; ++i)
    {
        auto* ps = Entity::Create("Swarm")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->maxParticles = 200;
        ps->Emit(200);
        mover->systems.push_back(ps);
    }
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, 50 * 200);
}
BENCHMARK(BM_ParticleStep);
