// The free-roam HUD's frame step over 40 registered hotspots, with the camera turning so that the verb
// menu moves on every 10 frames, against a bare loop computing the same 40 distances and view angles.
// vs_bare_choice is the step's time over the loop's, from the fastest of each.
#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "foundation/output/Output.h"
#include "tests/support/FreeRoamHUDScene.h"

namespace {

void BM_FreeRoamHUDFrame(benchmark::State& state)
{
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    auto engine = std::make_unique<QuorvEngine::Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    {
        BrimorTest::FreeRoamHUDScene scene(engine->entryScene(), *master);
        engine->Step(1.0f / 30.0f);
        for (int32_t frame = 0; frame < 400; ++frame)
            scene.Advance();
        BrimorBench::SideBySide sideBySide;
        for (auto _ : state)
            sideBySide.Run(
                state, [&] { benchmark::DoNotOptimize(scene.BareChoice()); }, [&] { scene.Advance(); });
        state.counters["vs_bare_choice"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
        FreeRoamWindow::RemoveAllTriggers();
    }
    engine.reset();
    FreeRoamWindow::ResetStatics();
    CommonTools::Output::SetInstance(std::move(previousOutput));
}

}  // namespace
BENCHMARK(BM_FreeRoamHUDFrame)->UseManualTime();
