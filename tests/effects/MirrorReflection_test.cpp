/*
 * Checks the companion camera that each mirror makes for itself when it wakes. The fixture places
 * a main camera at height 5 and flat mirrors at height 2, so the reflected positions can be worked
 * out by hand. Some tests call PrerenderSetup and PostRenderCleanup directly, while others step
 * the engine and count the lines they log. The mirror count, the render block, the screen size,
 * the main camera and the culling flag are shared by all mirrors, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/BrimorMainCamera.h"
#include "effects/MirrorReflection.h"
#include "effects/MirrorReflectionCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 1.0f / 30.0f;

class MirrorReflectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Companions are numbered from this counter, so the names MirrorCam_0 and MirrorCam_1 only
        // hold if each test starts at zero.
        MirrorReflection::s_mirrorCount = 0;
        MirrorReflection::s_blockMirrorRenders = false;
        OMGraphicsSettings::ResetForTests();
        m_main = Entity::Create("Main", m_engine.entryScene())->AddComponent<Camera>();
        m_main->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        m_main->farClipPlane = 500.0f;
        BrimorMainCamera::SetMain(m_main);
    }
    void TearDown() override
    {
        // The camera belongs to m_engine, which is destroyed after TearDown, so the static
        // reference to it is dropped first.
        BrimorMainCamera::SetMain(nullptr);
        Screen::Reset();
        MirrorReflection::s_blockMirrorRenders = false;
        GL::invertCulling = false;
    }

    // A mirror lying flat at height 2, its material waiting for the reflection.
    MirrorReflection* Mirror(const std::string& name = "Mirror")
    {
        Entity* node = Entity::Create(name, m_engine.entryScene());
        node->transform()->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
        auto* renderer = node->AddComponent<MeshRenderer>();
        Material* glass = Material::Create();
        glass->SetTexture("_ReflectionTex", nullptr);
        renderer->SetSharedMaterial(glass);
        // Added last, because the mirror sets itself up within this call and needs the renderer
        // and its material by then.
        return node->AddComponent<MirrorReflection>();
    }

    size_t Count(const BrimorTest::CaptureOutput& output, const std::string& fragment) const
    {
        size_t count = 0;
        for (const std::string& line : output.Infos())
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    Engine m_engine;
    Camera* m_main = nullptr;
};

TEST_F(MirrorReflectionTest, WakingMakesANamedCompanionRenderingIntoTheReflectionTexture)
{
    BrimorTest::CaptureOutput output;
    MirrorReflection* first = Mirror("First");
    MirrorReflection* second = Mirror("Second");
    ASSERT_TRUE(first->m_initialized);
    const Camera& camera = *first->m_reflectionCamera;
    EXPECT_EQ(camera.entity()->name(), "MirrorCam_0");
    EXPECT_EQ(second->m_reflectionCamera->entity()->name(), "MirrorCam_1");
    EXPECT_EQ(MirrorReflection::s_mirrorCount, 2);
    EXPECT_TRUE(output.HasMsg("*****************************************Created MirrorCam_0"));
    EXPECT_TRUE(output.HasMsg("*****************************************MirrorCam_1 UpdateCameraModes"));
    EXPECT_EQ(camera.transform()->parent(), first->transform());
    EXPECT_EQ(camera.entity()->GetComponent<MirrorReflectionCamera>()->m_MirrorReflection.get(), first);
    // A tenth of the main camera's far clip of 500.
    EXPECT_FLOAT_EQ(camera.farClipPlane, 50.0f);
    // A lower depth renders earlier, so the reflection is ready when the main camera draws the
    // mirror.
    EXPECT_FLOAT_EQ(camera.depth, m_main->depth - 1.0f);
    // Bit 4 of the layer mask is cleared, while bit 0, the default layer, stays visible in the
    // reflection.
    EXPECT_EQ(camera.cullingMask & (1 << 4), 0);
    EXPECT_NE(camera.cullingMask & 1, 0);
    EXPECT_FALSE(camera.useOcclusionCulling);

    const RenderTexture& texture = *first->m_ReflectionTexture;
    EXPECT_EQ(camera.targetTexture.get(), &texture);
    EXPECT_EQ(texture.width(), 256);
    EXPECT_EQ(texture.depth(), 16);
    EXPECT_EQ(texture.name(), "__MirrorReflection" + std::to_string(first->GetInstanceID()));
    EXPECT_EQ(first->m_renderer->sharedMaterial()->GetTexture("_ReflectionTex"), &texture);

    // A far clip of its own replaces the tenth of the main camera's.
    first->m_farClip = 30.0f;
    first->UpdateCameraModes(m_main, first->m_reflectionCamera.get());
    EXPECT_FLOAT_EQ(first->m_reflectionCamera->farClipPlane, 30.0f);
    // A null main camera has to be accepted, and the call only needs to return.
    first->UpdateCameraModes(nullptr, first->m_reflectionCamera.get());
}

TEST_F(MirrorReflectionTest, OnlyTallScreensAtHighEffectsQualityGetAntiAliasing)
{
    struct Case
    {
        int32_t height;
        OMGraphicsSettings::QualitySetting quality;
        int32_t samples;
    };
    // Two samples need a height above 800 and a quality of at least kHigh. The first case fails by
    // one pixel in spite of the highest quality, and the last fails on quality in spite of its
    // height.
    const Case cases[] = {
        {800, OMGraphicsSettings::QualitySetting::kHighest, 1},
        {801, OMGraphicsSettings::QualitySetting::kHigh, 2},
        {1080, OMGraphicsSettings::QualitySetting::kMed, 1},
    };
    for (const Case& c : cases)
    {
        // Height and quality are set before the mirror is made, since it creates its texture while
        // waking.
        Screen::height = c.height;
        OMGraphicsSettings::Instance().m_fxQuality = c.quality;
        EXPECT_EQ(Mirror()->m_ReflectionTexture->antiAliasing, c.samples) << c.height;
    }
}

TEST_F(MirrorReflectionTest, TheCompanionIsPlacedInTheMirroredViewAndPutBackAfterRendering)
{
    MirrorReflection* mirror = Mirror();
    Entity* hidden = Entity::Create("Hidden", m_engine.entryScene());
    mirror->m_objectsToDisable.emplace_back(hidden);
    Camera& camera = *mirror->m_reflectionCamera;

    mirror->PrerenderSetup();
    // The reflecting plane lies at 2.07, slightly above the node's height of 2, so the main camera
    // at 5 is mirrored to 2 * 2.07 - 5 = -0.86.
    EXPECT_TRUE(Vector3::Approximately(camera.transform()->position(), Vector3(0.0f, -0.86f, 0.0f), 1e-4f));
    EXPECT_FALSE(hidden->activeSelf());
    // A point on the mirror's far side maps through the mirrored view to its reflection's place.
    const Matrix4x4 expectedView = m_main->worldToCameraMatrix();
    const Vector3 above(1.0f, 3.0f, 0.0f);
    const Vector3 mirrored(1.0f, 2.0f * 2.07f - 3.0f, 0.0f);
    EXPECT_TRUE(Vector3::Approximately(camera.worldToCameraMatrix().MultiplyPoint(mirrored), expectedView.MultiplyPoint(above), 1e-4f));

    mirror->PostRenderCleanup();
    // Cleanup puts the companion at the main camera's position, not at the mirror's.
    EXPECT_EQ(camera.transform()->position(), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(GL::invertCulling);

    Matrix4x4 reflection;
    // The plane is given as a normal and an offset, here y - 2 = 0. Height 5 becomes 2 * 2 - 5 =
    // -1, while x and z stay as they are.
    MirrorReflection::CalculateReflectionMatrix(reflection, Vector4(0.0f, 1.0f, 0.0f, -2.0f));
    EXPECT_EQ(reflection.MultiplyPoint(Vector3(3.0f, 5.0f, 1.0f)), Vector3(3.0f, -1.0f, 1.0f));
}

TEST_F(MirrorReflectionTest, OnlyTheFirstTenSetUpsAndCleanUpsLog)
{
    MirrorReflection* mirror = Mirror();
    BrimorTest::CaptureOutput output;
    // Twelve frames go two past the logging limit. The count starts at 0, so the tenth and last
    // cleanup line carries the number 9.
    for (int32_t i = 0; i < 12; ++i)
        m_engine.Step(c_frame);
    EXPECT_EQ(Count(output, "MirrorCam_0 PrerenderSetup "), 10u);
    EXPECT_EQ(Count(output, "MirrorCam_0 PostRenderCleanup "), 10u);
    EXPECT_TRUE(output.HasMsg("*****************************************MirrorCam_0 PostRenderCleanup 9"));
    EXPECT_EQ(mirror->m_renderCount, 10);
    EXPECT_FALSE(GL::invertCulling);
}

TEST_F(MirrorReflectionTest, TheDrawDistanceAndTheBlockSwitchTheCompanion)
{
    MirrorReflection* mirror = Mirror();
    mirror->m_drawDistance = 10.0f;
    Entity* companion = mirror->m_reflectionCamera->entity();
    // The mirror's node is at height 2, so the camera is 10.5 away here and 10 away after the next
    // move, on either side of the switch at a draw distance of 10.
    m_main->transform()->SetPosition(Vector3(0.0f, 12.5f, 0.0f));
    m_engine.Step(c_frame);
    EXPECT_FALSE(companion->activeSelf());
    m_main->transform()->SetPosition(Vector3(0.0f, 12.0f, 0.0f));
    m_engine.Step(c_frame);
    EXPECT_TRUE(companion->activeSelf());

    // Blocked mirrors keep their state and render nothing, and culling is never left inverted.
    BrimorTest::CaptureOutput output;
    MirrorReflection::s_blockMirrorRenders = true;
    // 38 away is far beyond the draw distance, so a companion that is still active shows that the
    // block also skips the distance check.
    m_main->transform()->SetPosition(Vector3(0.0f, 40.0f, 0.0f));
    m_engine.Step(c_frame);
    EXPECT_TRUE(companion->activeSelf());
    EXPECT_EQ(Count(output, "PrerenderSetup"), 0u);
    EXPECT_FALSE(GL::invertCulling);
}

TEST_F(MirrorReflectionTest, AMirrorWithoutAMainCameraStillWakes)
{
    BrimorMainCamera::SetMain(nullptr);
    BrimorTest::CaptureOutput output;
    MirrorReflection* mirror = Mirror();
    ASSERT_TRUE(mirror->m_reflectionCamera);
    // With no main camera to follow, the depth is still one below zero.
    EXPECT_FLOAT_EQ(mirror->m_reflectionCamera->depth, -1.0f);
    EXPECT_FALSE(output.HasMsg("UpdateCameraModes"));
    // Without a main camera there is no mirrored view to set up.
    m_engine.Step(c_frame);
    EXPECT_EQ(Count(output, "PrerenderSetup"), 0u);
}

}  // namespace
