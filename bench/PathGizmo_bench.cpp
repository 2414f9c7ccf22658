// The path gizmo's line drawing of 50 segments against the bare curve sampling it is built on
// (1,050 Bezier points: 21 a segment), side by side in one run; vs_bare_points is the drawing's time
// over the sampling's alone, from the fastest of each.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"
#include "tools/editing/Path3DGizmo.h"

using namespace QuorvEngine;

namespace {

constexpr int32_t c_segments = 50;

// The engine is declared first, so it exists before the constructor body makes entities in its
// entry scene and is destroyed last, after the path. editor and gizmo are plain pointers that this
// struct never deletes.
struct PathScene
{
    PathScene()
    {
        Entity* cameraNode = Entity::Create("Camera", engine.entryScene());
        cameraNode->SetTag("MainCamera");
        cameraNode->AddComponent<Camera>();
        path.nodeName = "Bench";
        path.bezier = std::make_unique<DataEditor::BezierPath3D>();
        // Neighbouring segments share an end point, so 50 segments take 3 * 50 + 1 = 151 points.
        // Segment s starts at index 3 * s; the last one uses points 147 to 150.
        for (int32_t i = 0; i <= 3 * c_segments; ++i)
            path.bezier->points.emplace_back(static_cast<float>(i), static_cast<float>(i % 3), 0.0f);
        editor = dynamic_cast<PlotloomData::Path3dEditor*>(path.CreateEditor(PlotloomData::Path3dEditor::StaticType()));
        path.InitEnabled(true);
        gizmo = Entity::Create("Gizmo", engine.entryScene())->AddComponent<Path3DGizmo>();
        gizmo->BindToObject(editor);
        // One frame runs here, so that it falls outside the timed loop.
        engine.Step(1.0f / 30.0f);
    }
    Engine engine;
    DataEditor::Path3D path;
    PlotloomData::Path3dEditor* editor = nullptr;
    Path3DGizmo* gizmo = nullptr;
};

void BM_PathGizmoGlRender(benchmark::State& state)
{
    PathScene scene;
    const DataEditor::BezierPath3D& curve = *scene.path.bezier;
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                Vector3 sum;
                // i * 0.05f runs from 0 to 1 with both ends included, so a joint between two
                // segments is sampled twice.
                for (int32_t s = 0; s < c_segments; ++s)
                    for (int32_t i = 0; i <= 20; ++i)
                        sum += curve.CalculateBezierPoint(3 * s, i * 0.05f);
                benchmark::DoNotOptimize(sum);
            },
            [&] {
                // The reset lies inside the timed lambda, so its cost counts towards the drawing.
                GL::Reset();
                scene.gizmo->GlRender();
                benchmark::DoNotOptimize(GL::recordedLines().data());
            });
    }
    state.SetItemsProcessed(state.iterations() * c_segments);
    // The first lambda given to Run is "theirs", the baseline, and the second is "ours".
    state.counters["vs_bare_points"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
}
BENCHMARK(BM_PathGizmoGlRender)->UseManualTime();

}  // namespace
