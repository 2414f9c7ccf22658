#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "timeline/MotionAnimationTrack.h"

namespace {

using EngineData::MotionAnimationPositionTrack;
using QuorvEngine::Vector3;

// 10,000 reads at neighbouring times across a 1,000-point position track, as consecutive frames read
// it, against the same reads with the search cache reset before each (every read then scans from the
// start). vs_uncached is the cached pass's time over the uncached one's, from the fastest of each.
void BM_MotionTrackSequentialReads(benchmark::State& state)
{
    MotionAnimationPositionTrack track;
    for (int32_t i = 0; i < 1000; ++i)
        track.AddPoint(static_cast<float>(i) * 0.1f, Vector3(static_cast<float>(i), 0.0f, static_cast<float>(i % 7)));
    constexpr int32_t c_reads = 10000;
    constexpr float c_step = 100.0f / c_reads;
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state) {
        sideBySide.Run(
            state,
            [&] {
                float sum = 0.0f;
                for (int32_t i = 0; i < c_reads; ++i) {
                    track.m_lastPrevEvalIdx = -1;
                    sum += track.GetInterpolatedValueAtTime(static_cast<float>(i) * c_step).x;
                }
                benchmark::DoNotOptimize(sum);
            },
            [&] {
                float sum = 0.0f;
                track.m_lastPrevEvalIdx = -1;
                for (int32_t i = 0; i < c_reads; ++i)
                    sum += track.GetInterpolatedValueAtTime(static_cast<float>(i) * c_step).x;
                benchmark::DoNotOptimize(sum);
            });
    }
    state.counters["vs_uncached"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetItemsProcessed(state.iterations() * c_reads);
}
BENCHMARK(BM_MotionTrackSequentialReads)->UseManualTime();

}  // namespace
