/*
 * Builds small scenes with a camera, a flare manager and lights, steps a real engine at a fixed
 * frame time, then reads the resulting meshes, textures and materials directly. A flare joins the
 * manager during a step and gets a slot index. That index links its entry in the manager's
 * positions, its texel in the 128 by 1 result texture and its quad in the blocker mesh. The main
 * camera is shared static state, so the fixture sets it before a test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/BrimorMainCamera.h"
#include "effects/OmbrelFLaresManager.h"
#include "effects/OmbrelFlareAsset.h"
#include "effects/OmbrelFlares.h"
#include "effects/OmbrelFlaresCamera.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 1.0f / 30.0f;

class LensFlaresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Entity* view = Entity::Create("Main", m_engine.entryScene());
        m_camera = view->AddComponent<Camera>();
        m_manager = view->AddComponent<OmbrelFLaresManager>();
        BrimorMainCamera::SetMain(m_camera);
    }
    // The main camera pointer is static, while the camera itself goes with m_engine. Clearing it
    // here, before the fixture's members are destroyed, keeps a dangling pointer out of the next
    // test.
    void TearDown() override { BrimorMainCamera::SetMain(nullptr); }

    OmbrelFlareAsset* Asset(std::initializer_list<FlareElement> elements)
    {
        auto* asset = AssetStore::Instance().AddLoose(std::make_unique<OmbrelFlareAsset>());
        asset->m_flareMaterial = Material::Create();
        asset->m_elements = elements;
        return asset;
    }

    // The asset is assigned after AddComponent, which works because the flare looks at it during
    // the next step. Null is allowed and makes the missing-flare case.
    OmbrelFlares* Flare(const Vector3& at, OmbrelFlareAsset* asset)
    {
        Entity* lamp = Entity::Create("Lamp", m_engine.entryScene());
        lamp->transform()->SetPosition(at);
        lamp->AddComponent<Light>();
        auto* flare = lamp->AddComponent<OmbrelFlares>();
        flare->m_flare = asset;
        return flare;
    }

    // The centre of card i in the flare's local space.
    static Vector3 CardCentre(const OmbrelFlares& flare, int32_t card)
    {
        // Averaging the four corners cancels the card's size and rotation and leaves the point
        // where it was placed. The mesh must exist, so a step has to come first.
        Vector3 sum;
        for (int32_t c = 0; c < 4; ++c)
            sum += flare.m_mesh->vertices()[static_cast<size_t>(4 * card + c)];
        return sum / 4.0f;
    }

    // Position runs along the flare line: 0 is the light and 2 the target. In between, the
    // fraction is (position / 2) to the power 0.3, so 1 lies about 0.81 of the way.
    static FlareElement Element(float position, bool rotate = false)
    {
        FlareElement e;
        e.m_position = position;
        e.m_rotate = rotate;
        return e;
    }

    Engine m_engine;
    Camera* m_camera = nullptr;
    OmbrelFLaresManager* m_manager = nullptr;
};

TEST_F(LensFlaresTest, CardsSitAlongTheLineFromTheLightToTheTarget)
{
    // A light straight ahead: the target is P itself, 2 units out from the camera.
    OmbrelFlares* ahead = Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(0.0f), Element(1.0f), Element(2.0f)}));
    // A light at the side: the target is pushed 0.4 further from the light.
    OmbrelFlares* side = Flare(Vector3(10.0f, 0.0f, 0.0f), Asset({Element(2.0f)}));
    m_engine.Step(c_frame);
    ASSERT_TRUE(ahead->initialized());

    // Seen from the light at z = 10, the point at z = 2 is 2 - 10 = -8.
    const Vector3 target(0.0f, 0.0f, -8.0f);
    EXPECT_TRUE(Vector3::Approximately(CardCentre(*ahead, 0), Vector3(), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(CardCentre(*ahead, 1), target * std::pow(0.5f, 0.3f), 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(CardCentre(*ahead, 2), target, 1e-4f));
    const Vector3 p(0.0f, 0.0f, 2.0f);
    // Position 2 puts the card on the target, and adding the light's position turns its local
    // centre into a world point. P is sqrt(104), about 10.198, from the light, so about 10.598 is
    // expected.
    const Vector3 sideTarget = CardCentre(*side, 0) + side->transform()->position();
    EXPECT_NEAR(Vector3::Distance(sideTarget, Vector3(10.0f, 0.0f, 0.0f)), Vector3::Distance(p, Vector3(10.0f, 0.0f, 0.0f)) + 0.4f, 1e-4f);

    // The cards face the camera: corners spread along its right and up, sized in screen pixels.
    const Vector3 lowerLeft = ahead->m_mesh->vertices()[0];
    const Vector3 upperRight = ahead->m_mesh->vertices()[2];
    EXPECT_NEAR(lowerLeft.z, upperRight.z, 1e-4f);
    EXPECT_LT(lowerLeft.x, upperRight.x);
    EXPECT_LT(lowerLeft.y, upperRight.y);
    EXPECT_TRUE(ahead->m_meshRenderer->enabled());
    EXPECT_EQ(ahead->m_meshRenderer->sharedMaterial()->GetTexture("_BrightTex"), OmbrelFLaresManager::ReadTexture());
}

TEST_F(LensFlaresTest, RotatingCardsTurnWithTheViewAngle)
{
    // Straight ahead dot is 1: 720 degrees, a whole turn twice, so the corners come back.
    OmbrelFlares* still = Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(0.0f)}));
    // Both flares share place and element apart from m_rotate, so a difference in corners comes
    // from rotation.
    OmbrelFlares* turning = Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(0.0f, true)}));
    m_engine.Step(c_frame);
    for (size_t v = 0; v < 4; ++v)
        EXPECT_TRUE(Vector3::Approximately(still->m_mesh->vertices()[v], turning->m_mesh->vertices()[v], 1e-3f));

    // A light 60 degrees off the view axis has dot 0.5: a 360 degree turn, the same again; 45 degrees off
    // turns the corners by about 509 degrees, so they move.
    still->transform()->SetPosition(Vector3(10.0f, 0.0f, 10.0f));
    // 720 * cos(45) is about 509.1 degrees, 149.1 past a whole turn.
    turning->transform()->SetPosition(Vector3(10.0f, 0.0f, 10.0f));
    m_engine.Step(c_frame);
    EXPECT_FALSE(Vector3::Approximately(still->m_mesh->vertices()[0], turning->m_mesh->vertices()[0], 1e-3f));
}

TEST_F(LensFlaresTest, TheMeshCarriesAtlasCornersPixelCentresAndRoundedColours)
{
    FlareElement ring = Element(0.5f);
    ring.m_imageIndex = 3;
    ring.m_color = Color(1.0f, 0.5f, 0.25f, 2.0f);
    // Takes slot 0, so the flare under test gets slot 1 and a uv2 that differs from the first
    // texel's.
    Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(0.0f)}));
    OmbrelFlares* flare = Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(0.0f), ring}));
    m_engine.Step(c_frame);
    const Mesh& mesh = *flare->m_mesh;
    EXPECT_EQ(flare->m_flareIndex, 1);
    EXPECT_EQ(flare->m_numVerts, 8);
    EXPECT_EQ(mesh.GetTopology(0), MeshTopology::Quads);
    EXPECT_EQ(mesh.uv[4], Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh.uv[5], Vector2(0.75f, 0.5f));
    EXPECT_EQ(mesh.uv[6], Vector2(0.75f, 0.375f));
    EXPECT_EQ(mesh.uv[7], Vector2(0.5f, 0.375f));
    // Slot 1 points at the middle of its texel in the 128-wide texture, (1 + 0.5) / 128, well away
    // from its neighbours.
    EXPECT_EQ(mesh.uv2[7], Vector2(1.0f / 128.0f + 1.0f / 256.0f, 0.5f));
    // Channels are rounded, not cut: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75 becomes
    // 64. Alpha 2.0 is held at 255.
    EXPECT_EQ(mesh.colors32[5], Color32(255, 128, 64, 255));
    EXPECT_EQ(mesh.colors32[0], Color32(255, 255, 255, 255));
}

TEST_F(LensFlaresTest, FlaresWithoutCardsStepAsideButKeepTheirSlot)
{
    BrimorTest::CaptureOutput output;
    OmbrelFlares* missing = Flare(Vector3(), nullptr);
    OmbrelFlares* empty = Flare(Vector3(), Asset({}));
    OmbrelFlares* shown = Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(1.0f)}));
    m_engine.Step(c_frame);
    EXPECT_TRUE(output.HasWarning("Warning OmbrelFlares with no flare specified"));
    EXPECT_EQ(output.Warnings().size(), 1u);
    EXPECT_FALSE(missing->entity()->activeSelf());
    EXPECT_FALSE(empty->entity()->activeSelf());
    EXPECT_EQ(empty->m_flareIndex, 1);
    EXPECT_EQ(shown->m_flareIndex, 2);
    EXPECT_EQ(m_manager->NumFlares(), 3);

    // A destroyed flare keeps its slot and is passed over.
    Engine::Destroy(shown->entity());
    // The steps let the destroyed flare go and run the manager over its slot again. Erasing the
    // entry would shift later flares away from the indices they store.
    m_engine.Step(c_frame);
    m_engine.Step(c_frame);
    EXPECT_EQ(m_manager->m_flares.size(), 3u);
}

TEST_F(LensFlaresTest, TheResultRingTurnsAfterEachMainRenderAndRemakesForNewFlares)
{
    Flare(Vector3(0.0f, 0.0f, 10.0f), Asset({Element(1.0f)}));
    m_camera->nearClipPlane = 0.5f;
    m_camera->farClipPlane = 100.0f;
    m_engine.Step(c_frame);
    ASSERT_EQ(m_manager->NumFlares(), 1);
    RenderTexture* read = OmbrelFLaresManager::ReadTexture();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 128);
    EXPECT_EQ(read->height(), 1);
    EXPECT_EQ(read->format, RenderTextureFormat::RFloat);
    EXPECT_EQ(read->filterMode, FilterMode::Point);
    EXPECT_EQ(read->depth(), 0);
    EXPECT_EQ(m_manager->m_readFrame, 0);
    EXPECT_EQ(m_manager->m_activeFrame, 1);
    const Vector4 z = m_manager->ZBufferParams();
    // x is far / near - 1 = 100 / 0.5 - 1 = 199, z is x / far = 1.99 and w is 1 / far = 0.01.
    EXPECT_FLOAT_EQ(z.x, 199.0f);
    EXPECT_FLOAT_EQ(z.z, 1.99f);
    EXPECT_FLOAT_EQ(z.w, 0.01f);
    // Four more turns bring both indices back to where they stood, so they wrap round.
    for (int32_t i = 0; i < 4; ++i)
        m_engine.Step(c_frame);
    EXPECT_EQ(m_manager->m_readFrame, 0);
    EXPECT_EQ(m_manager->m_activeFrame, 1);

    // A flare added later re-makes every target at the next read.
    Ref<RenderTexture> before = m_manager->m_resultsTextures[0];
    Flare(Vector3(5.0f, 0.0f, 10.0f), Asset({Element(1.0f)}));
    m_engine.Step(c_frame);
    EXPECT_EQ(m_manager->NumFlares(), 2);
    // This Ref does not keep its texture alive. It turns false once the texture is destroyed,
    // which shows that the old target was released and not merely replaced.
    EXPECT_FALSE(before);
    EXPECT_EQ(m_manager->m_positions[1], Vector3(5.0f, 0.0f, 10.0f));
}

TEST_F(LensFlaresTest, TheMeasuringCameraWaitsTwoFramesThenDrawsOneQuadPerFlare)
{
    Flare(Vector3(1.0f, 2.0f, 10.0f), Asset({Element(1.0f)}));
    Entity* measuring = Entity::Create("FlareCamera", m_engine.entryScene());
    auto* flares = measuring->AddComponent<OmbrelFlaresCamera>();
    flares->m_lensflareBlockingShader = Shader::Create("Hidden/FlareBlocking");
    m_engine.Step(c_frame);
    m_engine.Step(c_frame);
    EXPECT_FALSE(flares->m_initialized);
    EXPECT_EQ(measuring->GetComponent<Camera>(), nullptr);
    m_engine.Step(c_frame);
    ASSERT_TRUE(flares->m_initialized);

    const Camera* camera = measuring->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // Bit 31 matches the blocker's layer 31. The shift is unsigned because bit 31 is the sign bit
    // of an int32_t.
    EXPECT_EQ(camera->cullingMask, static_cast<int32_t>(1u << 31));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 128.0f);
    EXPECT_FLOAT_EQ(camera->depth, -1.0f);
    EXPECT_EQ(flares->m_childMesh->name(), "FlareBlocker");
    EXPECT_EQ(flares->m_childMesh->layer(), 31);

    const Mesh& blocker = *flares->m_mesh;
    ASSERT_EQ(blocker.vertexCount(), 512);
    const float h = 128.0f;
    // The 128 quads are each 2h = 256 wide and centred on x = 0. Vertex 7 is the last corner of
    // the second quad, at x = -16384 + 512 = -15872.
    EXPECT_EQ(blocker.vertices()[0], Vector3(-128.0f * h, -h, 1.0f));
    EXPECT_EQ(blocker.vertices()[7], Vector3(-128.0f * h + 4.0f * h, h, 1.0f));
    EXPECT_EQ(blocker.triangles().size(), 128u * 6u);
    // The flare's position is split over two sets, x and y in uv and z in uv2. The second part of
    // uv2 is the slot's texel centre, 0.5 / 128 for slot 0. Slot 1 has no flare, so its uv stays
    // zero.
    EXPECT_EQ(blocker.uv[1], Vector2(1.0f, 2.0f));
    EXPECT_EQ(blocker.uv2[2], Vector2(10.0f, 1.0f / 256.0f));
    EXPECT_EQ(blocker.uv[5], Vector2(0.0f, 0.0f));

    // Between its own renders the blocker is off, so the main camera never sees it.
    m_engine.Step(c_frame);
    EXPECT_FALSE(flares->m_meshRenderer->enabled());
    const Material& material = *flares->m_brightnessMaterial;
    EXPECT_FLOAT_EQ(material.GetFloat("_deltaBright"), c_frame * 12.0f);
    EXPECT_EQ(material.GetVector("_MC_ZBufferParams").w, m_manager->ZBufferParams().w);
}

TEST_F(LensFlaresTest, AWarmFlareFrameAllocatesNothing)
{
    for (int32_t i = 0; i < 3; ++i)
        Flare(Vector3(static_cast<float>(i), 1.0f, 10.0f), Asset({Element(0.0f), Element(1.0f, true), Element(2.0f)}));
    // These steps do the one-time work of new flares, so the counter, started afterwards, sees a
    // steady frame.
    for (int32_t i = 0; i < 3; ++i)
        m_engine.Step(c_frame);
    BrimorTest::AllocationCounter counter;
    m_engine.Step(c_frame);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
