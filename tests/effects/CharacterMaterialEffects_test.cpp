/*
 * Checks that controllers for crying, showering and burning find their materials by shader on a
 * skinned renderer and pass their fields on as shader values. The tests build renderers with
 * matching and unrelated materials, set the fields, step the engine and read the values or write
 * counts back. Unrelated materials, and the shared originals behind a renderer's own copies, must
 * stay untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/CryController.h"
#include "effects/DorvinaOnFireController.h"
#include "effects/ShowerEffectController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "foundation/files/StringHash.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"

namespace {

using namespace QuorvEngine;

constexpr float c_frame = 1.0f / 30.0f;

class CharacterMaterialEffectsTest : public ::testing::Test
{
protected:
    static Material* Shaded(const std::string& shader)
    {
        Material* material = Material::Create();
        material->SetName(shader);
        material->shader = shader;
        return material;
    }

    // The list is taken by value and moved into the renderer. Inside the fixture the name Mesh
    // means this helper and hides an engine type of the same name.
    SkinnedMeshRenderer* Mesh(const std::string& name, std::vector<Ref<Material>> materials)
    {
        auto* renderer = Entity::Create(name, m_engine.entryScene())->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMaterials = std::move(materials);
        return renderer;
    }

    Engine m_engine;
};

TEST_F(CharacterMaterialEffectsTest, CryingClampsTheRedEyeVectorAndTakesEitherRedEyeShader)
{
    for (const char* eyeShader : {"Custom/RedEyeShader", "Brimor/VMRRedEyeShader"})
    {
        SCOPED_TRACE(eyeShader);
        auto* cry = Entity::Create("Crier", m_engine.entryScene())->AddComponent<CryController>();
        // The crying material sits second, so the controller has to search by shader; taking the
        // first entry would pick the unrelated one.
        cry->m_head = Mesh("Head", {Shaded("Standard"), Shaded("Custom/VMRCharacterCrying")});
        cry->m_eyes = Mesh("Eyes", {Shaded(eyeShader)});
        cry->m_tearFade = 0.3f;
        cry->m_wetFade = 0.6f;
        cry->m_redFade = 0.4f;
        cry->m_redEyeWell = -0.5f;
        m_engine.Step(c_frame);

        ASSERT_NE(cry->m_headMaterial.get(), nullptr);
        EXPECT_EQ(cry->m_headMaterial.get(), cry->m_head->materials()[1].get()) << "the head's own copy";
        EXPECT_EQ(cry->m_headMaterial->GetVector("_TearsStrength"), Vector4(0.3f, 0.6f, 0.4f, 0.0f));
        ASSERT_NE(cry->m_eyeMaterial.get(), nullptr);
        EXPECT_EQ(cry->m_eyeMaterial->GetVector("_RedStrength"), Vector4(0.0f, 1.0f, 0.0f, 0.0f))
            << "3 x 0.4 clamps to 1, a well of -0.5 to 0";
        EXPECT_EQ(cry->m_head->sharedMaterials[1]->GetVector("_TearsStrength"), Vector4())
            << "the shared material is left alone";

        // These values stay inside the range 0 to 1, so they show the unclamped result: the well
        // passes through as 0.25 and 3 x 0.1 gives 0.3, compared with a tolerance for rounding.
        cry->m_redEyeWell = 0.25f;
        cry->m_redFade = 0.1f;
        m_engine.Step(c_frame);
        const Vector4 red = cry->m_eyeMaterial->GetVector("_RedStrength");
        EXPECT_FLOAT_EQ(red.x, 0.25f);
        EXPECT_NEAR(red.y, 0.3f, 1e-6f);
    }
}

TEST_F(CharacterMaterialEffectsTest, MissingRenderersAndMaterialsWriteNothing)
{
    Entity* node = Entity::Create("Bare", m_engine.entryScene());
    auto* cry = node->AddComponent<CryController>();
    cry->m_eyes = Mesh("PlainEyes", {Shaded("Standard")});
    auto* showerless = node->AddComponent<ShowerEffectController>();
    // The crying shader uses the same _TearsStrength property as the shower. A controller that
    // wrote to whichever material it found would change this one unnoticed, so the check on the
    // shader is what keeps it out.
    SkinnedMeshRenderer* dry = Mesh("DryBody", {Shaded("Custom/VMRCharacterCrying")});
    showerless->m_body = dry;
    showerless->m_splashStrength = 1.0f;
    auto* noMesh = node->AddComponent<DorvinaOnFireController>();
    noMesh->m_fireStrength = 1.0f;
    m_engine.Step(c_frame);
    m_engine.Step(c_frame);

    EXPECT_EQ(cry->m_headMaterial.get(), nullptr);
    EXPECT_EQ(cry->m_eyeMaterial.get(), nullptr);
    EXPECT_EQ(cry->m_eyes->materials()[0]->writeCount("_RedStrength"), 0);
    EXPECT_EQ(showerless->m_bodyMaterial.get(), nullptr);
    EXPECT_EQ(dry->materials()[0]->writeCount("_TearsStrength"), 0) << "a body without the shower material";
    EXPECT_TRUE(noMesh->m_fireMaterials.empty());
}

TEST_F(CharacterMaterialEffectsTest, TheShowerWritesItsSplashAndAKeyedFireReachesEveryDreamFireMaterial)
{
    Entity* node = Entity::Create("Dorvina", m_engine.entryScene());
    auto* shower = node->AddComponent<ShowerEffectController>();
    shower->m_body = Mesh("Body", {Shaded("Custom/VMRCharacterShower")});
    shower->SetSplashStrength(0.8f);
    shower->SetSplashSpeed(2.0f);
    auto* fire = node->AddComponent<DorvinaOnFireController>();
    const char* dream = "Brimor/Characters/VMRCharacterDreamFire";
    fire->m_skinnedMesh = Mesh("Burning", {Shaded(dream), Shaded("Standard"), Shaded(dream)});
    m_engine.Step(c_frame);
    // The speed of 2 arrives unchanged, so unlike the red-eye values it is not clamped to 1.
    EXPECT_EQ(shower->m_bodyMaterial->GetVector("_TearsStrength"), Vector4(0.8f, 2.0f, 0.0f, 0.0f));
    ASSERT_EQ(fire->m_fireMaterials.size(), 2u);

    using CommonTools::Utils::StringHash;
    // Sets the strength the way a timeline does, by hashed type and attribute name instead of
    // through the field. The attribute is called fireStrength, without the m_ prefix. The value
    // reaches the materials in the step that follows, which copies it to entries 0 and 2 and skips
    // the unrelated entry 1.
    KeyablePropertiesAttributeSetters::SetAttributeFloat(fire, StringHash::MakeTag("DorvinaOnFireController"),
                                                         StringHash::MakeTag("fireStrength"), 0.7f);
    m_engine.Step(c_frame);
    const auto& materials = fire->m_skinnedMesh->materials();
    EXPECT_FLOAT_EQ(materials[0]->GetFloat("_FireStrength"), 0.7f);
    EXPECT_FLOAT_EQ(materials[2]->GetFloat("_FireStrength"), 0.7f);
    EXPECT_EQ(materials[1]->writeCount("_FireStrength"), 0);
}

}  // namespace
