/*
 * Checks the scene-level components that push their settings into global renderer state: shadows,
 * light probes, fog, light quality and shader bindings. Most of them act during a stepped frame,
 * and several use a flag as a request that the next frame carries out and clears. The tests set
 * fields, step the engine, then read the global settings or the captured messages. Quality and
 * graphics settings are static and outlive a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "camera/CrossPlatformLightQuality.h"
#include "camera/LightChecker.h"
#include "camera/LightProbeData.h"
#include "camera/OMScene.h"
#include "camera/SceneGraphicsSettings.h"
#include "camera/ShaderReinit.h"
#include "effects/E3_S05_HarroweOffice_WindowCrunch.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "story/FW_Tag.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;

namespace {

// One frame at 30 frames per second, the step given to the engine throughout these tests.
constexpr float c_frame = 1.0f / 30.0f;

// Owns a bare engine without the game master, since these components need just a scene to live in.
class SceneRenderSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Put back before the test as well as after it, so that a test does not depend on what ran
        // earlier in the same process.
        QualitySettings::Reset();
        OMGraphicsSettings::ResetForTests();
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    void TearDown() override
    {
        // m_log is declared last and so destroyed first, while the engine goes last. Clearing the
        // sink here keeps messages from the engine's shutdown away from a vector that is already
        // gone.
        Debug::SetSink({});
        QualitySettings::Reset();
    }

    // Compares whole lines, so the expected text must be complete, including any numbers in it.
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : m_log)
            if (line == text)
                return true;
        return false;
    }

    // A scene probe set of count probes whose coefficient k of probe p is p + k / 100.
    static LightProbes* SceneProbes(int32_t count)
    {
        // The positions are all zero because just the count and the coefficients matter here. The
        // numbering makes a misplaced copy visible: probe 3, coefficient 22 holds 3.22, and no
        // other pair within these sizes shares that value.
        LightProbes* probes = LightProbes::Create(std::vector<Vector3>(static_cast<size_t>(count)));
        std::vector<SphericalHarmonicsL2> baked(static_cast<size_t>(count));
        for (int32_t p = 0; p < count; ++p)
            for (int32_t k = 0; k < SphericalHarmonicsL2::c_floats; ++k)
                baked[static_cast<size_t>(p)].values[static_cast<size_t>(k)] = static_cast<float>(p) + static_cast<float>(k) / 100.0f;
        probes->SetBakedProbes(baked);
        // Installing the set is what makes it the scene's probes. LightProbeData reads and writes
        // it through this global.
        LightmapSettings::SetLightProbes(probes);
        return probes;
    }

    Engine m_engine;
    BrimorTest::CaptureOutput m_output;
    std::vector<std::string> m_log;
};

TEST_F(SceneRenderSetupTest, TagNamesAreMadeUniqueWithNumberedSuffixes)
{
    struct Case
    {
        std::vector<std::string> names;
        std::vector<std::string> expected;
        std::string warningCount;
    };
    // In the second row the repeated "A" first tries "A-01", finds it taken and appends the next
    // number to that attempt, giving "A-01-02". Just one tag was renamed there, so the warning
    // counts 1. Empty names are neither made unique nor listed, and an empty warningCount means
    // that no warning is expected.
    const Case cases[] = {
        {{"Door", "Door", "Door"}, {"Door", "Door-01", "Door-02"}, "2"},
        {{"A", "A-01", "A"}, {"A", "A-01", "A-01-02"}, "1"},
        {{"Lamp", "", "Desk"}, {"Lamp", "", "Desk"}, ""},
    };
    for (const Case& c : cases)
    {
        // These hide the fixture's members of the same name, so each row starts with an empty
        // scene and with no warnings from the row before.
        Engine engine;
        BrimorTest::CaptureOutput output;
        Entity* root = Entity::Create("Root", engine.entryScene());
        auto* scene = root->AddComponent<OMScene>();
        std::vector<FW_Tag*> tags;
        // The first tag on the root itself, the others on a second root, one of them deactivated.
        Entity* other = Entity::Create("Other", engine.entryScene());
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            // Spreading the tags over two roots shows that the search covers the whole scene and
            // not just the children of the OMScene object.
            Entity* node = i == 0 ? root : Entity::Create("Tagged" + std::to_string(i), engine.entryScene());
            if (i > 0)
                node->transform()->SetParent(other->transform());
            auto* tag = node->AddComponent<FW_Tag>();
            tag->m_friendlyName = c.names[i];
            tags.push_back(tag);
        }
        // The last tag is inactive, yet in the first row it still has to become "Door-02", so the
        // search must include inactive objects.
        tags.back()->entity()->SetActive(false);

        scene->UpdateTagDictionary();
        std::vector<std::string> named;
        for (const FW_Tag* tag : tags)
            named.push_back(tag->m_friendlyName);
        EXPECT_EQ(named, c.expected);
        std::vector<std::string> listed;
        for (const std::string& name : c.expected)
            if (!name.empty())
                listed.push_back(name);
        // The list follows the order in which the tags were found and holds the names after
        // renaming.
        EXPECT_EQ(scene->m_tagsNames, listed);
        if (c.warningCount.empty())
            EXPECT_EQ(output.Warnings().size(), 0u);
        else
            EXPECT_TRUE(output.HasWarning("Warning in OMScene.UpdateTagDictionary(), found " + c.warningCount +
                                          " tags with identical names.\nThese tags have been auto-renamed."))
                << output.Dump();
    }

    // A scene setting with no scene object of its own only warns.
    OMScene loose;
    loose.UpdateTagDictionary();
    EXPECT_TRUE(m_output.HasWarning("Warning in OMScene.UpdateTagDictionary - OMScene not attached to valid game object."));
}

TEST_F(SceneRenderSetupTest, ShadowSettingsFollowTheSceneAndTheGraphicsSettings)
{
    Entity* root = Entity::Create("Root", m_engine.entryScene());
    auto* scene = root->AddComponent<OMScene>();
    auto* sun = Entity::Create("Sun", m_engine.entryScene())->AddComponent<Light>();
    // Assigned before the first step, because the shadow resolution is written to this light
    // during the frame.
    scene->m_mainDirectionalLight = sun;
    m_engine.Step(c_frame);

    EXPECT_EQ(sun->shadowResolution(), 1);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 30.0f);
    EXPECT_EQ(QualitySettings::shadowCascades(), 4);
    const Vector3 splits = QualitySettings::shadowCascade4Split();
    EXPECT_NEAR(splits.x, 0.06f, 1e-6f);
    EXPECT_NEAR(splits.y, 0.176f, 1e-6f);
    EXPECT_NEAR(splits.z, 0.409f, 1e-6f);

    // Settings changed elsewhere are put back every frame.
    OMGraphicsSettings::Instance().m_mainDirectionalshadowQuality = 3;
    QualitySettings::SetShadowDistance(99.0f);
    m_engine.Step(c_frame);
    EXPECT_EQ(sun->shadowResolution(), 3);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 30.0f);

    // Two cascades take their own split and leave the four-cascade splits alone.
    QualitySettings::SetShadowCascade4Split(Vector3(0.1f, 0.2f, 0.3f));
    scene->m_shadowCascades = 2;
    m_engine.Step(c_frame);
    EXPECT_EQ(QualitySettings::shadowCascades(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::shadowCascade2Split(), 0.4f);
    EXPECT_EQ(QualitySettings::shadowCascade4Split(), Vector3(0.1f, 0.2f, 0.3f));

    // No cascades: no split is touched.
    scene->m_shadowCascades = 0;
    // Changed so that a write would show. The global split staying at 0.4 proves that the case
    // without cascades skips it.
    scene->m_cascade2Split = 10.0f;
    m_engine.Step(c_frame);
    EXPECT_EQ(QualitySettings::shadowCascades(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::shadowCascade2Split(), 0.4f);
}

TEST_F(SceneRenderSetupTest, TheFirstFrameWarmsShadersInstallsProbesAndAddsTheWindowFixOnce)
{
    // The store owns the collection, and the scene component just refers to it.
    auto* variants = AssetStore::Instance().AddLoose(std::make_unique<ShaderVariantCollection>());
    LightProbes* probes = LightProbes::Create({Vector3(0, 0, 0)});
    Entity* root = Entity::Create("Root", m_engine.entryScene());
    auto* scene = root->AddComponent<OMScene>();
    scene->m_shaderVariants = variants;
    scene->m_lightProbes = probes;
    m_engine.Step(c_frame);
    // Warming happens on the component's first frame, so loading cost falls there and not when a
    // shader is first drawn.
    EXPECT_EQ(variants->warmUpCount(), 1);
    EXPECT_EQ(LightmapSettings::lightProbes(), probes);
    // Without the office scene loaded the fix must not be added, which also gives the next part a
    // clean starting point.
    EXPECT_EQ(root->GetComponent<E3_S05_HarroweOffice_WindowCrunch>(), nullptr);

    // With the office scene loaded beside it, a root gets one window fix however many scene settings start.
    ASSERT_NE(m_engine.CreateScene(OMScene::c_windowCrunchScene), nullptr);
    Entity* office = Entity::Create("Office", m_engine.entryScene());
    office->AddComponent<OMScene>();
    m_engine.Step(c_frame);
    // A second OMScene on the same object goes through its own first frame and must find the fix
    // already there instead of adding another.
    office->AddComponent<OMScene>();
    m_engine.Step(c_frame);
    std::vector<E3_S05_HarroweOffice_WindowCrunch*> fixes;
    office->GetComponents(fixes);
    EXPECT_EQ(fixes.size(), 1u);
}

TEST_F(SceneRenderSetupTest, ProbeChecksumHashesZerosAsZeroAndNaNsAsInfinity)
{
    const float values[] = {1.0f, -0.0f, std::nanf(""), 0.5f};
    uint32_t expected = 17;
    // The hash starts at 17, and each value does hash * 23 + bits in unsigned arithmetic, which
    // wraps on overflow by definition. The constants are the IEEE bit patterns: 1.0 is 0x3F800000
    // and 0.5 is 0x3F000000. Negative zero counts as 0, and NaN takes the pattern of positive
    // infinity, 0x7F800000.
    for (uint32_t hash : {0x3F800000u, 0u, 0x7F800000u, 0x3F000000u})
        expected = expected * 23u + hash;
    EXPECT_EQ(LightProbeData::Checksum(values), expected);
    const float zeros[] = {0.0f, -0.0f};
    // Zeros still change the result: each one multiplies by 23, so the checksum depends on how
    // many there are.
    EXPECT_EQ(LightProbeData::Checksum(zeros), 17u * 23u * 23u);
    // -NaN hashes like NaN.
    const float negativeNaN[] = {-std::nanf("")};
    EXPECT_EQ(LightProbeData::Checksum(negativeNaN), 17u * 23u + 0x7F800000u);
}

TEST_F(SceneRenderSetupTest, StoredProbesApplyOnlyToASceneOfTheSameCount)
{
    LightProbes* probes = SceneProbes(12);
    auto* data = Entity::Create("Probes", m_engine.entryScene())->AddComponent<LightProbeData>();
    // Without stored coefficients the component makes no request on waking, so it leaves the
    // scene's probes alone.
    ASSERT_FALSE(data->m_applyProbes);

    // 270 floats are 10 probes: nothing is applied and nothing retries until asked.
    auto* stored = Entity::Create("Stored", m_engine.entryScene());
    // Kept inactive until the coefficients are in place. The component decides on waking whether
    // to request an apply, and an empty array at that point would give no request.
    stored->SetActive(false);
    auto* tenProbes = stored->AddComponent<LightProbeData>();
    // A probe takes 27 floats, 9 coefficients for each of 3 colour channels, so 270 / 27 = 10. The
    // value 9 differs from the baked data, so a wrong write would be noticed.
    tenProbes->m_probeCoefficients.assign(270, 9.0f);
    stored->SetActive(true);
    EXPECT_TRUE(tenProbes->m_applyProbes);
    m_engine.Step(c_frame);
    EXPECT_TRUE(Logged("Applying 10 probes"));
    EXPECT_TRUE(Logged("Scene has 12 probes"));
    EXPECT_TRUE(Logged("Scene has different probe count from probe prefab. Probes not applied to scene"));
    EXPECT_EQ(tenProbes->m_probeMode, LightProbeData::ProbeMode::kEditing);
    // The request is cleared even though it failed. Otherwise the same messages would come back on
    // each frame, which the empty log below rules out.
    EXPECT_FALSE(tenProbes->m_applyProbes);
    EXPECT_FLOAT_EQ(probes->bakedProbes()[0].values[0], 0.0f);
    m_log.clear();
    m_engine.Step(c_frame);
    EXPECT_TRUE(m_log.empty());

    // Getting copies the scene's probes with their checksum; applying them back bakes the data.
    data->m_getProbes = true;
    m_engine.Step(c_frame);
    ASSERT_EQ(data->m_probeCoefficients.size(), 12u * 27u);
    // The array runs by probe, then channel, then coefficient. Index 3 * 27 + 2 * 9 + 4 = 103 is
    // probe 3, coefficient 22, which the helper set to 3 + 0.22.
    EXPECT_FLOAT_EQ(data->m_probeCoefficients[3 * 27 + 2 * 9 + 4], 3.22f);
    EXPECT_EQ(data->checkSum, LightProbeData::Checksum(data->m_probeCoefficients));
    EXPECT_TRUE(Logged("Getting 12 probes"));
    EXPECT_TRUE(Logged("Get Probes successful. Checksum = " + std::to_string(data->checkSum)));
    // Compares the stored data with the scene. Right after the copy they agree, so no error may be
    // logged.
    data->TestProbes();
    EXPECT_FALSE(Logged("Probe error"));

    // A single changed coefficient is enough to show that the apply writes the stored array into
    // the scene's probes and does not just switch the mode.
    data->m_probeCoefficients[5] = 42.0f;
    data->m_applyProbes = true;
    m_engine.Step(c_frame);
    EXPECT_TRUE(Logged("Apply Probes Successful"));
    EXPECT_EQ(data->m_probeMode, LightProbeData::ProbeMode::kBaked);
    EXPECT_FLOAT_EQ(probes->bakedProbes()[0].values[5], 42.0f);

    // A baked data set takes no more requests; the test compares coefficient by coefficient.
    data->m_getProbes = true;
    m_engine.Step(c_frame);
    // The flag is still set because a baked component does not look at requests at all, so it is
    // neither served nor cleared.
    EXPECT_TRUE(data->m_getProbes);
    // The ten-probe set holds nines and was never applied, so it differs from the scene and the
    // comparison has to report it.
    tenProbes->TestProbes();
    EXPECT_TRUE(Logged("Probe error"));
}

TEST_F(SceneRenderSetupTest, LightQualityAndTheLightLayerCheck)
{
    auto* lamp = Entity::Create("Lamp", m_engine.entryScene());
    auto* light = lamp->AddComponent<Light>();
    auto* quality = lamp->AddComponent<CrossPlatformLightQuality>();
    m_engine.Step(c_frame);
    // The component's default level reaches the light as 2. Changing the field to kLower later
    // gives 1, so the value is written again on later frames and not just on the first.
    EXPECT_EQ(light->shadowResolution(), 2);
    quality->m_shadowResolution = CrossPlatformLightQuality::ShadowResolution::kLower;
    m_engine.Step(c_frame);
    EXPECT_EQ(light->shadowResolution(), 1);

    auto* checker = Entity::Create("Checker", m_engine.entryScene())->AddComponent<LightChecker>();
    // Leaves out a layer that lights are allowed to leave out, so this lamp must not be reported.
    light->cullingMask = ~LayerMask::GetMask({"Default"});
    auto* narrow = Entity::Create("Narrow", m_engine.entryScene());
    // Excludes layer 4, which is not one of the four permitted layers, so this light is the one at
    // fault. It is then deactivated to show that inactive lights are checked too.
    narrow->AddComponent<Light>()->cullingMask = ~(1 << 4);
    narrow->SetActive(false);
    auto* baked = Entity::Create("Baked", m_engine.entryScene())->AddComponent<Light>();
    // A mask of 0 excludes every layer and would certainly be reported, but a light marked as
    // baked is skipped.
    baked->cullingMask = 0;
    baked->bakingOutput.isBaked = true;
    m_engine.Step(c_frame);
    // m_okMask holds the layers a light must keep: everything except the four named. A light is
    // reported when its mask lacks any of these bits.
    EXPECT_EQ(checker->m_okMask, ~static_cast<uint32_t>(LayerMask::GetMask({"Default", "Environment", "Character", "MainCharacter"})));
    EXPECT_TRUE(m_output.Warnings().empty());
    // The check runs on request. The step before it logged no warning although the faulty light
    // was already there, and the frame that serves the request clears the flag.
    checker->m_checkLights = true;
    m_engine.Step(c_frame);
    EXPECT_FALSE(checker->m_checkLights);
    EXPECT_EQ(m_output.Warnings(), std::vector<std::string>{"Warning, light Narrow excludes some invalid light layers"});
}

TEST_F(SceneRenderSetupTest, SceneGraphicsSettingsApplyToTheRendererSettings)
{
    auto* settings = Entity::Create("Look", m_engine.entryScene())->AddComponent<SceneGraphicsSettings>();
    settings->m_fog = true;
    settings->m_fogColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    settings->m_fogMode = FogMode::Exponential;
    settings->m_fogDensity = 0.2f;
    settings->m_ambientColor = Color(0.4f, 0.4f, 0.4f, 1.0f);
    settings->m_flareStrength = 0.7f;
    // Called directly, without stepping a frame, so the values below come from this call. The fog
    // distances of 10 and 100 are not set here and are the component's defaults.
    settings->ApplySettings();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_FLOAT_EQ(RenderSettings::flareStrength(), 0.7f);
}

TEST_F(SceneRenderSetupTest, ShaderReinitRebindsMaterialsToTheLoadedShaderOfTheirName)
{
    Shader* water = Shader::Create("Custom/Water");
    Entity* root = Entity::Create("Pier", m_engine.entryScene());
    auto* reinit = root->AddComponent<ShaderReinit>();
    Material* wet = Material::Create();
    // A material names its shader by string. Until the reinit looks that name up, the string need
    // not stand for a loaded shader.
    wet->shader = "Custom/Water";
    Material* unknown = Material::Create();
    unknown->shader = "Custom/Missing";
    auto* renderer = root->AddComponent<MeshRenderer>();
    // The null slot in the middle has to be skipped, and the material after it must still be
    // reached.
    renderer->sharedMaterials = {wet, nullptr, unknown};
    Entity* spray = Entity::Create("Spray", m_engine.entryScene());
    // The particle system sits on a child, so ReinitParticles has to look below its own object.
    spray->transform()->SetParent(root->transform());
    spray->AddComponent<ParticleSystem>();
    Material* foam = Material::Create();
    foam->shader = "Custom/Water";
    spray->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(foam);

    reinit->ReinitMeshRenderers();
    EXPECT_EQ(wet->shaderObject(), water);
    // A name without a loaded shader is logged like the others, and the material keeps the name it
    // had.
    EXPECT_EQ(unknown->shader, "Custom/Missing");
    EXPECT_TRUE(Logged("Custom/Water"));
    EXPECT_TRUE(Logged("Custom/Missing"));
    m_log.clear();
    reinit->ReinitParticles();
    // Exact equality shows that the particle pass touches just the foam material and leaves those
    // of the mesh renderer to the other method.
    EXPECT_EQ(m_log, std::vector<std::string>{"Custom/Water"});
}

}  // namespace
