/*
 * Follows a scene object through its life: giving it an instance, enabling it, ticking it and
 * unloading it. The object keeps its own state and copies it onto the instance, while a component
 * on the instance points back to the object. Once it has an instance it is also subscribed to the
 * main timeline, whose ticks reach the handlers registered for its events while it is enabled. The
 * events themselves live in a mode, not in the object, so a test that needs them has to set the
 * current mode first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/GlowController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/PrefabData.h"
#include "foundation/data/SceneData.h"
#include "game/master/GameModeManager.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/MarkerEvent.h"
#include "storydata/ModeObject.h"
#include "storydata/DialogEvent.h"
#include "storydata/SceneObject.h"
#include "storydata/TimelineDurationEvent.h"
#include "tests/timeline/TimelineFixture.h"
#include "timeline/FloatKeys.h"

namespace {

using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;
using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

constexpr float c_nan = std::numeric_limits<float>::quiet_NaN();
constexpr float c_inf = std::numeric_limits<float>::infinity();

// A scene object that counts the game-mode notices it receives.
struct CountingObject : SceneObject
{
    int32_t modeChanges = 0;
    // The base version is not called, so a notice does nothing but count.
    void ModeChanged(eGameMode, eGameMode) override { ++modeChanges; }
};

// Writes down the duration events it is handed.
struct HandlerLog
{
    std::vector<TimelineDurationEvent*> seen;
    SceneObject* lookAgainOn = nullptr;

    void Handle(TimelineDurationEvent& event, const Timeline::TimelineInfo&)
    {
        seen.push_back(&event);
        // Looking handlers up again from inside a handler refills the object's shared list.
        if (lookAgainOn != nullptr)
            lookAgainOn->FindHandlers(DataEditor::MarkerEvent::StaticType());
    }
    SceneObject::EventHandler Handler() { return SceneObject::EventHandler::Of<&HandlerLog::Handle>(this); }
};

class SceneObjectTest : public TimelineFixture
{
protected:
    // Looks for the object's own TimeChanged subscription in the main timeline's list. The key
    // names the SceneObject method, so it also matches objects of derived types.
    bool OnMainTimeline(SceneObject& object) const
    {
        Timeline::CallbackList list;
        m_main->GetTimeChangedCallbacks(list);
        return list.Contains(QuorvEngine::SubscriptionKey::Member(&object, &SceneObject::TimeChanged));
    }

    static Timeline::TimelineInfo Tick(float previous, float current)
    {
        Timeline::TimelineInfo info;
        info.PreviousTime = previous;
        info.CurrentTime = current;
        info.PlayState = TimelineGamePlayState::Play;
        return info;
    }

    template <class T>
    T* AddEvent(DataEditor::ModeObject& mode, SceneObject& owner, float start, float duration)
    {
        // Puts the event straight into the mode's list, without going through the object's
        // AddEvent; the mode owns it, and the returned pointer is valid only while it stays there.
        auto event = std::make_unique<T>();
        event->startTime = start;
        event->duration = duration;
        event->mode = &mode;
        event->SetOwner(&owner);
        T* raw = event.get();
        mode.timelineEventsPerSceneObject[&owner].push_back(std::move(event));
        return raw;
    }
};

TEST_F(SceneObjectTest, InvalidTransformComponentsAreReplacedAndCopiedOntoTheInstance)
{
    SceneObject object;
    object.nodeName = "Lamp";
    object.CreateInstance();
    Entity* instance = object.Instance();
    ASSERT_NE(instance, nullptr);

    object.SetLocalPosition(Vector3(c_nan, 1.0f, 2.0f));
    // One bad component discards the whole vector: the valid 1 and 2 are not kept.
    EXPECT_EQ(object.localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m_output.HasWarning(
        "SceneObject.localPosition.set -  value contained invalid Vector3 (NaN or infinity) - value reset to 0/0/0"));

    object.SetLocalScale(Vector3(c_inf, 1.0f, 1.0f));
    // A scale falls back to 1 rather than 0, which would shrink the object to nothing.
    EXPECT_EQ(object.localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(instance->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));

    object.SetLocalRotation(Quaternion(0.0f, 0.0f, 0.0f, c_nan));
    EXPECT_EQ(object.localRotation(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(m_output.HasWarning("SceneObject.m_internalLocalRotation.set -  value contained invalid Quaternion"));
    // One warning for each of the three bad values; the valid position below adds none.
    EXPECT_EQ(m_output.Warnings().size(), 3u);

    // Valid values pass unchanged.
    object.SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_output.Warnings().size(), 3u);
}

TEST_F(SceneObjectTest, InstanceSetupCopiesTheStateAndPointsBack)
{
    SceneObject object;
    object.nodeName = "Prop";
    object.SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    // Set before there is an instance, so the state has to be held by the object and copied over
    // during setup.
    object.SetActive(false);
    int32_t changes = 0;
    object.InstanceChangedEvent.Subscribe(&changes, [&changes] { ++changes; });

    object.CreateInstance();
    Entity* instance = object.Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(instance->name(), "Prop");
    EXPECT_EQ(instance->scene(), m_engine->entryScene());
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(instance->activeSelf());
    auto* pointer = instance->GetComponent<SceneObjectPointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->SceneObject, &object);
    EXPECT_EQ(pointer->m_subObjectIndex, -1);
    EXPECT_TRUE(OnMainTimeline(object));

    // active touches the instance only on a change.
    object.SetActive(true);
    EXPECT_TRUE(instance->activeSelf());
    // Switched off behind the object's back. The object still holds true, so the next
    // SetActive(true) is no change and does not reach the instance.
    instance->SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(instance->activeSelf());
}

TEST_F(SceneObjectTest, UnloadEarlyLeavesNoInstanceBehind)
{
    SceneObject object;
    object.CreateInstance();
    Entity* instance = object.Instance();
    ASSERT_NE(instance, nullptr);
    // Fetched now, because after the unload the object no longer leads to its instance.
    auto* pointer = instance->GetComponent<SceneObjectPointer>();
    object.PostLoad(nullptr);
    ASSERT_TRUE(OnMainTimeline(object));

    object.UnloadEarly();
    EXPECT_EQ(object.Instance(), nullptr);
    EXPECT_EQ(pointer->SceneObject, nullptr);
    EXPECT_TRUE(object.Destroying);
    EXPECT_FALSE(OnMainTimeline(object));
    EXPECT_FALSE(object.timeChangedRegistered());
    // Instance steps after the unload find nothing to touch.
    object.SetLocalPosition(Vector3(1.0f, 1.0f, 1.0f));
    object.SetInstanceActive(true);
    Frames(1);
    EXPECT_EQ(object.m_instance.get(), nullptr);
}

TEST_F(SceneObjectTest, EnableWalksNestedGroupsAndKeepsTheMainTimelineCallback)
{
    CountingObject root;
    root.CreateInstance();
    auto outer = std::make_unique<EngineData::ObjectGroup>();
    auto inner = std::make_unique<EngineData::ObjectGroup>();
    auto deep = std::make_unique<CountingObject>();
    CountingObject* deepObject = deep.get();
    // Two groups stand between the root and this object, so reaching it shows that the walk goes
    // on through groups inside groups.
    inner->m_children.push_back(std::move(deep));
    outer->m_children.push_back(std::move(inner));
    root.m_children.push_back(std::move(outer));
    // Any other kind of child ends the walk on its branch.
    auto other = std::make_unique<DataEditor::EditableDataObjectTreed>();
    auto hidden = std::make_unique<CountingObject>();
    CountingObject* hiddenObject = hidden.get();
    other->m_children.push_back(std::move(hidden));
    root.m_children.push_back(std::move(other));
    root.PostLoad(nullptr);
    ASSERT_TRUE(OnMainTimeline(root));

    root.InitEnabled(true);
    EXPECT_TRUE(root.Enabled());
    EXPECT_TRUE(deepObject->Enabled());
    // Its parent is neither a group nor a scene object, so the walk does not get this far.
    EXPECT_FALSE(hiddenObject->Enabled());

    root.Enable(false, nullptr);
    EXPECT_FALSE(root.Enabled());
    EXPECT_FALSE(deepObject->Enabled());
    EXPECT_FALSE(root.Instance()->activeSelf());
    // Disabling keeps the time callback. Ticks still arrive, and TimeChanged itself ignores them
    // while the object is disabled.
    EXPECT_TRUE(OnMainTimeline(root));
    m_master->m_gameModeManager->SetMode(eGameMode::kCutscene);
    // The mode listener, unlike the time callback, is dropped on disabling.
    EXPECT_EQ(root.modeChanges, 0);

    // Enabled again: mode listeners back, the instance shown, and a given timeline holds it once.
    Timeline extra(nullptr);
    root.Enable(true, &extra);
    // An object already enabled still goes on to the given timeline, which must not end up holding
    // the callback twice.
    root.Enable(true, &extra);
    Timeline::CallbackList list;
    extra.GetTimeChangedCallbacks(list);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(root.Instance()->activeSelf());
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    // The second Enable did not add a second listener: one mode change gives one notice.
    EXPECT_EQ(root.modeChanges, 1);
    EXPECT_EQ(deepObject->modeChanges, 1);
    EXPECT_EQ(hiddenObject->modeChanges, 0);

    // Already enabled, no timeline: nothing at all, not even for the children.
    deepObject->Enable(false, nullptr);
    root.Enable(true, nullptr);
    EXPECT_FALSE(deepObject->Enabled());
}

TEST_F(SceneObjectTest, ALocationSceneNeedsExactlyOneRoot)
{
    SceneObject object;
    EngineData::SceneData data;
    data.m_sceneAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    // The scene is looked up by the bare file name: folder and extension go, leaving Harbour.
    data.m_sceneAsset->m_bundleGuidName = "Scenes/Locations/Harbour.quorv";

    // A scene that is not loaded: no instance and no message.
    object.CreateInstantiated(&data);
    EXPECT_EQ(object.Instance(), nullptr);
    EXPECT_EQ(m_output.Count(), 0u);

    QuorvEngine::Scene* scene = m_engine->CreateScene("Harbour");
    Entity::Create("Dock", scene);
    Entity::Create("Pier", scene);
    object.CreateInstantiated(&data);
    EXPECT_EQ(object.Instance(), nullptr);
    EXPECT_TRUE(m_output.HasMsg("Error in SceneObject.CreateInstantiated - tried to instantiate a location instance "
                                "scene, but the scene did not contain exactly one root Entity."));
    EXPECT_EQ(m_output.Count(), 1u);

    // A scene of one root gives the instance.
    EngineData::SceneData alone;
    alone.m_sceneAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    alone.m_sceneAsset->m_bundleGuidName = "Lighthouse.quorv";
    Entity* root = Entity::Create("Tower", m_engine->CreateScene("Lighthouse"));
    object.CreateInstantiated(&alone);
    // The root itself becomes the instance; a scene is not copied the way a template is.
    EXPECT_EQ(object.Instance(), root);
}

TEST_F(SceneObjectTest, TheFirstFailingKeyablePropertyEndsThePass)
{
    SceneObject object;
    auto entry = [&object](const std::string& property, QuorvEngine::Value value) {
        auto kp = std::make_unique<DataEditor::KeyablePropertyValue>();
        kp->SetClassName("QuorvEngine.Light");
        kp->SetPropertyName(property);
        kp->propertyType = DataEditor::PropertyType::Single;
        kp->propertyValue = std::move(value);
        object.keyablePropertiesValues[property] = std::move(kp);
    };
    entry("intensity", QuorvEngine::Value(2.5));
    // Text cannot be written to a number, so this entry fails. It sits between a good entry and
    // one that must not be reached, in order of insertion as well as of name.
    entry("range", QuorvEngine::Value(std::string("far")));
    entry("spotAngle", QuorvEngine::Value(45.0));
    Entity* instance = Entity::Create("LampRig");
    auto* light = instance->AddComponent<QuorvEngine::Light>();
    // The light's own default, to compare with later; the last entry would have made it 45.
    const float angle = light->spotAngle;

    object.SetInstance(instance);
    object.InstanceSetup();
    // What was written before the failure stays; nothing is rolled back.
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
    EXPECT_FLOAT_EQ(light->spotAngle, angle);
    ASSERT_EQ(m_output.Errors().size(), 3u);
    EXPECT_EQ(m_output.Errors()[0], "Error in SceneObject.SetupExtraProperties - unable to add custom keyable property to dictionary.");

    // The keyed setter writes into the component, and falls back on the object without an entry.
    m_output.Clear();
    object.SetAttributeKeyed("intensity", QuorvEngine::Value(0.5));
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
    // The short class name Light reaches the component although the entry was made for
    // QuorvEngine.Light.
    object.SetAttribute("intensity", "Light", QuorvEngine::Value(0.75), -1);
    EXPECT_FLOAT_EQ(light->intensity, 0.75f);
    EXPECT_EQ(m_output.Count(), 0u);
}

TEST_F(SceneObjectTest, EventsAreFoundPerModeAndMisusedRemovalChangesNothing)
{
    SceneObject object;
    object.nodeName = "Crate";
    DataEditor::ModeObject mode;
    m_graph->m_currentMode = &mode;
    // Null here means the mode has no list for this object yet; once an event has been added and
    // removed the list is empty, not null.
    EXPECT_EQ(object.timelineEvents(), nullptr);

    auto event = std::unique_ptr<DataEditor::TimelineEvent>(std::make_unique<DataEditor::MarkerEvent>());
    event->mode = &mode;
    DataEditor::TimelineEvent* raw = event.get();
    ASSERT_TRUE(object.AddEvent(event));
    ASSERT_NE(object.timelineEvents(), nullptr);
    EXPECT_EQ(object.timelineEvents()->size(), 1u);

    DataEditor::MarkerEvent stranger;
    object.RemoveEvent(&stranger);
    EXPECT_TRUE(m_output.HasError("Error, trying to remove timeline event from object that doesn't contain it Crate"));
    EXPECT_EQ(object.timelineEvents()->size(), 1u);

    object.RemoveEvent(raw);
    EXPECT_TRUE(object.timelineEvents()->empty());

    // No mode: nothing to add to, and the event stays with the caller.
    m_graph->m_currentMode = nullptr;
    auto spare = std::unique_ptr<DataEditor::TimelineEvent>(std::make_unique<DataEditor::MarkerEvent>());
    EXPECT_FALSE(object.AddEvent(spare));
    // AddEvent takes the pointer by reference, so ownership passes only on success.
    EXPECT_NE(spare, nullptr);
}

TEST_F(SceneObjectTest, HandlersReceiveActiveEnabledDurationEventsOfTheirTypeOrBelow)
{
    SceneObject object;
    DataEditor::ModeObject mode;
    m_graph->m_currentMode = &mode;
    auto* plain = AddEvent<TimelineDurationEvent>(mode, object, 1.0f, 2.0f);
    auto* keyframe = AddEvent<DataEditor::KeyframeEvent>(mode, object, 0.5f, 4.0f);
    // Starts at 5, beyond both ticks, so no handler may see it.
    auto* later = AddEvent<TimelineDurationEvent>(mode, object, 5.0f, 1.0f);
    // Covers 0 to 9 and would be active in both ticks, so only the m_enabled flag keeps it out.
    auto* disabled = AddEvent<TimelineDurationEvent>(mode, object, 0.0f, 9.0f);
    disabled->m_enabled = false;
    (void)later;

    HandlerLog all;
    HandlerLog keyframes;
    // While plain is being handled the shared list is refilled, yet the keyframe event must still
    // reach its handlers.
    all.lookAgainOn = &object;
    object.RegisterEventHandler(TimelineDurationEvent::StaticType(), all.Handler());
    object.RegisterEventHandler(DataEditor::KeyframeEvent::StaticType(), keyframes.Handler());
    // Registered twice on purpose: equal registrations are not merged, so a keyframe event arrives
    // twice.
    object.RegisterEventHandler(DataEditor::KeyframeEvent::StaticType(), keyframes.Handler());

    // A disabled object does nothing at all.
    object.TimeChanged(Tick(1.0f, 2.0f));
    EXPECT_TRUE(all.seen.empty());
    // Still the initial value, the lowest float, so the tick returned before recording its time.
    EXPECT_EQ(object.m_lastUpdateTime, -3.4028235e38f);

    object.InitEnabled(true);
    object.TimeChanged(Tick(1.0f, 2.0f));
    // plain runs from 1 to 3 and keyframe from 0.5 to 4.5, so both are active at 2. A
    // KeyframeEvent counts as a TimelineDurationEvent, while the keyframes log gets no plain one.
    EXPECT_EQ(all.seen, (std::vector<TimelineDurationEvent*>{plain, keyframe}));
    EXPECT_EQ(keyframes.seen, (std::vector<TimelineDurationEvent*>{keyframe, keyframe}));
    EXPECT_EQ(object.m_lastUpdateTime, 2.0f);
    EXPECT_EQ(object.m_timelineInfo.PreviousTime, 1.0f);

    keyframes.seen.clear();
    // Takes away one of the two equal registrations, not both, so the next tick gives one entry
    // instead of two.
    object.UnregisterEventHandler(DataEditor::KeyframeEvent::StaticType(), keyframes.Handler());
    object.TimeChanged(Tick(2.0f, 2.1f));
    EXPECT_EQ(keyframes.seen.size(), 1u);
}

TEST_F(SceneObjectTest, DebugLogIndentsWithTabs)
{
    SceneObject object;
    object.nodeName = "Gate";
    object.DebugLog("x", 2);
    EXPECT_EQ(m_output.Count(), 0u);
    object.SetDebugMode(true);
    object.DebugLog("x", 0);
    object.DebugLog("x", 2);
    object.DebugLog("x", -3);
    // An indent of n gives n + 1 tabs and then a space, so 2 gives three tabs; -3 is treated like
    // 0 and gives one.
    EXPECT_EQ(m_output.Infos(), (std::vector<std::string>{"Gate\t x", "Gate\t\t\t x", "Gate\t x"}));
}

TEST_F(SceneObjectTest, AKeyedValueOfAnExtraKeyablePropertyGoesToItsComponent)
{
    SceneObject object;
    auto entry = [&object](const std::string& className, const std::string& property) {
        auto kpv = std::make_unique<DataEditor::KeyablePropertyValue>();
        kpv->SetClassName(className);
        kpv->SetPropertyName(property);
        kpv->propertyValue = QuorvEngine::Value(0.0);
        object.keyablePropertiesValues[property] = std::move(kpv);
    };
    entry("GlowController", "softParticleFactor");
    entry("SkydomeController", "textureFade");
    DataEditor::KeyframeEvent event;
    event.SetOwner(&object);
    DataEditor::Keyframe::FloatKeys kp;
    kp.SetOwnerEvent(&event);
    kp.SetProperty("softParticleFactor");
    kp.PostCreate();
    DataEditor::Keyframe::KPValue value;
    value.m_float = 0.4f;

    // Without an instance the object does not take it.
    EXPECT_FALSE(object.SetAttributeKeyed("softParticleFactor", value, &kp));

    Entity* instance = Entity::Create("GlowRig");
    auto* glow = instance->AddComponent<GlowController>();
    object.SetInstance(instance);
    object.InstanceSetup();
    // True means a component took the value; false leaves the write to the object itself.
    EXPECT_TRUE(object.SetAttributeKeyed("softParticleFactor", value, &kp));
    EXPECT_FLOAT_EQ(glow->m_softParticleFactor, 0.4f);
    // No entry for the name, or no component of the entry's class: the object's own write follows.
    EXPECT_FALSE(object.SetAttributeKeyed("localScale", value, &kp));
    EXPECT_FALSE(object.SetAttributeKeyed("textureFade", value, &kp));
    // Other data objects never take a keyed value themselves.
    PlotloomData::DialogEvent dialog;
    EXPECT_FALSE(dialog.SetAttributeKeyed("volume", value, &kp));
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(SceneObjectTest, ClientSetAttributeKeepsTheValueOfAKeyedProperty)
{
    SceneObject object;
    DataEditor::ModeObject mode;
    m_graph->m_currentMode = &mode;
    auto* event = AddEvent<TimelineDurationEvent>(mode, object, 0.0f, 1.0f);
    auto kp = std::unique_ptr<DataEditor::Keyframe::KeyedProperty>(std::make_unique<DataEditor::Keyframe::FloatKeys>());
    // Only the name matters to the lookup, so float keys can stand in for a flag here.
    kp->SetProperty("active");
    ASSERT_TRUE(event->AddKeyedProperty(kp));
    EXPECT_EQ(object.FindKeyedProperty("active"), event->keyedProperties.front().get());

    object.ClientSetAttribute("active");
    ASSERT_EQ(object.tempPropOverrideDict().count("active"), 1u);
    // The kept value is the object's current one: a new object is active, so true.
    EXPECT_TRUE(object.tempPropOverrideDict().at("active").AsBool());
    // A name no event keys is not kept.
    object.ClientSetAttribute("localScale");
    EXPECT_EQ(object.tempPropOverrideDict().count("localScale"), 0u);
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, ATemplateRecordGivesACopyAndAnUnloadedOneRemovesIt)
{
    SceneObject object;
    object.SetLocalPosition(Vector3(0.0f, 4.0f, 0.0f));
    EngineData::PrefabData prefab;
    prefab.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    Entity* barrel = Entity::CreateTemplate("Barrel");
    prefab.m_prefabAsset->m_asset = barrel;

    object.CreateInstantiated(&prefab);
    Entity* instance = object.Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, barrel);
    EXPECT_EQ(instance->scene(), m_engine->entryScene());
    // The object's own position wins: the copy takes over 0/4/0 from it.
    EXPECT_EQ(instance->transform()->localPosition(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_NE(instance->GetComponent<SceneObjectPointer>(), nullptr);
    // The back link goes on the copy only; the template stays unmarked and can be copied again.
    EXPECT_EQ(barrel->GetComponent<SceneObjectPointer>(), nullptr);

    prefab.m_prefabAsset->m_asset = nullptr;
    object.CreateInstantiated(&prefab);
    // A record without a loaded template does not leave the old copy in place.
    EXPECT_EQ(object.Instance(), nullptr);
    DataEditor::EditableDataObjectTreed other;
    // Neither a scene nor a template record, so there is nothing to make an instance from; a null
    // record ends the same way.
    object.CreateInstantiated(&other);
    object.CreateInstantiated(static_cast<DataEditor::EditableDataObject*>(nullptr));
    EXPECT_EQ(object.Instance(), nullptr);
    // The record gave up its pointer above, so the template is destroyed here by hand.
    QuorvEngine::DestroyImmediate(barrel);
}

using SceneObjectWithoutClocks = GameMasterFixture;

TEST_F(SceneObjectWithoutClocks, RegistrationWaitsForTheMainTimeline)
{
    SceneObject object;
    ASSERT_EQ(TimelineManager::GetTimeline(), nullptr);
    object.RegisterForTimeChanged();
    // The flag stays false, so the object is not taken for registered and a later attempt remains
    // possible.
    EXPECT_FALSE(object.timeChangedRegistered());

    // A mode object never registers itself, yet counts as done.
    DataEditor::ModeObject mode;
    mode.RegisterForTimeChanged();
    EXPECT_TRUE(mode.timeChangedRegistered());
}

}  // namespace
