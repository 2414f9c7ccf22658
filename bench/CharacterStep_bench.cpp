// The free-roam character's frame step while it walks by stick along a wall of the navigation mesh
// (five traces, the locomotion blend, root motion through its agent), while another character's push
// plays, and while it turns back at a boundary, each as a multiple of one component's share of a
// BM_FrameStep frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BootGameMaster.h"
#include "FrameComponentCost.h"
#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "actors/PushCharacter.h"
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
#include "tests/support/WalkScene.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/RootMotionData.h"
#include "ui/input/IThumbstick.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

// Stands in for a thumbstick held fully forward: vertical 1, horizontal 0, the same in every
// frame, so the walk doesn't depend on a device.
class ForwardStick : public IThumbstick
{
public:
    eJoystickKey GetHorizontalKey() override { return eJoystickKey::kLeftStickX; }
    float GetHoriztonalAxisValue() override { return 0.0f; }
    eJoystickKey GetVerticalKey() override { return eJoystickKey::kLeftStickY; }
    float GetVerticalAxisValue() override { return 1.0f; }
};

// Makes the controller's Update callable from outside, so that one character's step can be timed
// without the rest of the engine's frame.
class SteppedController : public CharController
{
public:
    void Step() { Update(); }
};

enum class Motion
{
    kWalk,
    kPushed,
    kBoundary,
};

// Sets up the same scene for the three motions, lets the character walk, starts the chosen motion
// and then times single controller steps from a fixed spot.
void CharacterStep(benchmark::State& state, Motion motion)
{
    const double component = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    GameMaster* master = BrimorBench::BootGameMaster(engine);
    master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    master->OverrideFollowCam(Entity::Create("Follow", engine.entryScene())->AddComponent<FollowCamera>());

    Scene* scene = engine.entryScene();
    float edgeX = 0;
    BrimorTest::BuildWalkSquare(scene, edgeX);
    BrimorTest::ForwardWalkSet walk;
    CharAnimSet* set = walk.set;
    // Long one-off clips, so the measured steps stay inside the motion.
    std::vector<std::unique_ptr<AnimationClip>> oneOffs;
    walk.clips[CharAnimSet::kBoundary]->length = 1000;
    // Fills the slots the walk set left empty, so that every index below kNumAnims has a clip.
    // With 6 clips present and 9 slots, it would add 6, 7 and 8. The set gets plain pointers, so
    // oneOffs must outlive its use.
    for (int32_t slot = static_cast<int32_t>(set->m_clips.size()); slot < CharAnimSet::kNumAnims; ++slot)
    {
        oneOffs.push_back(std::make_unique<AnimationClip>());
        oneOffs.back()->length = 1000;
        set->m_clips.emplace_back(oneOffs.back().get());
    }
    Entity* rig = Entity::Create("Quenna", scene);
    // Inactive until the default set is assigned, so the controller doesn't become active without
    // its clips.
    rig->SetActive(false);
    SteppedController* character = rig->AddComponent<SteppedController>();
    character->m_DefaultAnimSet = set;
    rig->SetActive(true);
    ForwardStick stick;
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    // The start lies 0.06 short of the edge that BuildWalkSquare reports, which keeps the
    // character beside the wall.
    const Vector3 start(edgeX - 0.06f, 0, -3);
    character->m_navAgent->Warp(start);
    // One second of walking comes first, so a push or boundary turn begins from a walk already
    // under way.
    for (int32_t frame = 0; frame < 30; ++frame)
        engine.Step(1 / 30.0f);
    Entity* walker = Entity::Create("Walker", scene);
    // The walker stands 0.3 further along x, thus 0.24 past the edge. It exists in all three
    // motions, but becomes a push character only for kPushed.
    walker->transform()->SetPosition(start + Vector3(0.3f, 0, 0));
    if (motion == Motion::kPushed)
    {
        character->m_trigger = 1;
        character->m_nearestChar = walker->AddComponent<PushCharacter>();
        character->m_nearestDirection = Vector3(-0.1f, 0, -0.05f);
        character->m_pushAnim = true;
    }
    else if (motion == Motion::kBoundary)
        character->m_boundaryAnim = true;
    // Five more frames carry the character into the motion before timing starts.
    for (int32_t frame = 0; frame < 5; ++frame)
        engine.Step(1 / 30.0f);

    int64_t allocations = 0;
    int64_t steps = 0;
    double fastest = 1e9;
    for (auto _ : state)
    {
        // Going back to the start, outside the timed span, keeps the steps comparable; otherwise
        // the character would move along the wall from one iteration to the next.
        character->m_navAgent->Warp(start);
        const auto begin = std::chrono::steady_clock::now();
        {
            BrimorTest::AllocationCounter counter;
            character->Step();
            allocations += counter.count();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // The fastest step is the one least disturbed by other work on the machine; 1e9 merely
        // lets the first reading win.
        fastest = std::min(fastest, seconds);
        state.SetIterationTime(seconds);
        ++steps;
    }
    state.counters["vs_one_component"] = fastest / component;
    // The guard avoids dividing zero by zero when no step ran; 7 allocations over 2 steps give
    // 3.5.
    state.counters["allocations_per_step"] = steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    // The stick is a local registered by address, so it must be withdrawn before this function
    // returns.
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
    // Drops the navigation mesh so that the square built here doesn't carry over into the next
    // run.
    NavMesh::DropAll();
}
void BM_CharacterStep(benchmark::State& state) { CharacterStep(state, Motion::kWalk); }
void BM_CharacterStepPushed(benchmark::State& state) { CharacterStep(state, Motion::kPushed); }
void BM_CharacterStepBoundary(benchmark::State& state) { CharacterStep(state, Motion::kBoundary); }
// Manual time makes the library report the seconds passed to SetIterationTime, leaving out the
// warp.
BENCHMARK(BM_CharacterStep)->UseManualTime();
BENCHMARK(BM_CharacterStepPushed)->UseManualTime();
BENCHMARK(BM_CharacterStepBoundary)->UseManualTime();

}  // namespace
