// Cost of trigger notices and sphere casts. Items are whole fixed steps and whole casts; each reports
// component_multiple, its fastest time over what one component adds to a frame of BM_FrameStep.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FrameComponentCost.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace QuorvEngine;

// 200 trigger boxes on a 20 × 10 grid and 20 kinematic capsules walking through them; one fixed step
// (0.02 s) per iteration.
static void BM_TriggerStep(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    for (int32_t i = 0; i < 200; ++i)
    {
        Entity* e = Entity::Create("Zone");
        e->transform()->SetPosition({static_cast<float>(i % 20) * 3.0f, 0, static_cast<float>(i / 20) * 3.0f});
        auto* box = e->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
    }
    std::vector<Transform*> walkers;
    for (int32_t i = 0; i < 20; ++i)
    {
        Entity* e = Entity::Create("Walker");
        e->AddComponent<CapsuleCollider>();
        e->AddComponent<Rigidbody>()->SetIsKinematic(true);
        e->transform()->SetPosition({0, 0, static_cast<float>(i % 10) * 3.0f});
        walkers.push_back(e->transform());
    }
    engine.Step(0.02f);
    float x = 0;
    const double fastest = EngineBench::FastestIteration(state, [&] {
        x = x > 57 ? 0 : x + 0.25f;
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->SetPosition({x, 0, static_cast<float>(i % 10) * 3.0f + 0.5f});
        engine.Step(0.02f);
    });
    state.SetItemsProcessed(state.iterations());
    state.counters["component_multiple"] = fastest / perComponent;
}
BENCHMARK(BM_TriggerStep);

// A sphere cast collecting every hit through a 25 × 20 field of 500 boxes, each cast along one row.
static void BM_SphereCastHits(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    for (int32_t i = 0; i < 500; ++i)
    {
        Entity* e = Entity::Create("Box");
        e->transform()->SetPosition({static_cast<float>(i % 25) * 2.0f, 0, static_cast<float>(i / 25) * 2.0f});
        e->AddComponent<BoxCollider>();
    }
    engine.Step(1 / 30.0f);
    std::vector<RaycastHit> hits;
    int32_t row = 0;
    const double fastest = EngineBench::FastestIteration(state, [&] {
        Ray ray({-5, 0, static_cast<float>(row) * 2.0f}, Vector3::right);
        row = (row + 1) % 20;
        benchmark::DoNotOptimize(Physics::SphereCastAll(ray, 0.2f, hits, 100));
    });
    state.SetItemsProcessed(state.iterations());
    state.counters["component_multiple"] = fastest / perComponent;
}
BENCHMARK(BM_SphereCastHits);
