#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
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

// One mouse press and release dispatched by the UI camera over 200 button colliders (two frames, each
// hit-testing every collider in its own space and raising the events), against a bare loop testing the
// same 200 boxes for the point as often. vs_bare_loop is the dispatch's time over the loop's.
void BM_UICameraPressAndRelease(benchmark::State& state)
{
    Input::Reset();
    UICamera::ResetState();
    Engine engine;
    Entity* cameraEntity = Entity::Create("UICam");
    cameraEntity->transform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraEntity->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 540.0f;
    cameraEntity->AddComponent<UICamera>();
    std::vector<Bounds> boxes;
    for (int i = 0; i < 200; ++i)
    {
        Entity* e = Entity::Create("Button");
        Vector3 at(static_cast<float>(i % 20) * 50.0f - 500.0f, static_cast<float>(i / 20) * 50.0f - 250.0f, 0.0f);
        e->transform()->SetPosition(at);
        auto* sprite = e->AddComponent<UISprite>();
        sprite->SetDimensions(40, 40);
        sprite->SetDepth(i);
        e->AddComponent<BoxCollider>()->SetSize(Vector3(40, 40, 1));
        boxes.emplace_back(at, Vector3(40, 40, 1));
    }
    engine.Step(0.02f);
    BrimorBench::SideBySide sideBySide;
    const Vector3 point(0, 0, 0);
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                // As many box tests as the dispatch's hit tests: press, release and the hover after it.
                int hits = 0;
                for (int pass = 0; pass < 3; ++pass)
                    for (const Bounds& box : boxes)
                        hits += box.Contains(point) ? 1 : 0;
                benchmark::DoNotOptimize(hits);
            },
            [&] {
                Input::script().At(Time::frameCount() + 1).MouseMove(960, 540).MousePress(0).At(Time::frameCount() + 2).MouseRelease(0);
                engine.Step(0.02f);
                engine.Step(0.02f);
                benchmark::DoNotOptimize(UICamera::lastHit());
            });
    }
    state.counters["vs_bare_loop"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetItemsProcessed(state.iterations());
    UICamera::ResetState();
    Input::Reset();
}
BENCHMARK(BM_UICameraPressAndRelease)->UseManualTime();

}  // namespace
