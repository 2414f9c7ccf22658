/*
 * Runs light events from the story data against live entities and checks what reaches the lights
 * and renderers. The intensity tests drive one event through ticks, a property set, or a direct
 * start. Its factor reaches a light through the component held in the static s_instance, so the
 * holder of that slot decides which light changes. The probe test has two steps, gathering
 * renderers at load and applying the usage at start.
 */
#include <gtest/gtest.h>

#include "effects/LightIntensityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Value.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/master/GameModeManager.h"
#include "storydata/LightIntensityEvent.h"
#include "storydata/SceneObject.h"
#include "storydata/ToggleLightProbesMarker.h"
#include "tests/storydata/SoundFixture.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::LightProbeUsage;

class LightEventsTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        Entity* lamp = Entity::Create("Lamp");
        m_light = lamp->AddComponent<QuorvEngine::Light>();
        // The factors below multiply this value: 0.5 gives 1.0 and 1.5 gives 3.0. It is set before
        // the component is added, so it stands as the initial intensity that free roam restores.
        m_light->intensity = 2.0f;
        m_component = lamp->AddComponent<LightIntensityComponent>();
        m_dimmer.startTime = 1.0f;
        m_dimmer.duration = 4.0f;
    }

    QuorvEngine::Light* m_light = nullptr;
    LightIntensityComponent* m_component = nullptr;
    PlotloomData::LightIntensityEvent m_dimmer;
};

TEST_F(LightEventsTest, AnIntensityOfZeroSwitchesTheLightOffAndALaterOneOnAgain)
{
    ASSERT_EQ(LightIntensityComponent::s_instance, m_component);
    m_dimmer.m_intensity = 0.5f;
    m_dimmer.TimeChanged(Tick(0.9f, 1.0f));
    EXPECT_FLOAT_EQ(m_light->intensity, 1.0f);
    EXPECT_TRUE(m_light->enabled());

    // Keyed values follow every tick; a set of the property takes effect at once.
    m_dimmer.m_intensity = 0.0005f;
    // A factor of 0.0005 is not exactly zero, yet it is small enough to switch the light off
    // instead of leaving it at 0.001.
    m_dimmer.TimeChanged(Tick(1.0f, 1.1f));
    EXPECT_FALSE(m_light->enabled());
    m_dimmer.SetAttribute("intensity", QuorvEngine::Value(1.5f));
    EXPECT_TRUE(m_light->enabled());
    EXPECT_FLOAT_EQ(m_light->intensity, 3.0f) << "against the initial intensity, not the last one";

    // Free roam gets the initial intensity back.
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    EXPECT_FLOAT_EQ(m_light->intensity, 2.0f);
}

TEST_F(LightEventsTest, WithoutTheComponentOrItsLightNothingChanges)
{
    QuorvEngine::Entity* bare = Entity::Create("Bare");
    LightIntensityComponent* unlit = bare->AddComponent<LightIntensityComponent>();
    // The newer component has taken the static slot from the lamp's, and its entity has no light.
    // The zero factor ends there and the lamp stays on.
    ASSERT_EQ(LightIntensityComponent::s_instance, unlit);
    m_dimmer.m_intensity = 0.0f;
    m_dimmer.Started();
    EXPECT_TRUE(m_light->enabled());
    QuorvEngine::DestroyImmediate(bare);
    // The slot empties instead of falling back to the lamp's component, which still exists. With
    // it null, neither a start nor free roam may alter the lamp or log anything.
    EXPECT_EQ(LightIntensityComponent::s_instance, nullptr);
    m_dimmer.Started();
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    EXPECT_FLOAT_EQ(m_light->intensity, 2.0f);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(LightEventsTest, AProbeMarkerSetsTheSkinnedMeshesGatheredAtLoad)
{
    using Usage = PlotloomData::ToggleLightProbesMarker::eLightProbeUsage;
    DataEditor::SceneObject dancer;
    Entity* body = Entity::Create("Dancer");
    Entity* skin = Entity::Create("Skin");
    skin->transform()->SetParent(body->transform(), false);
    auto* skinned = skin->AddComponent<QuorvEngine::SkinnedMeshRenderer>();
    auto* plain = body->AddComponent<QuorvEngine::MeshRenderer>();
    dancer.SetInstance(body);

    PlotloomData::ToggleLightProbesMarker marker;
    marker.SetTargetObject(&dancer);
    marker.PostLoadLate();
    ASSERT_EQ(marker.renderers.size(), 1u);
    Entity* late = Entity::Create("Cape");
    late->transform()->SetParent(body->transform(), false);
    auto* cape = late->AddComponent<QuorvEngine::SkinnedMeshRenderer>();

    struct Case
    {
        Usage usage;
        LightProbeUsage expected;
    };
    for (const Case& c : {Case{Usage::kOff, LightProbeUsage::Off}, Case{Usage::kUseProxyVolume, LightProbeUsage::UseProxyVolume},
                          Case{Usage::kBlendProbes, LightProbeUsage::BlendProbes}})
    {
        marker.m_lightProbeUsage = c.usage;
        marker.Started();
        EXPECT_EQ(skinned->lightProbeUsage, c.expected);
    }
    // Off differs from the BlendProbes expected below, so a marker that reached the cape or the
    // plain mesh would show up.
    marker.m_lightProbeUsage = Usage::kOff;
    marker.Started();
    EXPECT_EQ(cape->lightProbeUsage, LightProbeUsage::BlendProbes) << "only what was there at load";
    EXPECT_EQ(plain->lightProbeUsage, LightProbeUsage::BlendProbes) << "only skinned meshes";

    // A target without an instance at load gathers nothing.
    DataEditor::SceneObject ghost;
    marker.SetTargetObject(&ghost);
    marker.PostLoadLate();
    EXPECT_TRUE(marker.renderers.empty());
    marker.Started();
}

}  // namespace
