#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/FrameComponentCost.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

using namespace QuorvEngine;

namespace RenderBench {

// An image effect that copies its image on, as the cheapest real effect would.
class CopyEffect : public ImageEffect
{
    QUORV_TYPE(CopyEffect, ImageEffect)

protected:
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override { Graphics::Blit(source, destination); }
};
QUORV_REGISTER_TYPE(CopyEffect, "Bench.CopyEffect", ImageEffect) {}

// Counts the frames it is about to be drawn in.
class Watcher : public Component
{
    QUORV_TYPE(Watcher, Component)

public:
    int64_t seen = 0;

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnWillRenderObject() override { ++seen; }
};
QUORV_REGISTER_TYPE(Watcher, "Bench.Watcher", Component) {}

}  // namespace RenderBench

using namespace RenderBench;

// One render pass: 4 cameras with 6 image effects each over 500 renderers. Items are the component
// steps the pass runs, to set beside BM_FrameStep's items (one component's frame step each).
static void BM_RenderPass(benchmark::State& state)
{
    Engine engine;
    for (int c = 0; c < 4; ++c)
    {
        Entity* eye = Entity::Create("Eye");
        auto* camera = eye->AddComponent<Camera>();
        camera->depth = static_cast<float>(c);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->targetTexture = RenderTexture::Create(64, 36, 24);
        for (int e = 0; e < 6; ++e)
            eye->AddComponent<CopyEffect>();
    }
    for (int r = 0; r < 500; ++r)
    {
        Entity* shown = Entity::Create("Shown");
        shown->AddComponent<MeshRenderer>();
        shown->AddComponent<Watcher>();
    }
    engine.Step(1 / 30.0f);
    for (auto _ : state)
        RenderPass::Run();
    state.SetItemsProcessed(state.iterations() * 4 * (500 + 6));
}
BENCHMARK(BM_RenderPass);

namespace RenderBench {

// Ripples a mesh each frame from its rest pose, as a flag in the wind does: every vertex moved, the
// vertices written back, the bounds recomputed.
class Rippler : public Component
{
    QUORV_TYPE(Rippler, Component)

public:
    Mesh* mesh = nullptr;
    std::vector<Vector3> rest;
    std::vector<Vector3> current;
    float time = 0;

protected:
    void Update() override
    {
        time += 1 / 30.0f;
        for (size_t i = 0; i < rest.size(); ++i)
            current[i] = rest[i] + Vector3(0, 0.1f * std::sin(rest[i].x + time), 0.05f * std::cos(rest[i].y + time));
        mesh->SetVertices(current);
        mesh->RecalculateBounds();
    }
};
QUORV_REGISTER_TYPE(Rippler, "Bench.Rippler", Component) {}

}  // namespace RenderBench

// One frame that rewrites a 1,000-vertex mesh. component_multiple is the frame's fastest time over what
// one component adds to a BM_FrameStep frame.
static void BM_MeshRewrite(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    auto* rippler = Entity::Create("Flag")->AddComponent<RenderBench::Rippler>();
    for (int32_t i = 0; i < 1000; ++i)
        rippler->rest.emplace_back(static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0.0f);
    rippler->current = rippler->rest;
    rippler->mesh = Mesh::Create("Flag");
    rippler->mesh->MarkDynamic();
    rippler->mesh->SetVertices(rippler->rest);
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, 1000);
}
BENCHMARK(BM_MeshRewrite);
