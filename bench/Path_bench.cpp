#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "storydata/BezierPath3D.h"

namespace {

using DataEditor::BezierPath3D;
using QuorvEngine::Vector3;

// A path query on a 50-segment path (a scan of the segment table and one cubic) against one bare cubic
// evaluation. vs_one_cubic is the query's time over the cubic's, from the fastest of each; it stays
// small and flat because nothing is sampled at query time.
void BM_PathGetPointAndTangent(benchmark::State& state)
{
    BezierPath3D path(Vector3(0, 0, 0), Vector3(1, 0, 0));
    for (int32_t i = 2; i <= 50; ++i)
        path.AddLastPoint(Vector3(static_cast<float>(i), static_cast<float>(i % 3), 0.0f));
    BrimorBench::SideBySide sideBySide;
    float t = 0.0f;
    Vector3 point;
    Vector3 tangent;
    for (auto _ : state) {
        t = t >= 0.99f ? 0.0f : t + 0.013f;
        sideBySide.Run(
            state,
            [&] {
                for (int32_t i = 0; i < 100; ++i)
                    benchmark::DoNotOptimize(point = path.CalculateBezierPoint(147, t));
            },
            [&] {
                for (int32_t i = 0; i < 100; ++i) {
                    path.GetPointAndTangent(t, point, tangent);
                    benchmark::DoNotOptimize(point);
                    benchmark::DoNotOptimize(tangent);
                }
            });
    }
    state.counters["vs_one_cubic"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
}
BENCHMARK(BM_PathGetPointAndTangent)->UseManualTime();

}  // namespace
