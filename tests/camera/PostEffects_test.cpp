/*
 * Runs the full-screen effects on one camera and reads back the values they give to their
 * materials and to the global shader state. Each effect gets its shader first and then needs a
 * stepped frame, since the material and the lookup tables appear only during that frame. Shaders
 * are not executed, so the checks cover the numbers passed in and not the picture. The log is
 * captured as well, because a refused table or an unsupported platform shows itself there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/OMColorCorrection.h"
#include "camera/VMRPostEffects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using QuorvEngine::Camera;
using QuorvEngine::Color;
using QuorvEngine::Entity;
using QuorvEngine::Texture2D;
using QuorvEngine::Texture3D;
using QuorvEngine::Vector4;

// Gives each test a fresh camera node for its effects, together with a log whose lines can be
// counted.
class PostEffectsTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_log.emplace_back(message); });
        m_node = Entity::Create("View", m_engine->entryScene());
        m_camera = m_node->AddComponent<Camera>();
        // A known far distance, which the sun wash test finds again as the depth of a frustum
        // corner.
        m_camera->farClipPlane = 50.0f;
    }
    void TearDown() override
    {
        QuorvEngine::Debug::SetSink({});
        GameMasterFixture::TearDown();
    }

    // Counts lines and not occurrences, so a line that holds the text twice still adds one.
    int32_t Count(const std::string& text) const
    {
        int32_t count = 0;
        for (const std::string& line : m_log)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // A strip of n slices of n x n whose pixel (x, y) is (x, y, 0.5) in 1/255 steps.
    static Texture2D* Strip(int32_t width, int32_t height)
    {
        // The asset store takes ownership of the strip, and the raw pointer returned here is for
        // use only and must not be deleted.
        auto* strip = QuorvEngine::AssetStore::Instance().AddLoose(std::make_unique<Texture2D>(width, height, "RGBA32", false));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                strip->SetPixel(x, y, Color(static_cast<float>(x % 256) / 255.0f, static_cast<float>(y) / 255.0f, 0.5f, 1.0f));
        return strip;
    }

    Entity* m_node = nullptr;
    Camera* m_camera = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(PostEffectsTest, ColourCorrectionBuildsIdentityTablesAndFeedsItsShader)
{
    auto* grading = m_node->AddComponent<OMColorCorrection>();
    // Has to be set before the step, in which the effect builds its material from it.
    grading->shader = QuorvEngine::Shader::Create("Hidden/OMColorCorrection");
    m_engine->Step(c_frame);

    ASSERT_TRUE(grading->near3DLut);
    ASSERT_TRUE(grading->far3DLut);
    const Texture3D& table = *grading->near3DLut;
    EXPECT_EQ(table.width(), 16);
    EXPECT_EQ(table.depth(), 16);
    // The tables are stored with x running fastest, then y, then z, so this index is entry (3, 5,
    // 15). In an identity table each channel is its coordinate divided by 15, the last index,
    // which makes blue 15/15 = 1.
    EXPECT_EQ(table.GetPixels()[3 + 16 * 5 + 256 * 15], Color(3.0f / 15, 5.0f / 15, 1.0f, 1.0f));
    const QuorvEngine::Material& mat = *grading->material;
    // These map a colour of 0..1 onto texel centres of a table 16 wide: the scale is 15/16 and the
    // offset is half a texel, 1/32. A colour of 1 then samples at 0.96875, the centre of the last
    // texel, instead of at the edge.
    EXPECT_FLOAT_EQ(mat.GetFloat("_Scale"), 0.9375f);
    EXPECT_FLOAT_EQ(mat.GetFloat("_Offset"), 0.03125f);
    EXPECT_EQ(mat.GetTexture("_NearLutTex"), grading->near3DLut.get());
    const Vector4 falloff = mat.GetVector("_EffectFalloff");
    EXPECT_FLOAT_EQ(falloff.x, 0.04f);
    EXPECT_FLOAT_EQ(falloff.y, 0.04f);
    EXPECT_FLOAT_EQ(falloff.z, 1.0f);
    EXPECT_FLOAT_EQ(grading->m_falloff.x, 0.04f);

    // A valid strip converts; toggling debug rebuilds both tables from the debug strips, and back.
    grading->m_debugNearLut = Strip(256, 16);
    grading->m_debugFarLut = Strip(256, 15);
    grading->m_debug = true;
    m_engine->Step(c_frame);
    const Texture3D& converted = *grading->near3DLut;
    EXPECT_EQ(converted.width(), 16);
    // Entry (i, j, k) is the strip's pixel (i + 16 k, j).
    EXPECT_EQ(converted.GetPixels()[2 + 16 * 3 + 256 * 1],
              grading->m_debugNearLut->GetPixel(2 + 16 * 1, 3));
    EXPECT_EQ(Count("The given 2D texture"), 1);  // the far strip is 15 high: refused
    EXPECT_EQ(grading->far3DLut->width(), 16);  // and the identity table stands in
    grading->m_debug = false;
    m_engine->Step(c_frame);
    EXPECT_EQ(grading->near3DLut->GetPixels()[2 + 16 * 3 + 256 * 1], Color(2.0f / 15, 3.0f / 15, 1.0f / 15, 1.0f));
    // Still one message in total. The step back builds identity tables and never looks at the
    // refused strip again.
    EXPECT_EQ(Count("The given 2D texture"), 1);
}

TEST_F(PostEffectsTest, WithoutVolumeTexturesEveryPictureIsCopiedWithTheWarning)
{
    // Set before the effect is added, so that its first frame already finds volume textures
    // missing.
    QuorvEngine::SystemInfo::SetSupports3DTextures(false);
    auto* grading = m_node->AddComponent<OMColorCorrection>();
    grading->shader = QuorvEngine::Shader::Create("Hidden/OMColorCorrection");
    m_engine->Step(c_frame);
    m_engine->Step(c_frame);
    // Two frames give two messages: the support check runs on each frame and not once. The
    // component also stays enabled, so it keeps copying the picture through.
    EXPECT_EQ(Count("has been disabled as it's not supported on the current platform."), 2);
    EXPECT_FALSE(grading->near3DLut);
    EXPECT_TRUE(grading->enabled());
}

TEST_F(PostEffectsTest, ThePostEffectsPassFeedsTheLensAndStrokeValues)
{
    auto* post = m_node->AddComponent<VMRPostEffects>();
    post->m_shader = QuorvEngine::Shader::Create("Hidden/VMRPostEffects");
    m_engine->Step(c_frame);
    ASSERT_TRUE(post->m_material);
    const QuorvEngine::Material& mat = *post->m_material;
    // The light colour (1, 0.6, 0.45) is multiplied by a strength of 16 while alpha is passed on
    // unscaled, giving (16, 9.6, 7.2, 0.01).
    EXPECT_EQ(mat.GetColor("KZXColorStrokesLightSrcColor0"), Color(16.0f, 0.6f * 16.0f, 0.45f * 16.0f, 0.01f));
    const Color c1 = mat.GetColor("KZXColorStrokesLightSrcColor1");
    // The second colour is sent with 1 subtracted from its channels, so 0.02 arrives as -0.98.
    // Negative values are expected here.
    EXPECT_FLOAT_EQ(c1.r, 0.02f - 1.0f);
    EXPECT_FLOAT_EQ(c1.b, 0.09f - 1.0f);
    EXPECT_FLOAT_EQ(c1.a, -0.005f);
    EXPECT_EQ(mat.GetVector("UVScaleBias"), Vector4(1, 1, 0, 0));
    EXPECT_EQ(mat.GetVector("_LensParams"), Vector4(8.0f, 0.2f, 0.1f, 0.4f));
    EXPECT_EQ(mat.GetVector("_CenterDir"), Vector4(0, 1, 0, 0));  // forward (0, 0, 1) as x, z, y
    // The last row of the identity, so the matrix rotates the environment without any perspective
    // or translation in that row.
    EXPECT_EQ(mat.GetMatrix("_RotateEnvMatrix").GetRow(3), Vector4(0, 0, 0, 1));

    // The sun wash: world-space corners and the sun at the origin when none is set.
    auto* wash = m_node->AddComponent<VMRSunWashEffect>();
    wash->m_shader = QuorvEngine::Shader::Create("Hidden/VMRSunWash");
    // Moved off the origin so that the camera position sent to the shader cannot be mistaken for
    // the sun's default of zero.
    m_node->transform()->SetPosition(QuorvEngine::Vector3(0, 2, 0));
    m_engine->Step(c_frame);
    ASSERT_TRUE(wash->m_material);
    // One corner of the view per row, in the order bottom-left, bottom-right, top-left, top-right.
    // The shader side has to index the rows in this same order.
    const QuorvEngine::Matrix4x4 corners = wash->m_material->GetMatrix("_FrustumCornersWS");
    EXPECT_LT(corners.GetRow(0).x, 0.0f);  // bottom-left
    EXPECT_LT(corners.GetRow(0).y, 0.0f);
    EXPECT_GT(corners.GetRow(1).x, 0.0f);  // bottom-right
    EXPECT_GT(corners.GetRow(2).y, 0.0f);  // top-left
    EXPECT_NEAR(corners.GetRow(3).z, 50.0f, 1e-3f);
    EXPECT_EQ(wash->m_material->GetVector("_CameraWS"), Vector4(0, 2, 0, 0));
    EXPECT_EQ(wash->m_material->GetVector("_SunWS"), Vector4(0, 0, 0, 0));
}

TEST_F(PostEffectsTest, TheDeferredSetupForcesItsValuesOnceAndTheEyePositionsAlways)
{
    auto* setup = m_node->AddComponent<VMRDeferredSetup>();
    // Written before the first frame and lost there: that frame puts in the fixed skin colour, so
    // only values set after it last.
    setup->m_skinSSS = Color(0, 0, 0, 0);
    m_engine->Step(c_frame);
    EXPECT_EQ(QuorvEngine::Shader::GetGlobalColor("_VMRSkinSSS"), Color(1.0f, 116.0f / 255.0f, 116.0f / 255.0f, 18.0f / 255.0f));
    setup->m_skinSSS = Color(0.5f, 0.5f, 0.5f, 1.0f);
    // Unlike the skin colour set beside it, this is overwritten again on the second frame, and the
    // global stays at (2, 1, 4).
    setup->m_eyeSpecPositionLocal = QuorvEngine::Vector3(9, 9, 9);
    m_engine->Step(c_frame);
    EXPECT_EQ(QuorvEngine::Shader::GetGlobalColor("_VMRSkinSSS"), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(QuorvEngine::Shader::GetGlobalVector("_VMREyeSpecPositionLocal"), Vector4(2, 1, 4, 0));
}

}  // namespace
