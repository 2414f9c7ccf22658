// A free-roam frame over 50 hotspots with sub-colliders while the character walks through them (trigger
// enter, stay and exit steps, the HUD's registrations) and the selection moves on by one hotspot, its
// highlight flagged and cleared, as a multiple of one component's share of a BM_FrameStep frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "FrameComponentCost.h"
#include "engine/core/Engine.h"
#include "tests/support/HotspotScene.h"

static void BM_HotspotFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    QuorvEngine::Engine engine;
    BrimorTest::HotspotScene scene(engine.entryScene());
    engine.Step(1 / 30.0f);
    scene.Bind();
    for (int32_t frame = 0; frame < BrimorTest::HotspotScene::c_walkFrames; ++frame)
    {
        scene.Advance();
        engine.Step(1 / 30.0f);
    }
    double fastest = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        scene.Advance();
        engine.Step(1 / 30.0f);
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["component_multiple"] = fastest / perComponent;
}
BENCHMARK(BM_HotspotFrame);
