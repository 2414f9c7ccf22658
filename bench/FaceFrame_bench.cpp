// Cost of the story actors' faces in a frame: 32 actors, each with an emotion event, a spoken line
// and two look-at events active, through one main-timeline frame (the tick that hands out emotion and
// viseme weights, the post-update step that turns them into clip states and samples the rig, and the
// late pass that mixes the two look-ats). Items are actors; actor_multiple reads one actor's share as a
// multiple of one component's frame in BM_FrameStep, and warm_allocations counts the heap allocations
// of the last measured frame (none is the rule).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "FrameComponentCost.h"
#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "engine/core/Engine.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "storydata/ModeObject.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FaceFrameScene.h"
#include "timeline/TimelineManager.h"

static void BM_FaceFrame(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    {
        QuorvEngine::Engine engine;
        GameMaster* master = BrimorBench::BootGameMaster(engine);
        engine.Step(1 / 30.0f);
        DataEditor::ModeObject mode;
        if (master != nullptr && master->m_graphManager)
            master->m_graphManager->SetCurrentMode(&mode);
        const int64_t count = state.range(0);
        {
            BrimorTest::FaceFrameScene scene(mode);
            for (int64_t a = 0; a < count; ++a)
                scene.AddActor("Face" + std::to_string(a));
            scene.Frame();
            scene.Frame();
            using Clock = std::chrono::steady_clock;
            double fastest = 1e9;
            int64_t allocations = 0;
            for (auto _ : state)
            {
                BrimorTest::AllocationCounter counter;
                const Clock::time_point start = Clock::now();
                scene.Frame();
                fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
                allocations = counter.count();
            }
            state.SetItemsProcessed(state.iterations() * count);
            state.counters["actor_multiple"] = fastest / static_cast<double>(count) / perComponent;
            state.counters["warm_allocations"] = static_cast<double>(allocations);
        }
        if (master != nullptr && master->m_graphManager)
            master->m_graphManager->SetCurrentMode(nullptr);
        TimelineManager::ResetForTests();
    }
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_FaceFrame)->Arg(32);
