/*
 * Drives level components from outside and reads back the lights, renderers, entities and audio
 * objects they control. A test fires an event with a parameter string, changes a model variable or
 * game mode, or lets frames pass. Parsing is part of what is checked, so many cases send text that
 * must be ignored. Light toggles and swaps also file state in the static operations log, which
 * some tests checkpoint and load back. Entities from Node start inactive, get their fields filled
 * in and are activated afterwards, because several components act as soon as they wake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GateObject.h"
#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "effects/AudioBlendFade.h"
#include "effects/AudioVolumeToggle.h"
#include "effects/CharMaterialSwap.h"
#include "effects/EpisodeStateChildActivator.h"
#include "effects/LightCullingMaskSet.h"
#include "effects/LightIntensityComponent.h"
#include "effects/LightToggle.h"
#include "effects/MaterialSwap.h"
#include "effects/MeshSwap.h"
#include "actors/CharController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/master/GameModeManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/OmbrelEventManager.h"
#include "tests/story/GameStateFixture.h"
#include "tests/storydata/SoundFixture.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Light;
using QuorvEngine::Material;
using QuorvEngine::MeshRenderer;
using Log = BrimorRuntimeLevelBasedOperationsManager;

class LevelEventComponentsTest : public BrimorTest::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        // Drops whatever the base set-up printed, so that tests can require an exact message count
        // of their own.
        m_output.Clear();
    }

    void Fire(const std::string& key, const std::string& parameters) { m_master->m_eventManager->FireCallbacks(key, parameters); }

    // An inactive entity, so that fields can be set before the component wakes.
    Entity* Node(const std::string& name, Entity* parent = nullptr)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform());
        // The node is inactive in its own right, whatever its parent does. A child therefore needs
        // its own SetActive(true) before activating the parent can wake it.
        node->SetActive(false);
        return node;
    }

    static Material* MakeMaterial(const std::string& name)
    {
        Material* material = Material::Create();
        material->SetName(name);
        return material;
    }

    // An empty slot is listed as "-", so the result keeps one name per slot and positions can be
    // compared.
    static std::vector<std::string> Names(const QuorvEngine::Renderer& renderer)
    {
        std::vector<std::string> names;
        for (const auto& material : renderer.sharedMaterials)
            names.push_back(material ? material->name() : "-");
        return names;
    }
};

TEST_F(LevelEventComponentsTest, CullingMaskEventsReachEveryListenerOrTheSetNamedExactly)
{
    auto makeSet = [this](const std::string& name) {
        Entity* node = Node(name);
        Light* light = node->AddComponent<Light>();
        auto* set = node->AddComponent<LightCullingMaskSet>();
        // Each index has its own bit, so the light's mask tells which index was applied: index 2
        // gives 4.
        set->m_maskSets = {1, 2, 4};
        set->m_setName = name;
        set->m_freeroamDefaultIndex = 1;
        node->SetActive(true);
        return light;
    };
    Light* hall = makeSet("Hall");
    Light* cellar = makeSet("Cellar");
    Frames(1);

    struct Case { const char* parameters; int32_t hall; int32_t cellar; };
    // The rows run in order on the same two lights, so an expectation includes what earlier rows
    // left behind. "Hall 0" sets the hall to 1, and the five ignored rows after it must keep 1 and
    // 4.
    const Case cases[] = {
        {"2", 4, 4},        // every listener
        {"Hall 0", 1, 4},   // only the set named exactly so
        {"hall 1", 1, 4},   // names are case-sensitive
        {"3", 1, 4},        // an index equal to the count
        {"-1", 1, 4},
        {"a b c", 1, 4},    // three parts
        {"x", 1, 4},        // no number
        {"  Cellar   2 ", 1, 4},
        {"Cellar 1", 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        Fire("lightcullingmask", c.parameters);
        EXPECT_EQ(hall->cullingMask, c.hall);
        EXPECT_EQ(cellar->cullingMask, c.cellar);
    }
    // Puts both masks at 1 first. The cellar already holds 2, which is also what free roam's
    // default index 1 gives, so without this its change could not be seen.
    Fire("lightcullingmask", "0");
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    EXPECT_EQ(hall->cullingMask, 2);
    EXPECT_EQ(cellar->cullingMask, 2);
    // Rejected parameters are dropped without a message.
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(LevelEventComponentsTest, ToggledLightsAreFiledEachTimeAndACheckpointLoadRestoresThem)
{
    Entity* lamp = Node("Lamp");
    Light* light = lamp->AddComponent<Light>();
    lamp->AddComponent<LightToggle>();
    lamp->SetActive(true);
    Frames(1);
    ASSERT_EQ(Log::s_currentEntryValues.size(), 1u);
    EXPECT_EQ(Log::s_currentEntryValues[0].objectID, "Lamp");
    // Waking alone files the light, under its entity's name, with 1 for on.
    EXPECT_EQ(Log::s_currentEntryValues[0].value, 1);

    Fire("toggle", " LIGHTS ");
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(Log::s_currentEntryValues[0].value, 0);
    // The checkpoint captures 0, the light being off. The next toggle moves both the light and its
    // current entry to 1, so that the load has a difference to undo.
    Log::PerformCheckpoint();
    Fire("toggle", "lights");
    EXPECT_TRUE(light->enabled()) << "twice leaves it as it was";
    EXPECT_EQ(Log::s_currentEntryValues[0].value, 1);
    Fire("toggle", "lights please");
    EXPECT_TRUE(light->enabled()) << "another grammar";

    Log::LoadLastCheckpoint();
    EXPECT_FALSE(light->enabled()) << "the state filed at the checkpoint";

    QuorvEngine::DestroyImmediate(lamp);
    // The log is static and outlives the entity, so the toggle has to take its entry out when it
    // is destroyed. It must also stop listening, since the same event is fired once more.
    EXPECT_TRUE(Log::s_currentEntryValues.empty());
    Fire("toggle", "lights");  // no listener left to reach
}

TEST_F(LevelEventComponentsTest, MaterialSwapsFollowTheirVariablesOnlyAndHideByTheirRule)
{
    Material* plain = MakeMaterial("Plain");
    Material* painted = MakeMaterial("Painted");
    Material* broken = MakeMaterial("Broken");
    Entity* node = Node("Door");
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {plain, plain};
    // Starts off so that the hide rule shows in both directions: bar = 1 differs from the hide
    // value 2 and turns the renderer on, and bar = 2 turns it off again.
    renderer->SetEnabled(false);
    auto* swap = node->AddComponent<MaterialSwap>();
    swap->m_swapMode = MaterialSwap::eSwapConditions::kOnValueChange;
    swap->m_meshToChange = renderer;
    // An entry begins with slot, required value, variable and material: slot 0 becomes Painted
    // when Foo is 3. The renderer has two slots, so the entry for slot 5 has to be passed over.
    swap->m_extraMaterials.push_back({0, 3, "Foo", painted, nullptr});
    swap->m_extraMaterials.push_back({1, 1, "bar", broken, nullptr});
    swap->m_extraMaterials.push_back({5, 1, "bar", broken, nullptr});  // no such slot
    swap->m_hideRenderer = true;
    swap->m_hideRendererVariable = "bar";
    swap->m_hideRendererVarValue = 2;
    node->SetActive(true);
    ASSERT_EQ(Log::s_checkpointLogEntries.size(), 1u) << "filed and checkpointed at creation";
    EXPECT_EQ(Log::s_checkpointLogEntries[0].objectID, "Door_Material_Swap");
    Frames(1);
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Plain", "Plain"})) << "a value-change swap waits for a change";

    Model().SetValue("e1_graffiti_gull", 1);
    Model().SetValue("bar", 1);
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Plain", "Broken"})) << "only the entries naming bar";
    EXPECT_TRUE(renderer->enabled());
    Model().SetValue("Foo", 3);
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Painted", "Broken"}));
    Model().SetValue("Foo", 4);
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Painted", "Broken"})) << "no way back to a default";
    Model().SetValue("bar", 2);
    EXPECT_FALSE(renderer->enabled()) << "the hide rule";

    // The event grammar belongs to the event mode only.
    Entity* other = Node("Window");
    auto* glass = other->AddComponent<MeshRenderer>();
    glass->sharedMaterials = {plain};
    auto* onEvent = other->AddComponent<MaterialSwap>();
    onEvent->m_swapMode = MaterialSwap::eSwapConditions::kOnEvent;
    onEvent->m_meshToChange = glass;
    // Foo is still 4 from the steps above, so this entry's condition already holds and the swap
    // waits for nothing but its event.
    onEvent->m_extraMaterials.push_back({0, 4, "Foo", broken, nullptr});
    other->SetActive(true);
    Frames(1);
    EXPECT_EQ(Names(*glass), (std::vector<std::string>{"Plain"}));
    Fire("evaluate", "materials");
    EXPECT_EQ(Names(*glass), (std::vector<std::string>{"Plain"}));
    Fire("evaluate", " Material ");
    EXPECT_EQ(Names(*glass), (std::vector<std::string>{"Broken"}));

    // A swap without a renderer stays inert.
    Entity* bare = Node("Bare");
    // The condition holds here too, with Foo at 4, so it is the missing renderer that keeps this
    // swap from acting.
    bare->AddComponent<MaterialSwap>()->m_extraMaterials.push_back({0, 4, "Foo", broken, nullptr});
    bare->SetActive(true);
    Frames(1);
    Fire("evaluate", "material");
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(LevelEventComponentsTest, CharacterSwapsWearTheirMaterialWhileEveryVariableIsSet)
{
    Material* coat = MakeMaterial("Coat");
    Material* wet = MakeMaterial("WetCoat");
    Entity* rig = Node("QuennaRig");
    rig->AddComponent<CharController>();
    Entity* body = Node("Body", rig);
    // The body is active in itself but sleeps until the rig is activated, so the fields below are
    // in place when its swap wakes.
    body->SetActive(true);
    auto* renderer = body->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {coat};
    auto* swap = body->AddComponent<CharMaterialSwap>();
    swap->m_meshToChange = renderer;
    swap->m_extraMaterials.push_back({0, {"Foo", "bar"}, wet, nullptr});
    // This entry comes later and aims at the same slot. Treating an empty variable list as
    // satisfied would put Coat back over WetCoat.
    swap->m_extraMaterials.push_back({0, {}, coat, nullptr});  // no variables: skipped
    rig->SetActive(true);
    rig->GetComponent<CharController>()->EvaluateMaterialSwap();
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Coat"})) << "bar is 0";
    ASSERT_EQ(Log::s_currentEntryValues.size(), 1u);
    EXPECT_EQ(Log::s_currentEntryValues[0].objectID, "BodyCharacterSwap");
    EXPECT_TRUE(Log::s_checkpointLogEntries.empty()) << "no level load in progress";

    Model().SetValue("bar", 1);
    Fire("evaluate", "material");
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"WetCoat"}));
    Model().SetValue("Foo", 0);
    // Foo is already 0 when the checkpoint is taken, so after the load the condition fails and the
    // slot has to wear Coat again.
    Log::PerformCheckpoint();
    Log::LoadLastCheckpoint();
    EXPECT_EQ(Names(*renderer), (std::vector<std::string>{"Coat"})) << "back to the authored material";
}

TEST_F(LevelEventComponentsTest, MeshSwapsActByTheirGatesOnceTheVariableIsDecided)
{
    Entity* crateA = Node("CrateA");
    Entity* crateB = Node("CrateB");
    Entity* node = Node("Swapper");
    auto* swap = node->AddComponent<MeshSwap>();
    MeshSwap::TogglePerameter truth;
    truth.m_gameState = "bar";
    truth.opVal = GateObject::eOperator::Truth;
    truth.m_entityList = {crateA};
    MeshSwap::TogglePerameter equals;
    equals.m_gameState = "Foo";
    equals.m_gameStateValue = 5;
    equals.opVal = GateObject::eOperator::Equals;
    equals.m_skipFailureEvaluation = true;
    equals.m_entityList = {crateB};
    swap->m_togglePerameters = {truth, equals};
    node->SetActive(true);
    EXPECT_TRUE(crateA->activeSelf()) << "Truth acts at once on a variable that is not negative";
    EXPECT_FALSE(crateB->activeSelf()) << "a failing gate that skips failure leaves the object";
    ASSERT_EQ(Log::s_checkpointLogEntries.size(), 1u);

    // A value of -1 counts as undecided. The crate is switched off by hand and -1 is set again,
    // which must leave it off; the later change to 0 is decided and switches it back on.
    Model().SetValue("bar", -1);
    crateA->SetActive(false);
    Model().SetValue("bar", -1);
    EXPECT_FALSE(crateA->activeSelf()) << "a negative value changes nothing";
    Model().SetValue("Foo", 5);
    EXPECT_TRUE(crateB->activeSelf());
    crateB->SetActive(false);
    Model().SetValue("Foo", 6);
    EXPECT_FALSE(crateB->activeSelf());
    Model().SetValue("bar", 0);
    EXPECT_TRUE(crateA->activeSelf());

    // The gate's own table.
    Model().SetValue("Foo", 3);
    // The variable is the left operand and holds 3, so GreaterThan with 2 asks 3 > 2 and passes.
    // The lower-case "foo" still finds Foo, so lookup ignores case. Operator 9 is not a known
    // comparison and does not pass.
    struct Case { GateObject::eOperator op; int32_t right; bool passes; };
    const Case gates[] = {
        {GateObject::eOperator::Equals, 3, true},           {GateObject::eOperator::LessThanEqualTo, 3, true},
        {GateObject::eOperator::LessThan, 3, false},        {GateObject::eOperator::GreaterThanEqualTo, 4, false},
        {GateObject::eOperator::GreaterThan, 2, true},      {GateObject::eOperator::NotEqual, 3, false},
        {static_cast<GateObject::eOperator>(9), 3, false},
    };
    for (const Case& c : gates)
        EXPECT_EQ(GateObject("foo", c.right, c.op).Eval(), c.passes) << static_cast<int>(c.op);
    EXPECT_FALSE(GateObject("", 3, GateObject::eOperator::Equals).Eval());
    EXPECT_TRUE(GateObject("", 3, GateObject::eOperator::Truth).Eval());
}

TEST_F(LevelEventComponentsTest, EpisodeStateActivatorsFollowTheEpisodeAndKNoneTouchesNothing)
{
    Entity* root = Node("Poster");
    Entity* child = Node("Torn", root);
    child->SetActive(true);
    auto* activator = root->AddComponent<EpisodeStateChildActivator>();
    activator->m_episodeNumber = 2;
    activator->m_action = EpisodeStateChildActivator::eEpisodeStateEnableType::kDisableOnEpisodeComplete;
    Entity* idleRoot = Node("Idle");
    Entity* idleChild = Node("Kept", idleRoot);
    idleChild->SetActive(true);
    // The action keeps its default, kNone.
    idleRoot->AddComponent<EpisodeStateChildActivator>();
    root->SetActive(true);
    idleRoot->SetActive(true);
    Frames(1);
    EXPECT_TRUE(child->activeSelf()) << "episode 2 is not finished";

    // Episode number 2 is found in the model under the name "E2". The test sends the model-load
    // signal itself, and the activator checks the episode again when it arrives.
    Model().AddEpisode("E2", GameStateModel::eEpisodePlayState::kFinished);
    GameStateManager::s_onModelLoadChanged.Invoke();
    EXPECT_FALSE(child->activeSelf());
    // Switched off by hand before the second signal, so an activator that turned its children on
    // would be noticed.
    idleChild->SetActive(false);
    GameStateManager::s_onModelLoadChanged.Invoke();
    EXPECT_FALSE(idleChild->activeSelf()) << "kNone never touches its children";
}

TEST_F(LevelEventComponentsTest, IntensityAdjustmentsScaleTheOriginalAndSwitchOffNearZero)
{
    Entity* node = Node("Stage");
    Light* light = node->AddComponent<Light>();
    light->intensity = 2.0f;
    auto* first = node->AddComponent<LightIntensityComponent>();
    node->SetActive(true);
    ASSERT_EQ(LightIntensityComponent::s_instance, first);
    // The factor applies to the original intensity, not to the last result. Here 2.0 * 0.0005 =
    // 0.001 switches the light off, and the next call gives 2.0 * 0.5 = 1.0 and switches it on
    // again.
    first->AdjustIntensity(0.0005f);
    EXPECT_FALSE(light->enabled());
    first->AdjustIntensity(0.5f);
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);

    // Only the registered instance clears the registration.
    Entity* later = Node("Later");
    later->AddComponent<Light>();
    auto* second = later->AddComponent<LightIntensityComponent>();
    later->SetActive(true);
    // The instance that wakes last takes over s_instance. When the older one is destroyed
    // afterwards, it must not clear a pointer that no longer refers to it.
    ASSERT_EQ(LightIntensityComponent::s_instance, second);
    QuorvEngine::DestroyImmediate(node);
    EXPECT_EQ(LightIntensityComponent::s_instance, second);
}

class LevelAudioComponentsTest : public SoundFixture
{
protected:
    ZaltAudioEmitter* Emitter(const std::string& name, const std::string& cue)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        auto* emitter = node->AddComponent<ZaltAudioEmitter>();
        emitter->m_cueName = cue;
        return emitter;
    }

    // A component on this node finds its emitter on the parent. Passing null gives a node with no
    // emitter above it, the case in which both audio components report and give up.
    Entity* Below(ZaltAudioEmitter* emitter, const std::string& name)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        if (emitter != nullptr)
            node->transform()->SetParent(emitter->transform());
        return node;
    }

    void Fire(const std::string& key, const std::string& parameters) { m_master->m_eventManager->FireCallbacks(key, parameters); }
};

TEST_F(LevelAudioComponentsTest, VolumeTogglesTurnTheirEmitterOrEveryVoiceOfTheCue)
{
    ZaltAudioEmitter* rain = Emitter("RainEmitter", "rain");
    Below(rain, "RainToggle")->AddComponent<AudioVolumeToggle>();
    Entity* loose = Below(nullptr, "LooseToggle");
    loose->AddComponent<AudioVolumeToggle>();
    ZaltAudioManager::ZaltPlayParams wind = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    wind.ClipName = "Wind";
    wind.cueSheet = "SFX";
    // Wind is played straight through the manager, not by an emitter made here, so a command for
    // it has to reach the voices themselves.
    m_audio->Play(wind, 0, 0.0f, false);
    Frames(1);
    EXPECT_FALSE(loose->activeSelf()) << "no emitter: its object is switched off";
    EXPECT_EQ(m_output.Count(), 1u) << m_output.Dump();
    EXPECT_NE(m_output.Dump().find("LooseToggle"), std::string::npos);

    Fire("toggle", "audiovolume Rain 1.7");
    EXPECT_FLOAT_EQ(rain->m_volume, 1.0f) << "clamped, the cue in any case";
    Fire("toggle", "audiovolume rain 0.25");
    EXPECT_FLOAT_EQ(rain->m_volume, 0.25f);
    // Three commands that must leave 0.25 alone: another cue, a volume that is not a number and no
    // volume at all.
    Fire("toggle", "audiovolume Snow 0.5");
    Fire("toggle", "audiovolume rain loud");
    Fire("toggle", "audiovolume rain");
    EXPECT_FLOAT_EQ(rain->m_volume, 0.25f);

    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(m_audio->activeVoices().empty());
    // LooseToggle is off by now, which leaves the toggle under the rain emitter. It must handle a
    // cue that is not its own emitter's by turning to the voices.
    Fire("toggle", "audiovolume WIND 1.7");
    for (ZaltAudioVoice* voice : m_audio->activeVoices())
        EXPECT_FLOAT_EQ(voice->targetVolume(), 1.7f) << "unclamped for every voice of the cue";
}

TEST_F(LevelAudioComponentsTest, BlendFadesRunOnMainTimelineTimeAndStandWhileItStands)
{
    ZaltAudioEmitter* rain = Emitter("RainEmitter", "Rain");
    rain->m_spatialBlend = 1.0f;
    auto* fade = Below(rain, "RainFade")->AddComponent<AudioBlendFade>();
    Frames(1);
    // The component stays disabled while idle, so enabled() tells whether a fade is running.
    EXPECT_FALSE(fade->enabled());

    // The parameters are cue, duration in seconds and target blend. A zero, negative or unreadable
    // duration starts nothing, and neither does a cue the emitter does not have.
    Fire("spatialblend", "Rain 0 1");
    Fire("spatialblend", "Rain -2 1");
    Fire("spatialblend", "Rain soon 1");
    Fire("spatialblend", "Snow 2 0");
    EXPECT_FALSE(fade->enabled()) << "no fade starts";

    Fire("spatialblend", "rain 2 x");
    EXPECT_TRUE(fade->enabled());
    PlayMain(0.0f);
    // A quarter of the two-second fade has passed. A straight run from 1 to 0 would stand at 0.75,
    // inside the range checked below.
    Frames(15);  // half a second of story time
    const float moving = rain->m_spatialBlend;
    EXPECT_LT(moving, 1.0f);
    EXPECT_GT(moving, 0.5f);
    // Pauses at the current story time, so the frames that follow advance the engine but not the
    // timeline the fade measures by.
    m_main->UpdateSceneTime(m_main->CurrentTime(), TimelineGamePlayState::Pause);
    Frames(30);
    EXPECT_FLOAT_EQ(rain->m_spatialBlend, moving) << "the story stands, so does the fade";
    PlayMain(m_main->CurrentTime());
    // Sixty frames are two seconds, more than the 1.5 that remain, so the fade reaches its target
    // and disables itself.
    Frames(60);
    EXPECT_FLOAT_EQ(rain->m_spatialBlend, 0.0f) << "a target that does not parse is 0";
    EXPECT_FALSE(fade->enabled());

    // Without an emitter the component reports and goes.
    Entity* lone = Below(nullptr, "LoneFade");
    lone->AddComponent<AudioBlendFade>();
    m_output.Clear();
    // The component removes itself and its entity stays, unlike the volume toggle, which switches
    // its whole entity off. The output was cleared just before, so the message found below comes
    // from these frames.
    Frames(2);
    EXPECT_EQ(lone->GetComponent<AudioBlendFade>(), nullptr);
    EXPECT_NE(m_output.Dump().find("LoneFade"), std::string::npos) << m_output.Dump();
}

}  // namespace
