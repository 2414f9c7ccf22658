/*
 * Exercises one tick of a scene object: keyed values are blended by weight, and behaviours are
 * started, stopped or created. A property begins a main timeline tick with a weight of 1.
 * TimeChanged blends what the events ask for, PostTimeChange takes the used share off, and a
 * sequence ticking afterwards gets only the rest, so the weight tests depend on that call order.
 * The behaviour tests work on named child entities of the object's instance, and use recording
 * subclasses to see which switches hotspots and timeline markers request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBehaviorAnimEntry.h"
#include "actors/ActorBehaviorComponent.h"
#include "actors/ActorInstance.h"
#include "actors/HotspotObject.h"
#include "engine/core/Entity.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "story/Sequence.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/ModeObject.h"
#include "tests/timeline/TimelineFixture.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/AnimCurveData.h"
#include "timeline/BehaviorEnterTriggerEvent.h"
#include "timeline/BehaviorTimelineEvent.h"
#include "timeline/BoolKeys.h"
#include "timeline/Color32Keys.h"
#include "timeline/FWActorBehaviorComponent.h"
#include "timeline/FloatKeys.h"
#include "timeline/IntKeys.h"
#include "timeline/ListKeys.h"

namespace {

using DataEditor::KeyframeEvent;
using DataEditor::SceneObject;
using DataEditor::Keyframe::KPValue;
using PlotloomCommon::FWActorBehaviorComponent;
using QuorvEngine::Entity;

using BrimorTest::ConstantCurve;

// A null owner makes this a tick of the main timeline; passing a sequence makes it that sequence's
// tick, which leaves the remaining weights as they are.
Timeline::TimelineInfo Tick(float previous, float current, PlotloomData::Sequence* owner = nullptr)
{
    Timeline::TimelineInfo info;
    info.PreviousTime = previous;
    info.CurrentTime = current;
    info.PlayState = TimelineGamePlayState::Play;
    info.OwningSeq = owner;
    return info;
}

// Shares one light and one current mode between its helpers and tests, and swaps in a freshly
// built global schema for each test. Global state changed by a test has to be undone in TearDown,
// or it would reach the next one.
class SceneObjectTickTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // The old schema is moved out before the new one is assigned, because the assignment would
        // otherwise destroy it.
        m_savedSchema = std::move(ProtoBufLike::PBLSchema::s_globalSchema);
        ProtoBufLike::PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
        m_graph->m_currentMode = &m_mode;
    }
    void TearDown() override
    {
        // m_mode is a member of this fixture, so the graph must let go of it before the fixture is
        // destroyed.
        m_graph->m_currentMode = nullptr;
        m_graph->m_traversalSkipping = false;
        SceneObject::s_forceFullEvaluate = false;
        ProtoBufLike::PBLSchema::s_globalSchema = std::move(m_savedSchema);
        TimelineFixture::TearDown();
    }

    // A keyframe event on the light, keying its intensity to a constant over [start, start + duration].
    KeyframeEvent* KeyIntensity(DataEditor::ModeObject& mode, float start, float duration, float value, float blend)
    {
        auto event = std::make_unique<KeyframeEvent>();
        event->startTime = start;
        event->duration = duration;
        event->mode = &mode;
        event->SetOwner(&m_light);
        event->SetBlend(blend);
        auto kp = std::make_unique<DataEditor::Keyframe::FloatKeys>();
        kp->fVal = ConstantCurve(value);
        kp->SetOwnerEvent(event.get());
        kp->SetProperty("intensity");
        kp->PostCreate();
        std::unique_ptr<DataEditor::Keyframe::KeyedProperty> owned = std::move(kp);
        event->AddKeyedProperty(owned);
        KeyframeEvent* raw = event.get();
        mode.timelineEventsPerSceneObject[&m_light].push_back(std::move(event));
        return raw;
    }

    std::unique_ptr<ProtoBufLike::PBLSchema> m_savedSchema;
    DataEditor::ModeObject m_mode;
    PlotloomData::LightInstance m_light;
};

TEST_F(SceneObjectTickTest, MainTimelineTakesItsShareFirstAndASequenceAddsOntoIt)
{
    m_light.InitEnabled(true);
    PlotloomData::Sequence* sequence = MakeSequence("Cellar", 0.0f, 30.0f);
    // The main event asks for a quarter and the sequence event for everything, so the sequence can
    // only get the 0.75 the main one leaves.
    KeyIntensity(m_mode, 0.0f, 10.0f, 4.0f, 0.25f);
    KeyIntensity(*sequence, 0.0f, 10.0f, 8.0f, 1.0f);

    m_light.TimeChanged(Tick(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(m_light.intensity, 0.25f * 4.0f);
    m_light.PostTimeChange(Tick(1.0f, 2.0f));
    // Only PostTimeChange books the used weight: 1 - 0.25 = 0.75. Slot 0 belongs to intensity, the
    // only property keyed here.
    EXPECT_FLOAT_EQ(m_light.m_remainingKeyWeightPerProperty.at(0), 0.75f);

    // The sequence's tick resets nothing: it works with what the main timeline left.
    m_light.TimeChanged(Tick(1.0f, 2.0f, sequence));
    // The event asks for 1.0 but is cut to 0.75, and the earlier 1.0 is kept: 6 + 1 = 7.
    EXPECT_FLOAT_EQ(m_light.intensity, 0.75f * 8.0f + 0.25f * 4.0f);
    m_light.PostTimeChange(Tick(1.0f, 2.0f, sequence));
    EXPECT_FLOAT_EQ(m_light.m_remainingKeyWeightPerProperty.at(0), 0.0f);

    // The next main tick starts the books again.
    m_light.TimeChanged(Tick(2.0f, 3.0f));
    // With the weight still at 0 from the sequence the event would add nothing; the reset gives it
    // 0.25 * 4 = 1 again.
    EXPECT_FLOAT_EQ(m_light.intensity, 1.0f);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(SceneObjectTickTest, AMainTimelineTickEvaluatesPartlyOnlyAwayFromItsSequenceStart)
{
    m_light.InitEnabled(true);
    PlotloomData::Sequence* sequence = MakeSequence("Dock", 12.0f, 30.0f);
    // Listed in the current mode, but belonging to a sequence: an event long over by 12.
    KeyframeEvent* over = KeyIntensity(m_mode, 0.0f, 1.0f, 3.0f, 1.0f);
    // KeyIntensity has already filed the event under m_mode, so this changes only the event's own
    // link, and a tick without an owning sequence still comes across it.
    over->mode = sequence;

    m_light.intensity = -1.0f;
    m_light.TimeChanged(Tick(12.0f, 12.002f));
    EXPECT_EQ(m_light.intensity, -1.0f) << "partial: the event was not met during the step";

    // The end of the step decides: 0.0005 past the start of 12 still counts as landing on it,
    // while 0.002 past it above does not.
    m_light.TimeChanged(Tick(12.0f, 12.0005f));
    EXPECT_FLOAT_EQ(m_light.intensity, 3.0f) << "landing on the sequence's start evaluates fully";

    m_light.intensity = -1.0f;
    SceneObject::s_forceFullEvaluate = true;
    m_light.TimeChanged(Tick(12.002f, 12.004f));
    EXPECT_FLOAT_EQ(m_light.intensity, 3.0f);
}

// The eight-kind weighting, one property per case, against the books of one object.
TEST_F(SceneObjectTickTest, KeyWeightsScaleAndAddByKind)
{
    SceneObject object;
    auto key = [](auto kp, const std::string& name) {
        kp->SetProperty(name);
        return kp;
    };
    auto floats = key(std::make_unique<DataEditor::Keyframe::FloatKeys>(), "f");
    auto flag = key(std::make_unique<DataEditor::Keyframe::BoolKeys>(), "b");
    auto integer = key(std::make_unique<DataEditor::Keyframe::IntKeys>(), "i");
    auto colour = key(std::make_unique<DataEditor::Keyframe::Color32Keys>(), "c");
    auto list = key(std::make_unique<DataEditor::Keyframe::ListKeys>(), "l");
    // Input and output share this variable: each call reads the keyed value from it and writes the
    // blended one back.
    KPValue value;

    object.ResetRemainingKeyWeightPerProperty();
    // Two contributions at 0.6 in one tick: the second adds onto the first; the commit takes off 0.6.
    value.m_float = 2.0f;
    object.GetValueFromAvailableBlend(0.6f, floats.get(), value);
    EXPECT_FLOAT_EQ(value.m_float, 1.2f);
    value.m_float = 5.0f;
    // The full 0.6 is granted again because the remaining weight goes down only at the commit: 3.0
    // + 1.2 = 4.2, at a total weight of 1.2.
    object.GetValueFromAvailableBlend(0.6f, floats.get(), value);
    EXPECT_FLOAT_EQ(value.m_float, 0.6f * 5.0f + 0.6f * 2.0f);

    value.m_bool = true;
    object.GetValueFromAvailableBlend(0.95f, flag.get(), value);
    EXPECT_TRUE(value.m_bool);
    value.m_int = 7;
    object.GetValueFromAvailableBlend(0.5f, integer.get(), value);
    // 7 * 0.5 = 3.5 is cut to 3, not rounded up.
    EXPECT_EQ(value.m_int, 3);
    value.m_color = QuorvEngine::Color32(200, 200, 0, 255);
    object.GetValueFromAvailableBlend(0.5f, colour.get(), value);
    EXPECT_EQ(value.m_color, QuorvEngine::Color32(100, 100, 0, 127));
    value.m_color = QuorvEngine::Color32(200, 10, 0, 0);
    object.GetValueFromAvailableBlend(1.0f, colour.get(), value);
    // Added onto the previous result: red is 200 + 100 = 300, which wraps to 300 - 256 = 44, green
    // is 10 + 100 = 110 and alpha 0 + 127.
    EXPECT_EQ(value.m_color, QuorvEngine::Color32(44, 110, 0, 127)) << "channels wrap modulo 256";
    // Lists of different lengths add only where both have an element, never past either end.
    value.m_listFloat = {1.0f, 2.0f};
    object.GetValueFromAvailableBlend(1.0f, list.get(), value);
    value.m_listFloat = {10.0f, 20.0f, 30.0f};
    object.GetValueFromAvailableBlend(1.0f, list.get(), value);
    // The new list sets the length, so the third element, which has no partner, stays at 30.
    EXPECT_EQ(value.m_listFloat, (std::vector<float>{11.0f, 22.0f, 30.0f}));
    value.m_listFloat = {5.0f};
    object.GetValueFromAvailableBlend(1.0f, list.get(), value);
    // The addition runs onto the last result, 5 + 11 = 16, and the surplus earlier elements are
    // dropped.
    EXPECT_EQ(value.m_listFloat, (std::vector<float>{16.0f}));

    object.CommitRemainingKeyWeightPerProperty();
    // The two contributions of 0.6 count once: 1 - 0.6 = 0.4, not 1 - 1.2.
    EXPECT_FLOAT_EQ(object.m_remainingKeyWeightPerProperty.at(0), 0.4f);

    // A flag below 0.9 keeps the last blended value, even from an earlier frame.
    object.ResetRemainingKeyWeightPerProperty();
    value.m_bool = false;
    // The kept true comes from the 0.95 call above, so the reset clears the weights but not the
    // last blended value.
    object.GetValueFromAvailableBlend(0.5f, flag.get(), value);
    EXPECT_TRUE(value.m_bool);

    // Fast-forwarding: full weight, and nothing adds onto anything.
    m_graph->m_traversalSkipping = true;
    object.ResetRemainingKeyWeightPerProperty();
    value.m_float = 2.0f;
    object.GetValueFromAvailableBlend(0.3f, floats.get(), value);
    value.m_float = 3.0f;
    object.GetValueFromAvailableBlend(0.3f, floats.get(), value);
    // The weight of 0.3 is ignored: the result is neither 0.9 nor 0.9 + 0.6 = 1.5, but the plain
    // 3.
    EXPECT_FLOAT_EQ(value.m_float, 3.0f);
    EXPECT_TRUE(object.m_propertiesModifiedThisFrame.empty());
    // Prior values are still kept, one for each property that has an index, though none is marked
    // as modified in this frame.
    EXPECT_EQ(object.m_priorValuePerProperty.size(), object.m_propertyKeyIndex.size());
}

// --- behaviours ---

struct SwitchCall
{
    FWActorBehaviorComponent* behavior;
    float blendOutTime;
    bool noBlendPlayNow;
};

// Records the switches asked of it.
template <class Base>
struct SwitchRecorder : Base
{
    std::vector<SwitchCall> calls;
    bool AttemptChangeToBehavior(FWActorBehaviorComponent* behavior, float blendOutTime, bool noBlendPlayNow) override
    {
        calls.push_back({behavior, blendOutTime, noBlendPlayNow});
        return Base::AttemptChangeToBehavior(behavior, blendOutTime, noBlendPlayNow);
    }
};

class BehaviorTest : public TimelineFixture
{
protected:
    // Hangs a component on a new child entity of the instance. The entity's name is what a switch
    // looks for, and the object must already have an instance.
    ActorBehaviorComponent* AddBehavior(SceneObject& object, const std::string& name, bool enabled)
    {
        Entity* node = Entity::Create(name);
        node->transform()->SetParent(object.Instance()->transform());
        auto* component = node->AddComponent<ActorBehaviorComponent>();
        component->SetEnabled(enabled);
        return component;
    }
    FWActorBehaviorComponent* Behavior(const std::string& name)
    {
        // Held by unique_ptr, so pointers handed out earlier stay valid when the vector grows.
        m_behaviors.push_back(std::make_unique<FWActorBehaviorComponent>());
        m_behaviors.back()->name = name;
        return m_behaviors.back().get();
    }
    std::vector<std::unique_ptr<FWActorBehaviorComponent>> m_behaviors;
};

TEST_F(BehaviorTest, ASwitchStopsTheOthersUnlessTheAskedOneAlreadyRuns)
{
    SceneObject object;
    object.CreateInstance();
    ActorBehaviorComponent* idle = AddBehavior(object, "Idle", true);
    ActorBehaviorComponent* walk = AddBehavior(object, "Walk", true);
    ActorBehaviorComponent* run = AddBehavior(object, "Run", true);

    // Walk is already running, so the call reports no change. Idle comes before it and is stopped
    // on the way, and the pass through the components ends at Walk.
    EXPECT_FALSE(object.AttemptChangeToBehavior(Behavior("Walk"), 0.0f, false));
    EXPECT_FALSE(idle->enabled());
    EXPECT_TRUE(walk->enabled());
    EXPECT_TRUE(run->enabled()) << "components after the running one are left alone";

    // Idle was stopped above, so no running match ends the loop early and both others are stopped.
    EXPECT_TRUE(object.AttemptChangeToBehavior(Behavior("Idle"), 0.0f, false));
    EXPECT_FALSE(walk->enabled());
    EXPECT_FALSE(run->enabled());

    walk->SetEnabled(true);
    EXPECT_TRUE(object.AttemptChangeToBehavior(nullptr, 0.0f, false));
    EXPECT_FALSE(walk->enabled());

    // Two disabled components of the asked name: the last one is used, with a warning.
    AddBehavior(object, "Run", false);
    EXPECT_TRUE(object.AttemptChangeToBehavior(Behavior("Run"), 0.0f, false));
    EXPECT_TRUE(m_output.HasWarning("ActorInstance.SwitchToBehavior() found duplicate behaviors (by name), using the last one found"));
    // Without an instance there is nothing to switch.
    SceneObject bare;
    EXPECT_FALSE(bare.AttemptChangeToBehavior(Behavior("Idle"), 0.0f, false));
    EXPECT_TRUE(bare.AttemptChangeToBehavior(nullptr, 0.0f, false));
}

TEST_F(BehaviorTest, BehavioursAreMadeOnceUnderTheInstanceOrWaitForIt)
{
    FWActorBehaviorComponent* wave = Behavior("Wave");
    wave->weightDecay = 3;
    wave->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    Entity* templateNode = Entity::CreateTemplate("WaveTemplate");
    auto* templateComponent = templateNode->AddComponent<ActorBehaviorComponent>();
    // Starts disabled, so the enabled state checked below cannot simply have been copied.
    templateComponent->SetEnabled(false);
    Entity* entryNode = Entity::CreateTemplate("Arm");
    entryNode->transform()->SetParent(templateNode->transform(), false);
    auto* entry = entryNode->AddComponent<ActorBehaviorAnimEntry>();
    QuorvEngine::AnimationClip clip;
    clip.length = 3.0f;
    entry->m_animClip = &clip;
    templateComponent->m_behaviorEntries.emplace_back(entry);
    wave->m_prefabAsset->m_asset = templateNode;

    SceneObject object;
    object.SetupActorBehaviorComponent(nullptr, false);
    EXPECT_TRUE(m_output.HasWarning("ActorInstance.SetupActorBehaviorComponent() behavior to setup is NULL."));
    object.SetupActorBehaviorComponent(wave, false);
    EXPECT_EQ(object.m_delayedBehaviorCreateList, (std::vector<FWActorBehaviorComponent*>{wave}));

    object.CreateInstance();
    object.Instance()->AddComponent<QuorvEngine::Animation>()->playAutomatically = false;
    object.SetupBehaviorComponents();
    object.SetupBehaviorComponents();
    std::vector<ActorBehaviorComponent*> made = object.Instance()->GetComponentsInChildren<ActorBehaviorComponent>();
    ASSERT_EQ(made.size(), 1u) << "the name test prevents a second copy";
    // The copy carries the behaviour's name instead of WaveTemplate, which is what the name test
    // can find on the second call.
    EXPECT_EQ(made[0]->entity()->name(), "Wave");
    EXPECT_EQ(made[0]->m_weightDecay, 3);
    EXPECT_TRUE(made[0]->enabled()) << "the waiting entries update on start";

    // A template that is not a scene node makes nothing.
    FWActorBehaviorComponent* broken = Behavior("Broken");
    broken->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    object.SetupActorBehaviorComponent(broken, true);
    EXPECT_EQ(object.Instance()->GetComponentsInChildren<ActorBehaviorComponent>().size(), 1u);

    // The tick advances the enabled behaviours found on the instance.
    object.InitEnabled(true);
    object.UpdateBehaviorComponents();
    object.TimeChanged(Tick(1.0f, 1.5f));
    // The step of 1.5 - 1.0 = 0.5 lands on the timer of the current entry, well within the clip
    // length of 3.
    ASSERT_NE(made[0]->CurrentEntry(), nullptr);
    EXPECT_FLOAT_EQ(made[0]->CurrentEntry()->timer(), 0.5f);
}

TEST_F(BehaviorTest, AHotspotSwitchesTheFirstEventWithATarget)
{
    // Declared before the hotspot, which owns the events pointing here, so this object is
    // destroyed after them.
    SwitchRecorder<SceneObject> second;
    HotspotObject hotspot;
    auto untargeted = std::make_unique<PlotloomCommon::BehaviorEnterTriggerEvent>();
    untargeted->behavior = Behavior("Sit");
    auto targeted = std::make_unique<PlotloomCommon::BehaviorEnterTriggerEvent>();
    targeted->target = &second;
    targeted->behavior = nullptr;
    hotspot.AddChild(std::move(untargeted));
    hotspot.AddChild(std::move(targeted));

    std::vector<PlotloomCommon::BehaviorEnterTriggerEvent*> events;
    // Sit is passed over for want of a target; the second event is the first that can act, and the
    // null it carries is passed on as it is.
    EXPECT_TRUE(hotspot.CheckBehaviorEvents(events)) << "a behaviour that is none stops the target's behaviours";
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(second.calls[0].behavior, nullptr);
    // Loading sets up nothing for an event without a behaviour, and queues the behaviour of one with
    // both on its target until the target has an instance.
    hotspot.SetupBehaviorComponents();
    EXPECT_TRUE(second.m_delayedBehaviorCreateList.empty());
    auto complete = std::make_unique<PlotloomCommon::BehaviorEnterTriggerEvent>();
    complete->target = &second;
    complete->behavior = Behavior("Stand");
    FWActorBehaviorComponent* stand = complete->behavior;
    hotspot.AddChild(std::move(complete));
    hotspot.SetupBehaviorComponents();
    EXPECT_EQ(second.m_delayedBehaviorCreateList, (std::vector<FWActorBehaviorComponent*>{stand}));
}

TEST_F(BehaviorTest, ABehaviourMarkerSwitchesOrSetsTheIdleBehaviour)
{
    PlotloomData::Sequence* sequence = MakeSequence("Pier", 0.0f, 20.0f);
    DataEditor::ModeObject freeRoam;
    FWActorBehaviorComponent* lean = Behavior("Lean");
    struct Case
    {
        const char* name;
        bool actor;
        bool idle;
        bool blendOutNow;
        bool playNow;
        bool inSequence;
        bool switches;
        float blendOut;
    };
    const Case cases[] = {
        {"idle only", true, true, false, false, true, false, 0.0f},
        {"idle and blend out now", true, true, true, false, true, true, 5.0f},
        {"idle on a non-actor", false, true, false, false, true, true, 5.0f},
        {"play now", false, false, false, true, true, true, 0.0f},
        {"not a sequence", false, false, false, false, false, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SwitchRecorder<PlotloomData::ActorInstance> actor;
        SwitchRecorder<SceneObject> object;
        PlotloomCommon::BehaviorTimelineEvent marker;
        marker.behavior = lean;
        // 5 before the sequence's end at 20, which is where the expected blend-out time of 5 comes
        // from.
        marker.startTime = 15.0f;
        marker.setAsDefaultIdle = c.idle;
        marker.doBlendOutNow = c.blendOutNow;
        marker.noBlendPlayNow = c.playNow;
        marker.mode = c.inSequence ? static_cast<DataEditor::ModeObject*>(sequence) : &freeRoam;
        if (c.actor)
            marker.SetOwner(&actor);
        else
            marker.SetOwner(&object);
        marker.Started();
        const std::vector<SwitchCall>& calls = c.actor ? actor.calls : object.calls;
        // Only an actor can hold an idle behaviour; a plain scene object asked to do so switches
        // instead.
        EXPECT_EQ(actor.idleBehaviorComponent, c.actor && c.idle ? lean : nullptr) << c.name;
        // Setting the idle behaviour takes the place of the switch, unless blending out now is
        // also asked for.
        ASSERT_EQ(calls.size(), c.switches ? 1u : 0u) << c.name;
        if (c.switches)
        {
            EXPECT_EQ(calls[0].behavior, lean) << c.name;
            // Without a sequence there is no end to count down to, and play now skips blending;
            // both give 0.
            EXPECT_FLOAT_EQ(calls[0].blendOutTime, c.blendOut) << c.name;
            EXPECT_EQ(calls[0].noBlendPlayNow, c.playNow) << c.name;
        }
    }
}

}  // namespace
