/*
 * Times the follow camera's late step by itself, with collision casts and a driven camera in play,
 * and reports it as a multiple of one component's frame cost. The unit cost is measured first,
 * because that helper runs an engine of its own. The scene is then built in a scoped engine,
 * settled with two frames and warmed with ten camera steps. In the loop the character moves before
 * each step, outside the timed part, so the camera has a new position to follow.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "actors/CharController.h"
#include "bench/BootGameMaster.h"
#include "bench/FrameComponentCost.h"
#include "bench/QuietOutput.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

// The follow camera with its late step callable on its own.
class SteppedFollowCamera : public FollowCamera
{
    QUORV_TYPE(SteppedFollowCamera, FollowCamera)

public:
    // Gives the benchmark a public way into the late step, so it can run without a whole engine
    // frame around it.
    void Step() { LateUpdate(); }
};

QUORV_REGISTER_TYPE(SteppedFollowCamera, "Bench.SteppedFollowCamera", FollowCamera) {}

// One late step of the follow camera in free roam with 200 boxes on the camera-collision layer, a
// wall through its line of sight and a driven story camera, against one component's share of a
// BM_FrameStep frame. allocs_per_step counts the heap allocations of the warm steps (0 expected: the
// casts reuse their hit list).
void BM_FollowCameraLate(benchmark::State& state)
{
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    {
        // The engine lives in this inner block, so it is destroyed before the previous output is
        // restored below.
        QuorvEngine::Engine engine;
        GameMaster* master = BrimorBench::BootGameMaster(engine);
        BrimorMainCamera::SetMain(Entity::Create("Eye", engine.entryScene())->AddComponent<QuorvEngine::Camera>());
        if (master != nullptr && master->m_gameModeManager)
            master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        auto* character = Entity::Create("Quenna", engine.entryScene())->AddComponent<CharController>();
        if (master != nullptr)
            master->SetMainCharacter(character);
        auto* follow = Entity::Create("FollowCamera", engine.entryScene())->AddComponent<SteppedFollowCamera>();
        if (master != nullptr)
            master->OverrideFollowCam(follow);

        const int32_t layer = QuorvEngine::LayerMask::NameToLayer("CameraCollision");
        // Each box is put on the camera-collision layer; on another layer it would not be part of
        // the obstacle set this benchmark describes.
        auto box = [&](const Vector3& centre, const Vector3& size) {
            Entity* node = Entity::Create("Box", engine.entryScene());
            node->SetLayer(layer);
            node->transform()->SetPosition(centre);
            node->AddComponent<QuorvEngine::BoxCollider>()->SetSize(size);
        };
        // Lays 199 small boxes in 20 columns, two heights and five depths; the wall below makes
        // 200. For i = 198 the column is 18, i / 20 % 2 is 1 and i / 40 is 4, giving the centre
        // (4.0, 0.9, -3.6).
        for (int32_t i = 0; i < 199; ++i)
            box(Vector3(-5.0f + 0.5f * static_cast<float>(i % 20), 0.5f + 0.4f * static_cast<float>(i / 20 % 2), -6.0f + 0.6f * static_cast<float>(i / 40)),
                Vector3(0.3f, 0.3f, 0.3f));
        // A wall through the camera's place behind the character, so the full collision path runs.
        box(Vector3(0.45f, 1.5f, -0.85f), Vector3(3.0f, 3.0f, 0.3f));

        PlotloomData::CameraInstance story;
        story.nodeName = "FreeroamCamera";
        engine.Step(1 / 30.0f);
        engine.Step(1 / 30.0f);
        // The camera is handed the address of a local, so it is cleared again before story goes
        // out of scope.
        follow->SetDrivenCam(&story);
        character->m_moveDirection = Vector3(0.0f, 0.0f, 1.0f);

        float z = 0.0f;
        // Walks the character forward 0.01 a call and returns it to 0 once z has passed 0.5: 0.30
        // becomes about 0.31, while 0.51 becomes 0. The position thus differs from one step to the
        // next and stays near the wall.
        auto move = [&] {
            z = z > 0.5f ? 0.0f : z + 0.01f;
            character->transform()->SetPosition(Vector3(0.0f, 0.0f, z));
        };
        // Warm-up steps let reused buffers grow before allocations are counted.
        for (int32_t i = 0; i < 10; ++i)
        {
            move();
            follow->Step();
        }

        using Clock = std::chrono::steady_clock;
        double fastest = 1e9;
        int64_t steps = 0;
        int64_t allocations = 0;
        for (auto _ : state)
        {
            move();
            // The counter starts after the move and is read after the clock stops, so neither the
            // move nor the counter's own setup enters the measured time.
            BrimorTest::AllocationCounter counter;
            const Clock::time_point start = Clock::now();
            follow->Step();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            allocations += counter.count();
            ++steps;
            fastest = std::min(fastest, seconds);
            state.SetIterationTime(seconds);
        }
        state.counters["vs_one_component"] = fastest / perComponent;
        // An average over all steps, so 5 allocations in 1,000 steps read 0.005; the guard avoids
        // dividing by zero when no step ran.
        state.counters["allocs_per_step"] = steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
        // Both pointers are dropped while the camera, the story and the engine still exist.
        follow->SetDrivenCam(nullptr);
        BrimorMainCamera::SetMain(nullptr);
    }
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_FollowCameraLate)->UseManualTime();

}  // namespace
