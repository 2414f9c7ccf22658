#include <benchmark/benchmark.h>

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
