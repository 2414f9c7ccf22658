// The free-roam character's frame step while it walks by stick along a wall of the navigation mesh
// (five traces, the locomotion blend, root motion through its agent), as a multiple of one
// component's share of a BM_FrameStep frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BootGameMaster.h"
#include "FrameComponentCost.h"
#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/MeshFilter.h"
#include "foundation/json/JsonSerializer.h"
#include "game/master/GameModeManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/RootMotionData.h"
#include "ui/input/IThumbstick.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

class ForwardStick : public IThumbstick
{
public:
    eJoystickKey GetHorizontalKey() override { return eJoystickKey::kLeftStickX; }
    float GetHoriztonalAxisValue() override { return 0.0f; }
    eJoystickKey GetVerticalKey() override { return eJoystickKey::kLeftStickY; }
    float GetVerticalAxisValue() override { return 1.0f; }
};

class SteppedController : public CharController
{
public:
    void Step() { Update(); }
};

void BM_CharacterStep(benchmark::State& state)
{
    const double component = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    GameMaster* master = BrimorBench::BootGameMaster(engine);
    master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    master->OverrideFollowCam(Entity::Create("Follow", engine.entryScene())->AddComponent<FollowCamera>());

    Scene* scene = engine.entryScene();
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    Entity* ground = Entity::Create("Ground", scene);
    ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ground->AddComponent<NavMeshSource>();
    NavMesh::BuildForScene(scene);
    NavMeshHit edge;
    NavMesh::Raycast(Vector3::zero, Vector3(10, 0, 0), edge);

    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<TextAsset>> texts;
    Entity* setNode = Entity::CreateTemplate("WalkSet");
    CharAnimSet* set = setNode->AddComponent<CharAnimSet>();
    EngineData::RootMotionData forward;
    forward.transZ = BrimorTest::LineCurve(100.0f);
    const std::string text = DataEditor::JsonSerializer::SerializeObject(forward, DataEditor::JsonFormat::kMinimal);
    for (int32_t slot = 0; slot < 6; ++slot)
    {
        clips.push_back(std::make_unique<AnimationClip>());
        clips.back()->length = 1.0f;
        set->m_clips.emplace_back(clips.back().get());
        texts.push_back(std::make_unique<TextAsset>("Forward", std::vector<uint8_t>(text.begin(), text.end())));
        set->m_motionDataAssets.emplace_back(slot == 0 ? nullptr : texts.back().get());
    }
    Entity* rig = Entity::Create("Quenna", scene);
    rig->SetActive(false);
    SteppedController* character = rig->AddComponent<SteppedController>();
    character->m_DefaultAnimSet = set;
    rig->SetActive(true);
    ForwardStick stick;
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    const Vector3 start(edge.position.x - 0.06f, 0, -3);
    character->m_navAgent->Warp(start);
    for (int32_t frame = 0; frame < 30; ++frame)
        engine.Step(1 / 30.0f);

    int64_t allocations = 0;
    int64_t steps = 0;
    double fastest = 1e9;
    for (auto _ : state)
    {
        character->m_navAgent->Warp(start);
        const auto begin = std::chrono::steady_clock::now();
        {
            BrimorTest::AllocationCounter counter;
            character->Step();
            allocations += counter.count();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        fastest = std::min(fastest, seconds);
        state.SetIterationTime(seconds);
        ++steps;
    }
    state.counters["vs_one_component"] = fastest / component;
    state.counters["allocations_per_step"] = steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
    NavMesh::DropAll();
}
BENCHMARK(BM_CharacterStep)->UseManualTime();

}  // namespace
