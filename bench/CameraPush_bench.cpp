#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"

namespace {

using QuorvEngine::Camera;
using QuorvEngine::Color32;
using QuorvEngine::Entity;
using QuorvEngine::Vector3;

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

// Every story-camera value pushed once, as a story camera does each frame it applies its values.
void FullPush()
{
    CameraUtils::SetMainCameraLocalPosition(Vector3(1, 2, 3));
    CameraUtils::SetMainCameraRotation(QuorvEngine::Quaternion(0, 0, 0, 1));
    CameraUtils::SetMainCameraViewValues(35, 100, 0.1f, false, 5, 1280);
    CameraUtils::SetMainCameraColorStrokesValues(true, Vector3(1, 1, 1), Vector3(2, 2, 2), Color32(1, 2, 3, 4),
                                                 Vector3(3, 3, 3), Vector3(4, 4, 4), Color32(5, 6, 7, 8));
    CameraUtils::SetMainCameraDOFValues(true, false, 3, 50, 2.8f, 2, false);
    CameraUtils::SetMainCameraCCValues(false, 2, 2, 1);
    CameraUtils::SetMainCameraVignetteAndChromaticAberrationValues(true, 0.3f, 0.2f, 0.1f);
    CameraUtils::SetMainCameraGlobalFogValues(true, Color32(10, 20, 30, 255), 1, 100);
    CameraUtils::SetMainCameraFadeValue(0.0f, Color32(0, 0, 0, 255));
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
    FullPush();
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
        sideBySide.Run(state, [&] { engine.Step(1 / 30.0f); }, [] { FullPush(); });
    state.counters["vs_one_component"] = sideBySide.fastestOurs() / (sideBySide.fastestTheirs() / c_components);
    BrimorMainCamera::SetMain(nullptr);
    CameraUtils::ResetAffectedCameras();
}
BENCHMARK(BM_CameraPush)->UseManualTime();

}  // namespace
