// A frame of navigation agents walking paths on a mesh that ten carving obstacles cut. Items are agents;
// agent_multiple is one agent's share of the fastest frame over what one component adds to a frame of
// BM_FrameStep, and the 8 and 64 agent runs show whether the cost per agent stays flat.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FrameComponentCost.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/MeshFilter.h"

using namespace QuorvEngine;

static void BM_NavAgents(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    Scene* scene = engine.CreateScene("Field");
    Mesh* mesh = Mesh::Create("Ground");
    mesh->SetVertices({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    Entity* ground = Entity::Create("Ground", scene);
    ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ground->AddComponent<NavMeshSource>();
    NavMesh::BuildForScene(scene);
    for (int i = 0; i < 10; ++i)
    {
        Entity* post = Entity::Create("Post", scene);
        post->transform()->SetPosition({-12.0f + 6.0f * static_cast<float>(i % 5), 0, i < 5 ? -6.0f : 6.0f});
        post->AddComponent<NavMeshObstacle>()->SetCarving(true);
    }
    const auto count = static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i)
    {
        Entity* walker = Entity::Create("Walker", scene);
        float z = -18.0f + 36.0f * static_cast<float>(i) / static_cast<float>(count);
        walker->transform()->SetPosition({-18, 0, z});
        agents.push_back(walker->AddComponent<NavMeshAgent>());
    }
    // An agent that arrived turns back across the field, so every agent walks in every frame.
    auto plan = [&agents] {
        for (NavMeshAgent* agent : agents)
            if (!agent->hasPath())
            {
                Vector3 at = agent->transform()->position();
                agent->SetDestination({at.x < 0 ? 18.0f : -18.0f, 0, at.z});
            }
    };
    plan();
    engine.Step(1 / 30.0f);
    const double fastest = EngineBench::FastestIteration(state, [&] {
        engine.Step(1 / 30.0f);
        plan();
    });
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["agent_multiple"] = fastest / static_cast<double>(count) / perComponent;
}
BENCHMARK(BM_NavAgents)->Arg(8)->Arg(32)->Arg(64);
