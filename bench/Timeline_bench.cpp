// Frame cost of the story clocks: the timeline manager's two passes over many bound sequence timelines,
// against a bare loop that calls the same listeners with the same records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/QuietOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "foundation/output/Output.h"
#include "story/Sequence.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

namespace {

constexpr int32_t c_timelines = 30;
constexpr int32_t c_listenersPerTimeline = 40;

}  // namespace

// One frame (the per-frame and the late pass) over 30 playing sequence timelines of 40 listeners each,
// and, back to back in every iteration so that a shared machine's load falls on both alike, a bare loop
// calling the same 1200 listeners with a record each. speed_vs_bare_loop is the bare loop's time over
// the frame's, from the fastest of each; the time shown is the frame's.
static void BM_TimelineFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    {
        QuorvEngine::Engine engine;
        QuorvEngine::Entity::Create("Timelines", engine.entryScene())->AddComponent<TimelineManager>();
        engine.Step(1.0f / 30.0f);
        TimelineManager::GetTimeline()->UpdateSceneTime(0.0f, TimelineGamePlayState::Play);

        int64_t calls = 0;
        const auto listener = [&calls](Timeline::TimelineInfo info) { calls += info.CurrentTime > 0.0f ? 1 : 2; };
        std::vector<std::unique_ptr<PlotloomData::Sequence>> sequences;
        std::vector<std::function<void(Timeline::TimelineInfo)>> bare;
        std::vector<Timeline*> timelines;
        std::vector<int32_t> keys(c_timelines * c_listenersPerTimeline);
        for (int32_t i = 0; i < c_timelines; ++i)
        {
            sequences.push_back(std::make_unique<PlotloomData::Sequence>());
            sequences.back()->nodeName = "Seq_" + std::to_string(i);
            sequences.back()->sequenceEndTime = 1e6f;
            TimelineManager::StartTimelineFor(sequences.back().get(), 0.0f, true, false, false);
            Timeline* timeline = TimelineManager::GetTimeline(sequences.back().get());
            timelines.push_back(timeline);
            for (int32_t j = 0; j < c_listenersPerTimeline; ++j)
            {
                timeline->RegisterForTimeChange(Timeline::TimeChangedFunc::Keyed(&keys[i * c_listenersPerTimeline + j], listener), nullptr);
                bare.emplace_back(listener);
            }
        }
        TimelineManager::UpdateCurrentTimelinesForFrame();
        TimelineManager::UpdateLateCurrentTimelinesForFrame();

        double fastestFrame = 1e9;
        double fastestBare = 1e9;
        for (auto _ : state)
        {
            const Clock::time_point start = Clock::now();
            TimelineManager::UpdateCurrentTimelinesForFrame();
            TimelineManager::UpdateLateCurrentTimelinesForFrame();
            const Clock::time_point framed = Clock::now();
            for (int32_t i = 0; i < c_timelines; ++i)
            {
                const Timeline::TimelineInfo info = timelines[i]->CurrentTimelineInfo();
                for (int32_t j = 0; j < c_listenersPerTimeline; ++j)
                    bare[i * c_listenersPerTimeline + j](info);
            }
            const Clock::time_point bared = Clock::now();
            benchmark::DoNotOptimize(calls);
            const double frameSeconds = std::chrono::duration<double>(framed - start).count();
            fastestFrame = std::min(fastestFrame, frameSeconds);
            fastestBare = std::min(fastestBare, std::chrono::duration<double>(bared - framed).count());
            state.SetIterationTime(frameSeconds);
        }
        state.SetItemsProcessed(state.iterations() * c_timelines * c_listenersPerTimeline);
        state.counters["speed_vs_bare_loop"] = fastestBare / fastestFrame;
        state.counters["fastest_frame_us"] = fastestFrame * 1e6;
        TimelineManager::ResetForTests();
    }
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_TimelineFrame)->UseManualTime();
