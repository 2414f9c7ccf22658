// Cost of a frame of burning scenery and ambient life: a fire of 4 lines of 10 corners with its flame,
// smoke, rising-flame and ember systems, 10 moth swarms and a 1,000-vertex flag. component_multiple
// reads the whole frame as a multiple of one component's frame in BM_FrameStep; warm_allocations counts
// heap allocations over 100 warm frames (particle and vertex buffers are reused, so it stays 0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FrameComponentCost.h"
#include "bench/WarmFrameAllocations.h"
#include "effects/FireController.h"
#include "effects/FireLine.h"
#include "effects/FirePoint.h"
#include "effects/FlagRipple.h"
#include "effects/MothParticles.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshFilter.h"

using namespace QuorvEngine;

namespace {

ParticleSystem* System(const std::string& name, float lifetime)
{
    auto* system = Entity::Create(name)->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emissionEnabled = false;
    system->startLifetime = lifetime;
    system->startSpeedMultiplier = 0.5f;
    return system;
}

void BuildFire()
{
    Entity* root = Entity::Create("Fire");
    auto* fire = root->AddComponent<FireController>();
    fire->m_emissionRate = 4.0f;
    fire->m_fireSystem = System("Flames", 1.0f);
    fire->m_smokeSystem = System("Smoke", 2.0f);
    fire->m_risingFlameSystem = System("Rising", 1.0f);
    fire->m_emberSystem = System("Embers", 1.5f);
    for (int32_t l = 0; l < 4; ++l)
    {
        Entity* line = Entity::Create("Line" + std::to_string(l));
        line->transform()->SetParent(root->transform(), false);
        line->AddComponent<FireLine>();
        for (int32_t c = 0; c < 10; ++c)
        {
            Entity* corner = Entity::Create("Corner" + std::to_string(c));
            corner->transform()->SetParent(line->transform(), false);
            corner->transform()->SetLocalPosition(Vector3(static_cast<float>(c) * 0.5f, 0.0f, static_cast<float>(l)));
            corner->AddComponent<FirePoint>()->m_startTime = static_cast<float>(c) * 0.1f;
        }
    }
}

void BuildMoths(int32_t swarms)
{
    for (int32_t i = 0; i < swarms; ++i)
    {
        Entity* lamp = Entity::Create("Lamp" + std::to_string(i));
        lamp->transform()->SetPosition(Vector3(static_cast<float>(i) * 3.0f, 3.0f, 0.0f));
        auto* system = lamp->AddComponent<ParticleSystem>();
        system->maxParticles = 20;
        system->rateOverTime = 0.0f;
        system->startSpeedMultiplier = 0.0f;
        system->Emit(20);
        lamp->AddComponent<MothParticles>();
    }
}

void BuildFlag(int32_t vertices)
{
    Entity* node = Entity::Create("Flag");
    Mesh* mesh = Mesh::Create("Flag");
    std::vector<Vector3> points;
    for (int32_t i = 0; i < vertices; ++i)
        points.emplace_back(static_cast<float>(i % 40) * 0.05f, static_cast<float>(i / 40) * 0.05f, 0.0f);
    mesh->SetVertices(points);
    for (int32_t i = 0; i < vertices; ++i)
    {
        const auto shade = static_cast<uint8_t>(i % 40 == 0 ? 255 : 255 - (i % 40) * 6);
        mesh->colors32.emplace_back(shade, shade, shade, 255);
    }
    node->AddComponent<MeshFilter>()->sharedMesh = mesh;
    node->AddComponent<FlagRipple>();
}

}  // namespace

static void BM_FireFrame(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Random::InitState(1);
    Engine engine;
    BuildFire();
    BuildMoths(10);
    BuildFlag(1000);
    // Ten seconds in, every corner burns and the particle counts have settled.
    for (int32_t i = 0; i < 300; ++i)
        engine.Step(1 / 30.0f);
    state.counters["warm_allocations"] = BrimorBench::WarmFrameAllocations([&] { engine.Step(1 / 30.0f); }, 100);
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, 4 * 10 + 10 + 1);
}
BENCHMARK(BM_FireFrame);
