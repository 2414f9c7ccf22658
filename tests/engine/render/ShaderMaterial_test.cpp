/*
 * Exercises materials, shaders, textures and image effects, first on objects built in code and
 * then on shaders and PNGs loaded from a bundle. Materials start from a shader's declared
 * properties, renderers hand out their own copies of a shared material, and effects build
 * materials on demand once their support check passes. Shader globals and SystemInfo overrides are
 * static state, so a test that sets them also resets them. Tests that create shaders, materials or
 * entities in code construct an Engine first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineLog.h"
#include "RenderFixture.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture3D.h"
#include "engine/render/TextureSettings.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Declares one colour, one range and one texture property, so a material made from it covers three
// kinds of default. Creating the shader also makes it available to Shader::Find under
// "Tests/Tint". The tests use the returned pointer without ever deleting it.
Shader* TintShader()
{
    Shader* shader = Shader::Create("Tests/Tint");
    shader->properties.push_back({"_Color", Shader::PropertyKind::kColor, Vector4(1, 0.5f, 0.25f, 1), {}});
    // A scalar default travels in the x component of the vector: GetFloat("_Strength") later reads
    // 0.75 from here, and the other three components are unused.
    shader->properties.push_back({"_Strength", Shader::PropertyKind::kRange, Vector4(0.75f, 0, 0, 0), {}});
    shader->properties.push_back({"_MainTex", Shader::PropertyKind::kTexture, {}, "white"});
    return shader;
}

}  // namespace

TEST(ShaderMaterial, AMaterialFromAShaderHasItsPropertiesAndDefaultsAndCountsWrites)
{
    Engine engine;
    Shader* shader = TintShader();
    Material* material = Material::Create(*shader);
    EXPECT_EQ(material->shader, "Tests/Tint");
    EXPECT_EQ(material->shaderObject(), shader);
    EXPECT_TRUE(material->HasProperty("_Color"));
    EXPECT_FALSE(material->HasProperty("_Missing"));
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Strength"), 0.75f);
    // The textures map holds texture names, not pointers, so the shader's default appears as the
    // word "white".
    EXPECT_EQ(material->textures.at("_MainTex"), "white");

    material->SetColor("_Color", Color::red);
    material->SetColor("_Color", Color::red);
    EXPECT_EQ(material->writeCount("_Color"), 2) << "the same value twice is two writes";
    // Taking over the shader's default is not a write, so a property nobody has set since creation
    // counts zero.
    EXPECT_EQ(material->writeCount("_Strength"), 0);

    EngineLog log;
    Matrix4x4 broken = Matrix4x4::identity;
    // A single NaN among the sixteen elements rejects the whole matrix. The property is not
    // created, and reading a missing matrix gives identity. The valid matrix set next under the
    // same name is accepted, so the refusal leaves nothing behind.
    broken.m23 = std::nanf("");
    material->SetMatrix("_Frame", broken);
    EXPECT_FALSE(material->HasProperty("_Frame"));
    EXPECT_EQ(material->GetMatrix("_Frame"), Matrix4x4::identity);
    material->SetMatrix("_Frame", Matrix4x4::Scale(Vector3(2, 2, 2)));
    EXPECT_EQ(material->GetMatrix("_Frame"), Matrix4x4::Scale(Vector3(2, 2, 2)));

    // The store takes ownership through the unique_ptr and returns a plain pointer for the test to
    // use.
    Texture2D* texture = AssetStore::Instance().AddLoose(std::make_unique<Texture2D>(2, 2, "RGB24", false));
    // Named before it is assigned, because the material's textures map shows the texture by this
    // name.
    texture->SetName("Noise");
    material->SetMainTexture(texture);
    material->SetMainTextureScale(Vector2(2, 3));
    // The main texture's helpers and the name _MainTex address the same slot: the offset set here
    // by name is read back through mainTextureOffset.
    material->SetTextureOffset("_MainTex", Vector2(0.5f, 0.25f));
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(material->textures.at("_MainTex"), "Noise");
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(material->GetTextureScale("_Other"), Vector2(1, 1));

    // An unknown shader name gives null and exactly one log entry, so a failed lookup is neither
    // silent nor reported twice.
    EXPECT_EQ(Shader::Find("Tests/Nowhere"), nullptr);
    EXPECT_EQ(log.Count("Tests/Nowhere"), 1u);
    EXPECT_EQ(Shader::Find("Tests/Tint"), shader);

    Shader::SetGlobalFloat("_WindStrength", 0.4f);
    Shader::SetGlobalColor("_FogTint", Color::blue);
    Shader::SetGlobalVector("_Wind", Vector4(1, 2, 3, 4));
    Shader::SetGlobalTexture("_Lut", texture);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindStrength"), 0.4f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogTint"), Color::blue);
    EXPECT_EQ(Shader::GetGlobalVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Shader::GetGlobalTexture("_Lut"), texture);
    // Globals outlive the material and would otherwise carry over into later tests, with _Lut
    // still pointing at this test's texture.
    Shader::ResetGlobals();
    EXPECT_EQ(Shader::GetGlobalTexture("_Lut"), nullptr);
}

TEST(ShaderMaterial, ARenderersOwnCopyTakesItsOwnValuesAndTheSharedOneStays)
{
    Engine engine;
    Material* shared = Material::Create(*TintShader());
    auto* first = Entity::Create("A")->AddComponent<MeshRenderer>();
    auto* second = Entity::Create("B")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // The first call makes a private copy for this renderer and later calls return that same copy,
    // so changes to it persist. Sharing ends just for the renderer that asked; sharedMaterial
    // still returns the common one.
    Material* own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->material(), own);
    own->SetColor("_Color", Color::green);
    EXPECT_EQ(own->GetColor("_Color"), Color::green);
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(first->sharedMaterial(), shared);
    EXPECT_NE(second->material(), own);

    // With no shared material there is nothing to copy, so the result is null and not a blank
    // material.
    auto* bare = Entity::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
}

TEST(ShaderMaterial, RewritingPropertiesWithLongNamesAllocatesNothing)
{
    // Effects write their per-frame values under names longer than a short string holds.
    Engine engine;
    Material* material = Material::Create();
    const Matrix4x4 view = Matrix4x4::identity;
    const auto writeFrame = [&](float t) {
        material->SetVector("_MC_ZBufferParams_Long", Vector4(t, 1, 2, 3));
        material->SetFloat("_FlareIntensityPerFrame", t);
        material->SetColor("_FlareTintPerFrameColour", Color(t, 0, 0, 1));
        material->SetMatrix("_MirrorReflectionProjection", view);
        material->SetTextureOffset("_ReflectionTexturePerFrame", Vector2(t, 0));
        return material->GetVector("_MC_ZBufferParams_Long").x + material->GetFloat("_FlareIntensityPerFrame");
    };
    // The first pass creates the entries and may allocate, so it runs before the counter exists.
    // What is measured is the second pass, which overwrites values under names already stored.
    writeFrame(0.0f);
    BrimorTest::AllocationCounter counter;
    const float read = writeFrame(0.5f);
    EXPECT_EQ(counter.count(), 0);
    // The lambda returns the vector's x plus the float, 0.5 + 0.5. Both are exact in binary, so
    // plain equality works, and the sum proves the second pass really replaced the zeros.
    EXPECT_EQ(read, 1.0f);
    EXPECT_EQ(material->writeCount("_FlareIntensityPerFrame"), 2);
}

// CheckSupport has side effects: on success it can request a depth texture from the camera on the
// same entity, and on failure it disables the effect. The effect is therefore enabled again before
// each new scenario.
TEST(ShaderMaterial, TheSupportCheckSwitchesAnUnsupportedEffectOff)
{
    Engine engine;
    EngineLog log;
    Entity* eye = Entity::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    auto* blur = eye->AddComponent<BlurEffect>();
    EXPECT_TRUE(blur->CheckSupport(true));
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::Depth) << "a depth texture is asked for";

    SystemInfo::SetSupportsImageEffects(false);
    EXPECT_FALSE(blur->CheckSupport());
    // The override is lifted as soon as the check has run, so the log and flag assertions below no
    // longer depend on it.
    SystemInfo::Reset();
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(log.Count("The image effect Eye (BlurEffect) has been disabled as it's not supported on the "
                        "current platform."),
              1u);

    blur->SetEnabled(true);
    // Image effects are supported again here and only the depth format is missing, so the outcome
    // depends on whether the caller needs depth: false passes, true fails.
    SystemInfo::SetSupportsRenderTextureFormat(static_cast<int32_t>(RenderTextureFormat::Depth), false);
    EXPECT_TRUE(blur->CheckSupport(false));
    EXPECT_FALSE(blur->CheckSupport(true));
    SystemInfo::Reset();

    // Materials on demand: made from the shader once, kept while the shader is the same.
    blur->SetEnabled(true);
    Shader* shader = TintShader();
    Material* made = blur->CheckShaderAndCreateMaterial(shader, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shaderObject(), shader);
    // Passing the existing material back returns the same object while its shader is unchanged, so
    // an effect can call this repeatedly without building a new one.
    EXPECT_EQ(blur->CheckShaderAndCreateMaterial(shader, made), made);
    // Support is checked before reuse: once the shader is unsupported, even an existing material
    // built from it is no longer returned, and the effect is disabled.
    shader->isSupported = false;
    EXPECT_EQ(blur->CheckShaderAndCreateMaterial(shader, made), nullptr);
    EXPECT_FALSE(blur->enabled());
    blur->SetEnabled(true);
    EXPECT_EQ(blur->CheckShaderAndCreateMaterial(nullptr, nullptr), nullptr);
    EXPECT_FALSE(blur->enabled());
}

// Adds nothing to the fixture; its own type gives these bundle tests their own suite name.
class ShaderAsset : public RenderFixture
{
};

TEST_F(ShaderAsset, ABundlesShaderIsFoundByItsNameAndDamagedOnesGiveNoAsset)
{
    // The file stem and the shader's own name differ on purpose: LoadAsset uses "Blur", while
    // Shader::Find uses "Hidden/Blur".
    Write("Blur.shader.json", R"({"name": "Hidden/Blur", "supported": false, "properties": [
        {"name": "_Color", "kind": "Color", "default": [0, 1, 0, 1]},
        {"name": "_Spread", "kind": "Float", "default": 3},
        {"name": "_MainTex", "kind": "Texture", "default": "black"}]})");
    Write("Broken.shader.json", R"({"properties": [{"name": "_X", "kind": "Sparkle"}]})");
    // The text stops in the middle of a property, so this fails as JSON, whereas Broken parses and
    // fails on its unknown kind. Both must give null and not a partly filled shader.
    Write("Cut.shader.json", R"({"properties": [{"name": )");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    auto* shader = dynamic_cast<Shader*>(bundle->LoadAsset("Blur"));
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Shader::Find("Hidden/Blur"), shader);
    EXPECT_FALSE(shader->isSupported);
    ASSERT_EQ(shader->properties.size(), 3u);
    EXPECT_EQ(shader->FindProperty("_Spread")->vector.x, 3.0f);
    EXPECT_EQ(shader->FindProperty("_MainTex")->texture, "black");
    // isSupported does not prevent a material from being created directly; the defaults from the
    // file still arrive in it.
    EXPECT_EQ(Material::Create(*shader)->GetColor("_Color"), Color(0, 1, 0, 1));

    EXPECT_EQ(bundle->LoadAsset("Broken"), nullptr);
    EXPECT_TRUE(Logged("Sparkle"));
    EXPECT_EQ(bundle->LoadAsset("Cut"), nullptr);
    bundle->Unload(true);
}

TEST_F(ShaderAsset, ABundlesPngReadsBackItsPixelsAndATornOneGivesNoAsset)
{
    Texture2D source(256, 16, "RGB24", false);
    // Red encodes the column and green the row times 16, so each pixel is unique and a swapped or
    // flipped axis is noticed. The largest row gives 15 * 16 = 240, which still fits a byte.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 256; ++x)
            source.SetPixel(x, y, Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 16), 7, 255));
    const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(source);
    ASSERT_FALSE(png.empty());
    // Built from iterators, so zero bytes inside the PNG are kept instead of ending the string.
    Write("Ramp.png", std::string(png.begin(), png.end()));
    Write("Torn.png", std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    auto* ramp = bundle->LoadAsset<Texture2D>("Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->width, 256);
    EXPECT_EQ(ramp->height, 16);
    // The source was RGB24, but a loaded PNG is held with an alpha channel, which reads 255 for
    // these opaque pixels.
    EXPECT_EQ(ramp->format, "RGBA32");
    // Samples both ends of the first row, an inner pixel and one in the last row. At (17, 9) the
    // expected colour is 17, 144, 7, 255; with the rows flipped, (0, 0) would read green 240
    // instead of 0.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{17, 9}, std::pair{200, 15}})
        EXPECT_EQ(Color32(ramp->GetPixel(x, y)), Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 16), 7, 255))
            << x << "," << y;
    ramp->SetPixel(3, 4, Color(0, 0, 1, 0));
    EXPECT_EQ(ramp->GetPixel(3, 4), Color(0, 0, 1, 0));

    EXPECT_EQ(bundle->LoadAsset("Torn"), nullptr);
    EXPECT_TRUE(Logged("Torn.png"));
    bundle->Unload(true);
}

TEST(Texture3DMade, AVolumeTakesExactlyItsPixelsAndAnEmptySizeIsRefused)
{
    EngineLog log;
    // 4 * 4 * 2 gives the 32 pixels expected below, so the last valid index is 31.
    Texture3D lut(4, 4, 2);
    lut.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(lut.GetPixels().size(), 32u);
    std::vector<Color> colors(32, Color::red);
    colors[31] = Color::blue;
    EXPECT_TRUE(lut.SetPixels(colors));
    EXPECT_EQ(lut.GetPixels()[31], Color::blue);
    // A wrong count is refused as a whole: the five colours are not copied into the front, and the
    // blue last pixel remains.
    EXPECT_FALSE(lut.SetPixels(std::vector<Color>(5)));
    EXPECT_EQ(lut.GetPixels()[31], Color::blue);
    // One zero or negative dimension is enough to leave the volume without pixels. Together with
    // the refused array above, that makes the two reports counted below.
    Texture3D empty(0, 4, -1);
    EXPECT_EQ(empty.GetPixels().size(), 0u);
    EXPECT_EQ(log.Count("Texture3D"), 2u);
}
