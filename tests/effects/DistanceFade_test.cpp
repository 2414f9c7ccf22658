/*
 * Checks three components that fade a material by how far the main camera is from their object.
 * The tests place an object or the camera, step the engine once and read the value written to the
 * material, so a component's first frame already has to give the right result. The main camera is
 * a static slot that the fixture fills before a test and empties after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/BrimorMainCamera.h"
#include "effects/BrightFade.h"
#include "effects/ColorFade.h"
#include "effects/ShaftFade.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 1.0f / 30.0f;

void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class DistanceFadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_camera = Entity::Create("Main", m_engine.entryScene())->AddComponent<Camera>();
        BrimorMainCamera::SetMain(m_camera);
    }
    // Runs before m_engine is destroyed, so the static slot does not keep a pointer to a camera
    // that is gone.
    void TearDown() override { BrimorMainCamera::SetMain(nullptr); }

    void PlaceCamera(const Vector3& position) { m_camera->transform()->SetPosition(position); }

    Engine m_engine;
    Camera* m_camera = nullptr;
};

TEST_F(DistanceFadeTest, BrightFadeDimsTheEmissionByDepthInFrontOfTheCamera)
{
    auto* fade = Entity::Create("Glow", m_engine.entryScene())->AddComponent<BrightFade>();
    fade->m_fadeMaterial = Material::Create();
    fade->m_minEmission = Color(0.2f, 0.1f, 0.0f, 1.0f);
    fade->m_maxEmission = Color(1.0f, 0.5f, 0.4f, 1.0f);
    struct Case
    {
        float depth;
        Color expected;
    };
    // Depth 3 is halfway: twice the mean is the sum; nearer, and behind the camera, the minimum doubled.
    const Case cases[] = {
        {3.0f, Color(1.2f, 0.6f, 0.4f, 2.0f)},
        {1.9f, Color(0.4f, 0.2f, 0.0f, 2.0f)},
        {-1.0f, Color(0.4f, 0.2f, 0.0f, 2.0f)},
        {6.0f, Color(2.0f, 1.0f, 0.8f, 2.0f)},
    };
    // The order matters for the end of the test: the last case, depth 6, leaves the doubled
    // maximum in the material.
    for (const Case& c : cases)
    {
        fade->transform()->SetPosition(Vector3(0.0f, 0.0f, c.depth));
        m_engine.Step(c_frame);
        ExpectColor(fade->m_fadeMaterial->GetColor("_EmissionColor"), c.expected);
    }

    // Without a main camera the material is left as it is.
    BrimorMainCamera::SetMain(nullptr);
    // Depth 3 would give a red of 1.2, so finding 2.0 shows that the frame wrote nothing.
    fade->transform()->SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    m_engine.Step(c_frame);
    ExpectColor(fade->m_fadeMaterial->GetColor("_EmissionColor"), Color(2.0f, 1.0f, 0.8f, 2.0f));
}

TEST_F(DistanceFadeTest, ColorFadeBlendsFromTheMaterialsOwnColourToTheNearColour)
{
    Entity* node = Entity::Create("Vase", m_engine.entryScene());
    auto* renderer = node->AddComponent<MeshRenderer>();
    Material* shared = Material::Create();
    shared->SetColor("_Color", Color(1.0f, 0.0f, 0.5f, 1.0f));
    renderer->SetSharedMaterial(shared);
    auto* fade = node->AddComponent<ColorFade>();
    node->transform()->SetPosition(Vector3(4.75f, 0.0f, 0.0f));
    // The first step picks up the material's colour as the far colour, so it must be set before
    // then. At 4.75 to the side the blend is half: 1.0 to 0.5 and 0.5 to 0.25. The depth is 0 here
    // and at the second position, so straight distance decides and not depth.
    m_engine.Step(c_frame);
    ExpectColor(fade->m_farColor, Color(1.0f, 0.0f, 0.5f, 1.0f));
    ExpectColor(renderer->material()->GetColor("_Color"), Color(0.5f, 0.0f, 0.25f, 1.0f));
    // The shared material is left alone.
    ExpectColor(shared->GetColor("_Color"), Color(1.0f, 0.0f, 0.5f, 1.0f));

    node->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    m_engine.Step(c_frame);
    ExpectColor(renderer->material()->GetColor("_Color"), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(DistanceFadeTest, ShaftFadeMeasuresToTheNearestPointOfItsAxis)
{
    Entity* shaft = Entity::Create("Shaft", m_engine.entryScene());
    Entity* bottom = Entity::Create("Bottom", m_engine.entryScene());
    Entity* top = Entity::Create("Top", m_engine.entryScene());
    top->transform()->SetPosition(Vector3(0.0f, 4.0f, 0.0f));
    Entity* beam = Entity::Create("Beam", m_engine.entryScene());
    // The test hands the fade no renderer; it reaches the beam as a child of the shaft and sets
    // its sorting order.
    beam->transform()->SetParent(shaft->transform());
    auto* beamRenderer = beam->AddComponent<MeshRenderer>();
    auto* fade = shaft->AddComponent<ShaftFade>();
    fade->m_pos0 = bottom;
    fade->m_pos1 = top;
    fade->m_maxAlpha = 0.8f;
    fade->m_fadeMaterial = Material::Create();

    // Level with the middle, 3 from the axis: halfway.
    PlaceCamera(Vector3(3.0f, 2.0f, 0.0f));
    m_engine.Step(c_frame);
    EXPECT_EQ(beamRenderer->sortingOrder, 10);
    EXPECT_NEAR(fade->m_fadeMaterial->GetFloat("_Fade"), 0.4f, 1e-6f);
    // Beyond the top along the axis the distance is to the top.
    PlaceCamera(Vector3(0.0f, 7.0f, 0.0f));
    m_engine.Step(c_frame);
    // The top is at y 4, so the distance is again 3 and the result half of 0.8. Measured to an
    // endless line it would be 0.
    EXPECT_NEAR(fade->m_fadeMaterial->GetFloat("_Fade"), 0.4f, 1e-6f);

    const Vector3 a(1.0f, 2.0f, 3.0f);
    // With both ends on one point there is no direction to project on, and the length to divide by
    // would be 0; the shared point comes back. Next, y 0 lies before the start at y 2 and is held
    // there; last, y 4 projects to the middle.
    EXPECT_EQ(ShaftFade::ClosestPointOnLine(a, a, Vector3(9.0f, 9.0f, 9.0f)), a);
    EXPECT_EQ(ShaftFade::ClosestPointOnLine(a, Vector3(1.0f, 6.0f, 3.0f), Vector3(5.0f, 0.0f, 3.0f)), a);
    EXPECT_EQ(ShaftFade::ClosestPointOnLine(a, Vector3(1.0f, 6.0f, 3.0f), Vector3(5.0f, 4.0f, 3.0f)), Vector3(1.0f, 4.0f, 3.0f));
}

TEST_F(DistanceFadeTest, AShaftWithoutBothEndsReportsAndStaysStill)
{
    std::vector<std::string> errors;
    Debug::SetSink([&errors](LogType type, std::string_view message) {
        if (type == LogType::Error)
            errors.emplace_back(message);
    });
    auto* fade = Entity::Create("Shaft", m_engine.entryScene())->AddComponent<ShaftFade>();
    fade->m_pos0 = Entity::Create("Bottom", m_engine.entryScene());
    fade->m_fadeMaterial = Material::Create();
    m_engine.Step(c_frame);
    // The sink refers to the local vector and has to be removed before that goes away.
    Debug::SetSink({});
    EXPECT_EQ(errors, std::vector<std::string>{"Light Shaft not setup correctly.  Missing pos0 or pos1!"});
    // No _Fade property means that nothing was written, not even a 0.
    EXPECT_FALSE(fade->m_fadeMaterial->HasProperty("_Fade"));
}

}  // namespace
