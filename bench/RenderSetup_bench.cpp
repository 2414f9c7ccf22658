/*
 * Builds a scene of render-related components by hand and times whole engine frames over it. The
 * cost of one component is measured first; then the scene goes up inside a single Engine, takes
 * one untimed step and is passed to the timing helper along with its component count. The output
 * instance and the main camera are set through static calls, so both are dealt with again once the
 * timing is over.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/FrameComponentCost.h"
#include "bench/QuietOutput.h"
#include "camera/BrimorMainCamera.h"
#include "camera/OMScene.h"
#include "effects/BrightFade.h"
#include "effects/ColorFade.h"
#include "effects/MirrorReflection.h"
#include "effects/OmbrelFLaresManager.h"
#include "effects/OmbrelFlareAsset.h"
#include "effects/OmbrelFlares.h"
#include "effects/ShaftFade.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

// One frame and render pass of a scene set up for rendering: the scene's settings, 20 lens flares of
// three cards, 2 mirrors and 20 distance fades of each kind around a main camera. component_multiple is
// the frame's fastest time over what one component adds to a BM_FrameStep frame.
static void BM_RenderSetupFrame(benchmark::State& state)
{
    // Taken before this engine and its scene exist, so their load cannot enter the unit the frame
    // is later divided by.
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    // The mirrors report their first set-ups; the measurement must not print them.
    std::unique_ptr<CommonTools::IOutput> previous = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Engine engine;
    Entity* view = Entity::Create("Main");
    Camera* camera = view->AddComponent<Camera>();
    view->AddComponent<OmbrelFLaresManager>();
    BrimorMainCamera::SetMain(camera);
    Entity::Create("Scene")->AddComponent<OMScene>()->m_mainDirectionalLight = Entity::Create("Sun")->AddComponent<Light>();

    auto* asset = AssetStore::Instance().AddLoose(std::make_unique<OmbrelFlareAsset>());
    asset->m_flareMaterial = Material::Create();
    // Only the middle card rotates. The exact float comparison holds because 0, 1 and 2 are
    // represented exactly and reach the test unchanged.
    for (float position : {0.0f, 1.0f, 2.0f})
    {
        FlareElement element;
        element.m_position = position;
        element.m_rotate = position == 1.0f;
        asset->m_elements.push_back(element);
    }
    Material* faded = Material::Create();
    // Twenty columns, from x = -10 at i = 0 to x = 9 at i = 19, with lamp, glow, vase and shaft
    // top at different depths. All lamps share one flare asset, and the fades and vases one
    // material.
    for (int32_t i = 0; i < 20; ++i)
    {
        const float x = static_cast<float>(i - 10);
        Entity* lamp = Entity::Create("Lamp");
        lamp->transform()->SetPosition(Vector3(x, 2.0f, 15.0f));
        lamp->AddComponent<OmbrelFlares>()->m_flare = asset;

        Entity* glow = Entity::Create("Glow");
        glow->transform()->SetPosition(Vector3(x, 0.0f, 3.0f));
        glow->AddComponent<BrightFade>()->m_fadeMaterial = faded;

        Entity* vase = Entity::Create("Vase");
        vase->transform()->SetPosition(Vector3(x, 0.0f, 5.0f));
        vase->AddComponent<MeshRenderer>()->SetSharedMaterial(faded);
        vase->AddComponent<ColorFade>();

        auto* shaft = Entity::Create("Shaft")->AddComponent<ShaftFade>();
        shaft->m_pos0 = Entity::Create("Bottom");
        Entity* top = Entity::Create("Top");
        top->transform()->SetPosition(Vector3(x, 4.0f, 6.0f));
        shaft->m_pos1 = top;
        shaft->m_fadeMaterial = faded;
    }
    for (int32_t i = 0; i < 2; ++i)
    {
        Entity* mirror = Entity::Create("Mirror");
        mirror->transform()->SetPosition(Vector3(static_cast<float>(i), -1.0f, 4.0f));
        mirror->AddComponent<MeshRenderer>();
        mirror->AddComponent<MirrorReflection>();
    }
    // Keeps the work of the scene's first frame out of the timed ones.
    engine.Step(1 / 30.0f);
    // 83 in all: 20 flares, 2 mirrors, three fades in each of 20 columns, and 1 more. The 22 mesh
    // renderers are not in the sum.
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, 20 + 2 + 60 + 1);
    // The engine is a local that ends with this function, so the static main camera is cleared
    // while the engine still exists.
    BrimorMainCamera::SetMain(nullptr);
    CommonTools::Output::SetInstance(std::move(previous));
}
BENCHMARK(BM_RenderSetupFrame);
