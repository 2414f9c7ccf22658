#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

using namespace QuorvEngine;

// A panel of 200 sprites with one changing per frame: the panel's whole late-step work (updates, the
// one refill, rewriting its stretch of the draw call) against refilling that one sprite alone.
// vs_one_fill is the panel's time over the lone refill's, from the fastest of each.
void BM_PanelOneChangedSprite(benchmark::State& state)
{
    Engine engine;
    auto texture = std::make_unique<Texture2D>(256, 256, "RGBA32", false);
    auto atlas = std::make_unique<UIAtlas>();
    atlas->SetSpriteMaterial(Material::CreateForShader("Unlit/Transparent Colored"));
    atlas->SetTexture(texture.get());
    atlas->sprites.push_back({"tile", 0, 0, 32, 32, 4, 4, 4, 4, 0, 0, 0, 0});
    Entity* root = Entity::Create("Panel");
    auto* panel = root->AddComponent<UIPanel>();
    std::vector<UISprite*> sprites;
    for (int i = 0; i < 200; ++i)
    {
        Entity* e = Entity::Create("Sprite");
        e->transform()->SetParent(root->transform(), false);
        e->transform()->SetLocalPosition(Vector3(static_cast<float>(i % 20) * 40.0f, static_cast<float>(i / 20) * 40.0f, 0));
        auto* sprite = e->AddComponent<UISprite>();
        sprite->SetAtlas(atlas.get());
        sprite->SetSpriteName("tile");
        sprite->SetType(UISprite::Type::Sliced);
        sprite->SetDimensions(36, 36);
        sprites.push_back(sprite);
    }
    panel->Refresh();
    BrimorBench::SideBySide sideBySide;
    size_t next = 0;
    float alpha = 0.5f;
    for (auto _ : state)
    {
        UISprite* changing = sprites[next];
        next = (next + 1) % sprites.size();
        alpha = alpha > 0.9f ? 0.5f : alpha + 0.01f;
        sideBySide.Run(
            state,
            [&] {
                changing->MarkAsChanged();
                changing->UpdateGeometry();
                benchmark::DoNotOptimize(changing->geometry().verts.data());
            },
            [&] {
                changing->SetAlpha(alpha);
                panel->Refresh();
                benchmark::DoNotOptimize(panel->drawCalls().data());
            });
    }
    state.counters["vs_one_fill"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelOneChangedSprite)->UseManualTime();

}  // namespace
