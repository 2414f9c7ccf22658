#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "tests/camera/CameraFullPush.h"

namespace {

using QuorvEngine::Camera;
using QuorvEngine::Entity;

class PushTicker : public QuorvEngine::Component
{
    QUORV_TYPE(PushTicker, QuorvEngine::Component)

public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

QUORV_REGISTER_TYPE(PushTicker, "Bench.PushTicker", QuorvEngine::Component) {}

Camera* AddCamera(Entity* node)
{
    node->AddComponent<QuorvEngine::PostProcessingBehaviour>()->profile = QuorvEngine::PostProcessingProfile::Create();
    return node->AddComponent<Camera>();
}

// One full push onto a main camera with three linked cameras, against a frame step over 1,000 entities
// of one component each. vs_one_component is the push's time over one component's share of the frame,
// from the fastest of each.
void BM_CameraPush(benchmark::State& state)
{
    QuorvEngine::Engine engine;
    Entity* rig = Entity::Create("Rig");
    Camera* main = AddCamera(rig);
    for (int32_t i = 0; i < 3; ++i)
    {
        Entity* linked = Entity::Create("Linked");
        linked->transform()->SetParent(rig->transform(), false);
        AddCamera(linked);
    }
    BrimorMainCamera::SetMain(main);
    constexpr int32_t c_components = 1000;
    for (int32_t i = 0; i < c_components; ++i)
        Entity::Create("e")->AddComponent<PushTicker>();
    engine.Step(1 / 30.0f);
    BrimorTest::FullCameraPush();
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
        sideBySide.Run(state, [&] { engine.Step(1 / 30.0f); }, [] { BrimorTest::FullCameraPush(); });
    state.counters["vs_one_component"] = sideBySide.fastestOurs() / (sideBySide.fastestTheirs() / c_components);
    BrimorMainCamera::SetMain(nullptr);
    CameraUtils::ResetAffectedCameras();
}
BENCHMARK(BM_CameraPush)->UseManualTime();

}  // namespace
