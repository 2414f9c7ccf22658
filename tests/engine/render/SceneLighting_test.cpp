/*
 * Checks that lighting data survives its way from authored JSON through a packed bundle into the
 * running scene, and that unusable values are refused. A shared fixture writes one scene with
 * lights, renderers, lightmaps and light probes; the tests load it, make it active and read it
 * through the static settings, which answer for the active scene. Probe values come from a
 * formula, so each one can be computed again when it is read back. The remaining tests cover
 * instantiated renderers, damaged probe files and the shadow quality settings, whose static state
 * has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderVariantCollection.h"

using namespace QuorvEngine;

namespace {

// Coefficient c of probe p's channel: a value no two coefficients of a set share.
float Coefficient(int32_t probe, int32_t channel, int32_t coefficient, float base = 0)
{
    // Coefficient(3, 2, 8) is 3 + 0.2 + 0.08 = 3.28. The largest coefficient part, 0.08, is
    // smaller than a channel step of 0.1, and the largest sum of both, 0.28, is below the step of
    // 1 between probes, so values never overlap.
    return base + static_cast<float>(probe) + static_cast<float>(channel) * 0.1f + static_cast<float>(coefficient) * 0.01f;
}

// A ".probes.json" of count probes on a line, each probe's coefficients made by Coefficient, the last
// list cut to lastLength numbers.
std::string ProbeSet(int32_t count, int32_t lastLength = SphericalHarmonicsL2::c_floats)
{
    std::string positions, coefficients;
    for (int32_t p = 0; p < count; ++p)
    {
        // Probe p sits at (p, 1, 0), so a position names its probe; the comma goes before every
        // entry but the first.
        positions += (p > 0 ? "," : "") + std::string("[") + std::to_string(p) + ", 1, 0]";
        coefficients += p > 0 ? ",[" : "[";
        // Only the last probe gets the odd length; the lists before it stay whole, so a single bad
        // list is what the loader has to notice.
        const int32_t length = p == count - 1 ? lastLength : SphericalHarmonicsL2::c_floats;
        // The flat index holds nine coefficients per channel: i = 26 is channel 2, coefficient 8.
        // std::to_string writes six decimals, so values that went through this text are compared
        // with EXPECT_FLOAT_EQ.
        for (int32_t i = 0; i < length; ++i)
            coefficients += (i > 0 ? "," : "") + std::to_string(Coefficient(p, i / 9, i % 9));
        coefficients += "]";
    }
    return R"({"positions": [)" + positions + R"(], "coefficients": [)" + coefficients + "]}";
}

// Adds a lit scene and a child lookup to the bundle fixture.
class SceneLightingTest : public RenderFixture
{
protected:
    void TearDown() override
    {
        // The quality settings are static and outlive the test, so they go back to their defaults
        // here even when an assertion ended the test early.
        QualitySettings::Reset();
        RenderFixture::TearDown();
    }

    // Must run before OpenBundle, which packs what is on disk at that moment. The scene mixes
    // authored and omitted values on purpose of comparison: Crate and Lamp give no fields and show
    // the defaults, Lamp is inactive, and the second lightmap has no direction texture.
    void WriteLitScene()
    {
        Write("Dusk.probes.json", ProbeSet(10));
        Write("HarbourLm0.tex.json", R"({"width": 8, "height": 8})");
        Write("HarbourDir0.tex.json", R"({"width": 8, "height": 8})");
        Write("HarbourLm1.tex.json", R"({"width": 4, "height": 4})");
        Write("Sky.mat.json", R"({"shader": "Skybox/Blended"})");
        // Three variants over two shaders, because Standard is listed with and without a keyword.
        Write("Warmup.shadervariants.json", R"({"variants": [{"shader": "Standard", "keywords": ["FOG_LINEAR"]},
                                                            {"shader": "Standard"}, {"shader": "Custom/Water"}]})");
        Write("Pier.scene.json", R"({
            "renderSettings": {"fog": true, "fogColor": [0.2, 0.3, 0.4, 1], "fogMode": "Exponential", "fogDensity": 0.04,
                               "fogStartDistance": 3, "fogEndDistance": 90, "ambientLight": [0.1, 0.2, 0.3, 1],
                               "skybox": {"asset": "Sky"}, "haloStrength": 0.25, "flareStrength": 0.75, "flareFadeSpeed": 5},
            "lightmapSettings": {"lightmapsMode": "NonDirectional", "lightProbes": {"asset": "Dusk"},
                                 "lightmaps": [{"lightmapColor": {"asset": "HarbourLm0"}, "lightmapDir": {"asset": "HarbourDir0"}},
                                               {"lightmapColor": {"asset": "HarbourLm1"}}]},
            "roots": [{"name": "Pier", "children": [
                {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadowResolution": 2,
                                                                          "bakingOutput": {"isBaked": true}}}]},
                {"name": "Lamp", "active": false, "components": [{"type": "Light"}]},
                {"name": "Bollard", "components": [
                    {"type": "MeshRenderer", "fields": {"lightmapIndex": 1, "sortingOrder": 10, "shadowCastingMode": "Off",
                                                        "receiveShadows": false, "motionVectorGenerationMode": "ForceNoMotion"}}]},
                {"name": "Crate", "components": [{"type": "MeshRenderer"}]}
            ]}]})");
    }

    // The path starts below the first root, so "Sun" means Pier's child. The scene must have a
    // root; a path that leads nowhere gives null.
    Entity* Child(Scene* scene, std::string_view path) const
    {
        Transform* found = scene->GetRootGameObjects().front()->transform()->Find(path);
        return found != nullptr ? found->entity() : nullptr;
    }
};

}  // namespace

TEST_F(SceneLightingTest, ASceneLoadsEveryLightingValueAsAuthoredAndTheActiveScenesAreCurrent)
{
    WriteLitScene();
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    Scene* pier = LoadScene("Pier");
    ASSERT_NE(pier, nullptr);
    // Checked before any value, so a problem logged while loading shows up as such and not just as
    // a wrong field.
    EXPECT_EQ(CountErrors(), 0);

    // The static getters below read the active scene, so the pier has to be made active first.
    ASSERT_TRUE(SceneManager::SetActiveScene(pier));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.04f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 3.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 90.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->shader, "Skybox/Blended");
    EXPECT_FLOAT_EQ(RenderSettings::haloStrength(), 0.25f);
    EXPECT_FLOAT_EQ(RenderSettings::flareStrength(), 0.75f);
    EXPECT_FLOAT_EQ(RenderSettings::flareFadeSpeed(), 5.0f);

    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::NonDirectional);
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor->name(), "HarbourLm0");
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapDir->name(), "HarbourDir0");
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor->width, 4);
    // A lightmap without an authored direction texture keeps an empty handle; it is not filled
    // from its neighbour.
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir.get(), nullptr);
    LightProbes* probes = LightmapSettings::lightProbes();
    ASSERT_NE(probes, nullptr);
    ASSERT_EQ(probes->count(), 10);
    EXPECT_EQ(probes->positions()[7], Vector3(7, 1, 0));
    ASSERT_EQ(probes->bakedProbes().size(), 10u);
    // Reads by channel and coefficient, the next line by flat index: (2, 8) and values[26] are the
    // same place, as 2 * 9 + 8 = 26.
    EXPECT_FLOAT_EQ(probes->bakedProbes()[3](2, 8), Coefficient(3, 2, 8));
    EXPECT_FLOAT_EQ(probes->bakedProbes()[9].values[26], Coefficient(9, 2, 8));

    auto* sun = Child(pier, "Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->shadowResolution(), 2);
    EXPECT_TRUE(sun->bakingOutput.isBaked);
    auto* bollard = Child(pier, "Bollard")->GetComponent<MeshRenderer>();
    EXPECT_EQ(bollard->lightmapIndex, 1);
    EXPECT_EQ(bollard->sortingOrder, 10);
    EXPECT_EQ(bollard->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(bollard->receiveShadows);
    EXPECT_EQ(bollard->motionVectorGenerationMode, MotionVectorGenerationMode::ForceNoMotion);
    // The renderer stores only an index; the lookup gives the address of the entry in the scene's
    // list, not a copy.
    EXPECT_EQ(LightmapSettings::GetLightmap(bollard->lightmapIndex), &LightmapSettings::lightmaps()[1]);
    auto* crate = Child(pier, "Crate")->GetComponent<MeshRenderer>();
    // -1 stands for no lightmap, and the lookup below turns it into null.
    EXPECT_EQ(crate->lightmapIndex, -1);
    EXPECT_EQ(crate->sortingOrder, 0);
    EXPECT_EQ(crate->shadowCastingMode, ShadowCastingMode::On);
    EXPECT_TRUE(crate->receiveShadows);
    EXPECT_EQ(crate->motionVectorGenerationMode, MotionVectorGenerationMode::Object);
    EXPECT_EQ(LightmapSettings::GetLightmap(crate->lightmapIndex), nullptr);
    // The list has two entries, so 2 is the first index past its end.
    EXPECT_EQ(LightmapSettings::GetLightmap(2), nullptr) << "an index past the list is no lightmap";

    // Every light is found, an inactive one too; only the sun is baked.
    auto lights = engine.FindObjectsOfType<Light>(true);
    ASSERT_EQ(lights.size(), 2u);
    // Without the argument, inactive entities are skipped, which leaves the sun alone.
    EXPECT_EQ(engine.FindObjectsOfType<Light>().size(), 1u);
    auto* lamp = Child(pier, "Lamp")->GetComponent<Light>();
    EXPECT_NE(std::find(lights.begin(), lights.end(), lamp), lights.end());
    EXPECT_FALSE(lamp->bakingOutput.isBaked);
    // A light that authors no resolution leaves the choice to the quality settings.
    EXPECT_EQ(lamp->shadowResolution(), Light::c_shadowResolutionFromQuality);

    auto* warmup = bundle->LoadAsset<ShaderVariantCollection>("Warmup");
    ASSERT_NE(warmup, nullptr);
    EXPECT_EQ(warmup->variantCount(), 3);
    // Shaders are counted once each, however many variants they have.
    EXPECT_EQ(warmup->shaderCount(), 2);
    EXPECT_FALSE(warmup->isWarmedUp());
    warmup->WarmUp();
    EXPECT_TRUE(warmup->isWarmedUp());
    EXPECT_EQ(warmup->warmUpCount(), 1);

    // Another active scene brings its own settings; coming back brings the pier's again.
    ASSERT_TRUE(SceneManager::SetActiveScene(engine.entryScene()));
    // The entry scene was given no lighting, so these are the defaults; fog mode and lightmap mode
    // differ from the pier's and would reveal values left behind.
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::CombinedDirectional);
    EXPECT_EQ(LightmapSettings::lightProbes(), nullptr);
    // This write goes to the entry scene, which is active now. The pier still reads 0.75
    // afterwards, so each scene keeps settings of its own.
    RenderSettings::SetFlareStrength(2.0f);
    ASSERT_TRUE(SceneManager::SetActiveScene(pier));
    EXPECT_FLOAT_EQ(RenderSettings::flareStrength(), 0.75f);
    // The same probe object comes back, not a freshly loaded one.
    EXPECT_EQ(LightmapSettings::lightProbes(), probes);
}

TEST_F(SceneLightingTest, BakedProbesAreReplacedWholeAndReadBackCoefficientByCoefficient)
{
    WriteLitScene();
    ASSERT_NE(OpenBundle(), nullptr);
    Scene* pier = LoadScene("Pier");
    ASSERT_TRUE(SceneManager::SetActiveScene(pier));
    LightProbes* probes = LightmapSettings::lightProbes();
    ASSERT_NE(probes, nullptr);

    // The list needs exactly one entry per probe, and the scene's set has ten.
    std::vector<SphericalHarmonicsL2> replaced(10);
    // The base of 100 moves the new values to 100..109.28, well clear of the loaded 0..9.28, so a
    // value that was not replaced cannot pass.
    for (int32_t p = 0; p < 10; ++p)
        for (int32_t channel = 0; channel < 3; ++channel)
            for (int32_t c = 0; c < 9; ++c)
                replaced[p](channel, c) = Coefficient(p, channel, c, 100);
    ASSERT_TRUE(probes->SetBakedProbes(replaced));
    // Reads through the settings again instead of the pointer held, and compares exactly, since
    // these values never went through text.
    for (int32_t p = 0; p < 10; ++p)
        for (int32_t i = 0; i < SphericalHarmonicsL2::c_floats; ++i)
            ASSERT_EQ(LightmapSettings::lightProbes()->bakedProbes()[p].values[i], Coefficient(p, i / 9, i % 9, 100))
                << "probe " << p << " element " << i;

    // A list for another probe count replaces nothing.
    EXPECT_FALSE(probes->SetBakedProbes(std::vector<SphericalHarmonicsL2>(12)));
    // An empty list is a wrong count too and does not clear the probes.
    EXPECT_FALSE(probes->SetBakedProbes({}));
    // Still the value of the accepted list: 100 + 4 + 0.1 + 0.03 = 104.13.
    EXPECT_FLOAT_EQ(probes->bakedProbes()[4](1, 3), Coefficient(4, 1, 3, 100));
    EXPECT_TRUE(Logged("12 baked probes given for 10 probes"));

    // A probe set made in code can become the scene's.
    LightProbes* made = LightProbes::Create({Vector3(0, 0, 0), Vector3(1, 0, 0)});
    // The new set has two probes where the old had ten; replacing the whole object is not bound to
    // the old count, unlike SetBakedProbes.
    LightmapSettings::SetLightProbes(made);
    EXPECT_EQ(LightmapSettings::lightProbes()->count(), 2);
    // Probes made from positions alone start with default coefficients.
    EXPECT_EQ(LightmapSettings::lightProbes()->bakedProbes()[1], SphericalHarmonicsL2());
}

TEST_F(SceneLightingTest, ARenderersLightmapIndexSurvivesInstantiation)
{
    // The values differ from a plain renderer's defaults, so a field lost in copying would show.
    // No lightmaps are written here: index 3 is kept as authored, without a check against a list.
    Write("Post.template.json", R"({"name": "Post", "components": [{"type": "MeshRenderer", "fields": {"lightmapIndex": 3,
        "sortingOrder": -2, "shadowCastingMode": "ShadowsOnly", "receiveShadows": false}}]})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    Entity* post = bundle->LoadAsset<Entity>("Post");
    ASSERT_NE(post, nullptr);
    // The checks read the copy, not the template, so they cover both loading and instantiation.
    Entity* copy = Instantiate(post);
    auto* renderer = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->lightmapIndex, 3);
    EXPECT_EQ(renderer->sortingOrder, -2);
    EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(renderer->receiveShadows);
}

TEST_F(SceneLightingTest, DamagedProbeSetsGiveNoAssetAndBadValuesAreRefused)
{
    // 27 numbers are needed, nine for each of three channels; 26 is one short and 28 one too many,
    // and both must fail.
    Write("Short.probes.json", ProbeSet(3, 26));
    Write("Long.probes.json", ProbeSet(3, 28));
    // Two positions but one list, which is itself a whole 27 numbers, so only the number of lists
    // is wrong.
    Write("Fewer.probes.json", R"({"positions": [[0, 0, 0], [1, 0, 0]], "coefficients": [[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]]})");
    Write("NoPositions.probes.json", R"({"coefficients": []})");
    // Ends in the middle of an array, so the text is not valid JSON.
    Write("Cut.probes.json", R"({"positions": [[0, 0)");
    // Leaving the coefficients out altogether is allowed, unlike giving too few.
    Write("Dark.probes.json", R"({"positions": [[0, 0, 0], [0, 2, 0]]})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    // One damaged probe list costs the whole asset: the load gives null, not a shortened set.
    for (const char* name : {"Short", "Long", "Fewer", "NoPositions", "Cut"})
        EXPECT_EQ(bundle->LoadAsset<LightProbes>(name), nullptr) << name;
    EXPECT_TRUE(Logged("a probe's coefficients are 27 numbers"));
    EXPECT_TRUE(Logged("one coefficient list per position"));
    auto* dark = bundle->LoadAsset<LightProbes>("Dark");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->count(), 2);
    EXPECT_EQ(dark->bakedProbes()[1], SphericalHarmonicsL2()) << "probes without coefficients are dark";

    // Settings that are no settings leave the old ones.
    Entity* e = Entity::Create("Lamp");
    auto* light = e->AddComponent<Light>();
    // A good value goes in first, so that the refused 4 and -2 have something to leave in place.
    light->SetShadowResolution(3);
    light->SetShadowResolution(4);
    light->SetShadowResolution(-2);
    EXPECT_EQ(light->shadowResolution(), 3);
    RenderSettings::SetFogDensity(0.5f);
    RenderSettings::SetFogDensity(-1.0f);
    // NaN needs a case of its own, because every ordered comparison with it is false and a plain
    // test for values below zero lets it through.
    RenderSettings::SetFogDensity(std::nanf(""));
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.5f);
    RenderSettings::SetAmbientLight(Color(std::nanf(""), 0, 0, 1));
    // One NaN component refuses the whole colour, so the default grey stays and the valid zeros
    // are not taken over.
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.2f, 0.2f, 1));
}

// Sets each value once properly and then tries bad ones; the reads afterwards must give the first
// values.
TEST(QualitySettings, ShadowSettingsKeepWhatIsSetAndRefuseWhatIsNoSetting)
{
    // Starts from the defaults, since another test in the same process may have changed the static
    // settings.
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::shadowCascades(), 4);
    QualitySettings::SetShadowDistance(30);
    QualitySettings::SetShadowCascades(2);
    QualitySettings::SetShadowCascade2Split(0.4f);
    QualitySettings::SetShadowCascade4Split(Vector3(0.06f, 0.176f, 0.409f));
    // A negative distance and NaN are both refused, so 30 stays.
    QualitySettings::SetShadowDistance(-1);
    QualitySettings::SetShadowDistance(std::nanf(""));
    QualitySettings::SetShadowCascades(-1);
    // 5 lies above the accepted cascade counts; it is dropped, not lowered to the default of 4.
    QualitySettings::SetShadowCascades(5);
    // The split is refused at 1.5 and stays 0.4; it is not clamped to 1.
    QualitySettings::SetShadowCascade2Split(1.5f);
    // Two of the three components are usable, yet the vector is refused as a whole and no part of
    // it is stored.
    QualitySettings::SetShadowCascade4Split(Vector3(0.1f, std::nanf(""), 0.5f));
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 30.0f);
    EXPECT_EQ(QualitySettings::shadowCascades(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::shadowCascade2Split(), 0.4f);
    EXPECT_EQ(QualitySettings::shadowCascade4Split(), Vector3(0.06f, 0.176f, 0.409f));
    // Reset must undo the accepted values, and it also leaves the defaults behind for tests that
    // run later.
    QualitySettings::Reset();
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 150.0f);
    EXPECT_FLOAT_EQ(QualitySettings::shadowCascade2Split(), 1.0f / 3.0f);
}
