/*
 * Measures what one main-timeline tick costs a story camera with four events running, in units of
 * one engine component's share of a frame. An engine is booted with a main camera and 1,000
 * counting components, and a mode is filled with events filed under the camera. The benchmark loop
 * then hands a whole engine step and one tick to SideBySide, whose fastest times give the counter.
 * The current mode, main camera, timeline manager and output are shared state, so they are cleared
 * or restored at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraHandheldEvent.h"
#include "camera/CameraInstance.h"
#include "camera/CameraShakeEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "storydata/ModeObject.h"
#include "timeline/TimelineManager.h"

namespace {

using PlotloomData::CameraHandheldEvent;
using PlotloomData::CameraInstance;
using PlotloomData::CameraShakeEvent;

// Update does nothing but count, so a step over many of these mostly times the engine's own work
// of reaching them.
class StoryTicker : public QuorvEngine::Component
{
    QUORV_TYPE(StoryTicker, QuorvEngine::Component)

public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

QUORV_REGISTER_TYPE(StoryTicker, "Bench.StoryTicker", QuorvEngine::Component) {}

template <class T>
T* AddEvent(DataEditor::ModeObject& mode, CameraInstance& camera, int32_t id)
{
    auto event = std::make_unique<T>();
    event->duration = 1e6f;
    event->mode = &mode;
    // The ids 0 to 3 passed in keep the four names distinct; hand-held events carry the shake
    // prefix too.
    event->uniqueId = "bench-shake-" + std::to_string(id);
    event->SetOwner(&camera);
    // Taken before the move, which leaves event empty. The mode's list owns the object from then
    // on, so the returned pointer is only borrowed.
    T* raw = event.get();
    mode.timelineEventsPerSceneObject[&camera].push_back(std::move(event));
    return raw;
}

// One main-timeline tick of a story camera in main control with two shake and two hand-held events
// active, against a frame step over 1,000 entities of one component each. vs_one_component is the
// tick's time over one component's share of the frame, from the fastest of each.
void BM_StoryCameraTick(benchmark::State& state)
{
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    {
        // This scope closes before the output is restored, so anything printed while the engine,
        // mode and camera are destroyed still reaches the quiet output.
        QuorvEngine::Engine engine;
        GameMaster* master = BrimorBench::BootGameMaster(engine);
        BrimorMainCamera::SetMain(QuorvEngine::Entity::Create("Eye", engine.entryScene())->AddComponent<QuorvEngine::Camera>());
        constexpr int32_t c_components = 1000;
        for (int32_t i = 0; i < c_components; ++i)
            QuorvEngine::Entity::Create("e", engine.entryScene())->AddComponent<StoryTicker>();
        engine.Step(1 / 30.0f);

        DataEditor::ModeObject mode;
        CameraInstance camera;
        camera.nodeName = "BenchCamera";
        if (master != nullptr && master->m_graphManager)
            master->m_graphManager->SetCurrentMode(&mode);
        for (int32_t i = 0; i < 2; ++i)
        {
            CameraShakeEvent* shake = AddEvent<CameraShakeEvent>(mode, camera, 2 * i);
            shake->SetTimesPerSecond(10);
            shake->xMagnitude = 0.3f;
            shake->yMagnitude = 0.1f;
            // Replaces the 1e6 from AddEvent, yet stays above the 500 at which tick wraps its
            // clock.
            shake->duration = 600.0f;
            auto* handheld = AddEvent<CameraHandheldEvent>(mode, camera, 2 * i + 1);
            handheld->SetPositionShakeSpeed(20.0f);
            handheld->SetPositionShakeMagnitude(QuorvEngine::Vector3(0.1f, 0.1f, 0.1f));
            handheld->SetRotationShakeSpeed(15.0f);
            handheld->SetRotationShakeMagnitude(QuorvEngine::Vector3(1.0f, 1.0f, 1.0f));
        }
        camera.SetControlMode(CameraInstance::eCameraControl::kMain);
        Timeline* main = TimelineManager::GetTimeline();
        float time = 0.0f;
        const auto tick = [&] {
            time = time >= 500.0f ? 0.0f : time + 1 / 30.0f;
            main->SetTime(time);
            camera.TimeChanged(main->CurrentTimelineInfo());
            camera.PostTimeChange(main->CurrentTimelineInfo());
        };
        tick();
        BrimorBench::SideBySide sideBySide;
        for (auto _ : state)
            sideBySide.Run(state, [&] { engine.Step(1 / 30.0f); }, tick);
        // With a 2 ms step one component's share is 2 us, so a 6 us tick reports 3. The step's
        // fixed costs are spread over the 1,000 as well.
        state.counters["vs_one_component"] = sideBySide.fastestOurs() / (sideBySide.fastestTheirs() / c_components);
        // The mode is a local, so the graph manager is made to drop it before the scope ends.
        if (master != nullptr && master->m_graphManager)
            master->m_graphManager->SetCurrentMode(nullptr);
        BrimorMainCamera::SetMain(nullptr);
        TimelineManager::ResetForTests();
    }
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_StoryCameraTick)->UseManualTime();

}  // namespace
