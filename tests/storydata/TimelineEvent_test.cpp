/*
 * Drives timeline events by hand-made clock ticks and checks which hooks fire, how times and blend
 * are bounded, and how keyed properties are held. Most tests set an event's public fields, feed it
 * a previous and a current time through TimeChanged, and read counters kept by small subclasses.
 * The fixture supplies the sequences, the story graph and the captured log that several tests
 * assert on. The last test is separate: it checks that a comparer makes two animation targets with
 * the same id count as one key in a hash set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/MarkerEvent.h"
#include "storydata/SceneObject.h"
#include "storydata/TimelineDurationEvent.h"
#include "support/CaptureOutput.h"
#include "tests/timeline/TimelineFixture.h"
#include "timeline/FloatKeys.h"

namespace {

using DataEditor::TimelineDurationEvent;

// With no owner the tick stands for a main timeline, which reaches events of any sequence; pass a
// sequence to test the ownership filter.
Timeline::TimelineInfo Tick(float previous, float current, PlotloomData::Sequence* owner = nullptr)
{
    Timeline::TimelineInfo info;
    info.PreviousTime = previous;
    info.CurrentTime = current;
    info.OwningSeq = owner;
    return info;
}

// Counts the hooks a clock reaches.
template <class Base>
struct Counting : Base
{
    int32_t started = 0;
    int32_t updates = 0;
    int32_t ended = 0;
    // Starts true so that skipping does not filter ticks unless a test clears it.
    bool skipEvaluated = true;
    // Neither this hook nor the next calls the base version, so the counters show only what
    // TimeChanged dispatches.
    void Started() override { ++started; }
    void UpdateTime(Timeline::TimelineInfo) override { ++updates; }
    bool evaluateDuringSkip() const override { return skipEvaluated; }
};
// Ended is overridden here and not in Counting because an override needs a matching virtual in the
// base, and Counting wraps other event types too.
struct CountingDuration : Counting<TimelineDurationEvent>
{
    void Ended() override { ++ended; }
};

// Returned as a pointer to the base type because AddKeyedProperty is handed that exact unique_ptr
// as an lvalue and takes the property out of it on success.
std::unique_ptr<DataEditor::Keyframe::KeyedProperty> Key(const std::string& name)
{
    auto kp = std::unique_ptr<DataEditor::Keyframe::KeyedProperty>(std::make_unique<DataEditor::Keyframe::FloatKeys>());
    kp->SetProperty(name);
    return kp;
}

using TimelineEventTest = TimelineFixture;

TEST_F(TimelineEventTest, AMarkerStartsOnEachForwardCrossing)
{
    Counting<DataEditor::MarkerEvent> marker;
    marker.startTime = 2.0f;
    struct Step
    {
        float from, to;
        int32_t started;
    };
    // The expected count is cumulative. Arriving exactly at the start time counts (1.9 to 2.0),
    // leaving from it does not count again (2.0 to 2.1), going backwards never does, and crossing
    // it forward once more gives 2.
    for (const Step& step : {Step{1.9f, 2.0f, 1}, Step{2.0f, 2.1f, 1}, Step{2.5f, 1.5f, 1}, Step{1.5f, 2.5f, 2}})
    {
        marker.TimeChanged(Tick(step.from, step.to));
        EXPECT_EQ(marker.started, step.started) << step.from << " -> " << step.to;
    }
    // All four ticks update the marker, including the backward one and those that start nothing.
    EXPECT_EQ(marker.updates, 4);

    marker.m_enabled = false;
    // This tick crosses the start time at 2, so only the disabled flag can keep the counters
    // still.
    marker.TimeChanged(Tick(1.0f, 3.0f));
    EXPECT_EQ(marker.updates, 4);
}

TEST_F(TimelineEventTest, AnEventPlaysOnlyOnItsOwnSequenceOrAMainTimeline)
{
    PlotloomData::Sequence* a = MakeSequence("A", 0.0f, 10.0f);
    PlotloomData::Sequence* b = MakeSequence("B", 0.0f, 10.0f);
    Counting<DataEditor::MarkerEvent> marker;
    marker.startTime = 2.0f;
    marker.mode = a;

    marker.TimeChanged(Tick(1.0f, 3.0f, b));
    // Neither counter can go negative, so a zero sum means both hooks stayed silent.
    EXPECT_EQ(marker.started + marker.updates, 0);
    marker.TimeChanged(Tick(1.0f, 3.0f));
    EXPECT_EQ(marker.started, 1);
    marker.TimeChanged(Tick(1.0f, 3.0f, a));
    EXPECT_EQ(marker.started, 2);

    // While the story graph fast-forwards, an event that is not evaluated during a skip is left alone.
    marker.skipEvaluated = false;
    // The flag lives on the fixture's graph and not on the marker, so it has to be cleared again
    // before the last tick can start the marker.
    m_graph->m_traversalSkipping = true;
    marker.TimeChanged(Tick(1.0f, 3.0f));
    EXPECT_EQ(marker.started, 2);
    EXPECT_EQ(marker.updates, 2);
    m_graph->m_traversalSkipping = false;
    marker.TimeChanged(Tick(1.0f, 3.0f));
    EXPECT_EQ(marker.started, 3);
}

TEST_F(TimelineEventTest, TheActivePartIsWidenedByTheTolerance)
{
    TimelineDurationEvent event;
    event.startTime = 1.0f;
    event.duration = 2.0f;
    struct Case
    {
        float time;
        bool active;
    };
    // The plain span is 1 to 3. A time 0.00005 outside it still counts as active and one 0.0002
    // outside does not, so the tolerance lies between those two.
    for (const Case& c : {Case{0.99995f, true}, Case{3.00005f, true}, Case{0.9998f, false}, Case{3.0002f, false}, Case{2.0f, true}})
        EXPECT_EQ(event.Active(c.time), c.active) << c.time;

    // The offsets trim the active part from both ends: 1 + 0.5 = 1.5 and 1 + 2 - 0.25 = 2.75. The
    // end time ignores them and stays at 3.
    event.startOffset = 0.5f;
    event.endOffset = 0.25f;
    EXPECT_FLOAT_EQ(event.activeStartTime(), 1.5f);
    EXPECT_FLOAT_EQ(event.activeEndTime(), 2.75f);
    EXPECT_FLOAT_EQ(event.endTime(), 3.0f);
    EXPECT_FALSE(event.Active(1.4f));
    // An interval that ends on the active start touches the active part, while one that begins on
    // the active end does not.
    EXPECT_TRUE(event.ActiveWithin(1.4f, 1.5f));
    EXPECT_FALSE(event.ActiveWithin(2.75f, 2.9f));

    CountingDuration counted;
    counted.startTime = 1.0f;
    counted.duration = 2.0f;
    counted.startOffset = 0.5f;
    counted.endOffset = 0.25f;
    counted.TimeChanged(Tick(1.4f, 1.5f));
    EXPECT_EQ(counted.started, 1);
    // The step from 2.7 to 2.8 passes the trimmed end at 2.75, so Ended fires well before the
    // untrimmed end at 3.
    counted.TimeChanged(Tick(2.7f, 2.8f));
    EXPECT_EQ(counted.ended, 1);
    // Disabling calls Ended even though the clock has already ended the event, so an Ended hook
    // must tolerate a second call.
    counted.Enable(false);
    EXPECT_EQ(counted.ended, 2);
}

TEST_F(TimelineEventTest, BlendIsClampedAndOverridable)
{
    TimelineDurationEvent event;
    event.SetBlend(1.7f);
    EXPECT_EQ(event.blend(), 1.0f);
    event.SetBlend(-0.2f);
    EXPECT_EQ(event.blend(), 0.0f);
    event.SetBlend(0.6f);
    // The override makes the blend read as 0 without discarding the stored 0.6, which returns once
    // the flag is cleared.
    event.m_blendOverride = true;
    EXPECT_EQ(event.blend(), 0.0f);
    event.m_blendOverride = false;
    EXPECT_FLOAT_EQ(event.blend(), 0.6f);

    // The stored form goes through the clamping setter too.
    const QuorvEngine::MemberInfo* member = DataEditor::EditableDataObject::GetPropertyInfo(event.GetType(), "blend");
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(member->Set(event, QuorvEngine::Value(3.0)));
    EXPECT_EQ(event.blend(), 1.0f);
}

TEST_F(TimelineEventTest, NormalizedAndRelativeTimesStayWithinTheSpan)
{
    TimelineDurationEvent event;
    event.startTime = 2.0f;
    event.duration = 4.0f;
    EXPECT_EQ(event.CalculateNormalizedTime(0.0f), 0.0f);
    EXPECT_EQ(event.CalculateNormalizedTime(9.0f), 1.0f);
    // One second into a span of four: (3 - 2) / 4 = 0.25. The relative time is the same distance
    // in seconds, capped at the duration of 4.
    EXPECT_FLOAT_EQ(event.CalculateNormalizedTime(3.0f), 0.25f);
    EXPECT_FLOAT_EQ(event.CalculateRelativeTime(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(event.CalculateRelativeTime(9.0f), 4.0f);

    // Zero length: 0 before the instant, 1 from it on, never NaN.
    event.duration = 0.0f;
    EXPECT_EQ(event.CalculateNormalizedTime(1.0f), 0.0f);
    // At the instant itself a plain division would be 0 / 0.
    EXPECT_EQ(event.CalculateNormalizedTime(2.0f), 1.0f);
    EXPECT_EQ(event.CalculateNormalizedTime(5.0f), 1.0f);
}

TEST_F(TimelineEventTest, KeyframeEventsKeyTheirOwnerAndNoteMotion)
{
    PlotloomData::LightInstance light;
    DataEditor::KeyframeEvent event;
    event.SetOwner(&light);
    ASSERT_EQ(event.ownerAsSceneObject(), &light);

    // A name the event has itself resolves to the event, and other names go to the owner's type.
    EXPECT_EQ(event.GetTypeToKey("blend"), &event.GetType());
    EXPECT_EQ(event.GetTypeToKey("intensity"), &light.GetType());
    ASSERT_NE(event.GetKeyablePropertyInfo("intensity"), nullptr);
    EXPECT_EQ(&event.GetKeyablePropertyInfo("intensity")->declaringType(), &light.GetType());
    ASSERT_NE(event.GetKeyablePropertyInfo("blend"), nullptr);
    // The declaring type is the base class that introduces blend, whereas GetTypeToKey answers
    // with the event's own concrete type.
    EXPECT_EQ(&event.GetKeyablePropertyInfo("blend")->declaringType(), &TimelineDurationEvent::StaticType());

    auto rotation = Key("localRotation");
    auto color = Key("color");
    ASSERT_TRUE(event.AddKeyedProperty(rotation));
    ASSERT_TRUE(event.AddKeyedProperty(color));
    event.PostLoadLate();
    EXPECT_TRUE(event.keysMotionData());

    DataEditor::KeyframeEvent blendOnly;
    auto blend = Key("blend");
    ASSERT_TRUE(blendOnly.AddKeyedProperty(blend));
    blendOnly.PostLoadLate();
    EXPECT_FALSE(blendOnly.keysMotionData());

    // An owner that is not a scene object reads as none.
    DataEditor::EditableDataObjectTreed folder;
    event.SetOwner(&folder);
    EXPECT_EQ(event.owner(), nullptr);
    EXPECT_EQ(event.ownerAsSceneObject(), nullptr);
    // With no scene object to ask, the lookup falls back to the event's own type.
    EXPECT_EQ(event.GetTypeToKey("intensity"), &event.GetType());
}

TEST_F(TimelineEventTest, MisusedKeyedPropertyListsChangeNothing)
{
    TimelineDurationEvent event;
    auto first = Key("intensity");
    // Adding the property empties the unique_ptr, so the raw pointer is taken beforehand to
    // identify it later.
    DataEditor::Keyframe::KeyedProperty* held = first.get();
    ASSERT_TRUE(event.AddKeyedProperty(first));

    // Handing the held property in again is refused; the alias stays the caller's to let go.
    std::unique_ptr<DataEditor::Keyframe::KeyedProperty> alias(held);
    EXPECT_FALSE(event.AddKeyedProperty(alias));
    // Without the release two owners would each delete the same property.
    static_cast<void>(alias.release());
    EXPECT_TRUE(m_output.HasError("This KeyedProperty is already part of the keyedProperties list for this TimelineEvent"));

    auto stranger = Key("range");
    EXPECT_EQ(event.RemoveKeyedProperty(stranger.get()), nullptr);
    EXPECT_TRUE(m_output.HasError("Specified object not in keyedProperty List"));
    EXPECT_EQ(event.keyedProperties.size(), 1u);

    EXPECT_EQ(event.FindKeyedProperty("intensity"), held);
    // Removal hands ownership back. The returned temporary destroys the property at the end of
    // this statement, so the raw pointer must not be dereferenced afterwards.
    EXPECT_EQ(event.RemoveKeyedProperty(held).get(), held);
    EXPECT_TRUE(event.keyedProperties.empty());
}

TEST_F(TimelineEventTest, ClientSetAttributeOverridesTheKeyedValue)
{
    TimelineDurationEvent event;
    auto kp = Key("blend");
    DataEditor::Keyframe::KeyedProperty* held = kp.get();
    ASSERT_TRUE(event.AddKeyedProperty(kp));
    // The value is set first because ClientSetAttribute copies the event's current blend into the
    // key's temporary override.
    event.SetBlend(0.4f);
    event.ClientSetAttribute("blend");
    ASSERT_TRUE(held->m_tempOverrideValue.has_value());
    double value = 0;
    ASSERT_TRUE(held->m_tempOverrideValue->GetDouble(value));
    EXPECT_FLOAT_EQ(static_cast<float>(value), 0.4f);

    // Unloading lets go of the references and the keys.
    DataEditor::ModeObject mode;
    event.mode = &mode;
    event.Unload();
    EXPECT_EQ(event.mode, nullptr);
    EXPECT_TRUE(event.keyedProperties.empty());
}

TEST_F(TimelineEventTest, DebugLogIndentsWithTabs)
{
    DataEditor::MarkerEvent marker;
    marker.nodeName = "Cue";
    marker.DebugLog("x", 1);
    EXPECT_EQ(m_output.Count(), 0u);
    marker.SetDebugMode(true);
    marker.DebugLog("x", 1);
    // An indent of 1 yields two tabs and a space before the text. Comparing the whole list also
    // proves that the earlier call, made with debug mode off, logged nothing.
    EXPECT_EQ(m_output.Infos(), std::vector<std::string>{"Cue\t\t x"});
}

}  // namespace

#include <unordered_set>

#include "storydata/IAnimationTargetComparer.h"

namespace {

// Only the id matters to the comparer, so the animation calls are empty.
struct NamedTarget : DataEditor::IAnimationTarget
{
    explicit NamedTarget(std::string id) : id(std::move(id)) {}
    void SetAnimationInfo(const std::string&, float, float, int32_t, bool) override {}
    void UpdateActiveAnimations(float) override {}
    std::string GetUniqueID() const override { return id; }
    std::string id;
};

TEST(IAnimationTargetComparerTest, TargetsWithEqualIdsAreOneKey)
{
    NamedTarget a("actor-1");
    NamedTarget sameId("actor-1");
    NamedTarget b("actor-2");
    // The comparer serves as both hash and equality. Both must depend on the id, because equal
    // targets with different hashes could land in separate buckets and never be compared.
    std::unordered_set<const DataEditor::IAnimationTarget*, DataEditor::IAnimationTargetComparer,
                       DataEditor::IAnimationTargetComparer>
        targets;
    targets.insert(&a);
    targets.insert(&sameId);
    targets.insert(&b);
    EXPECT_EQ(targets.size(), 2u);
    EXPECT_TRUE(DataEditor::IAnimationTargetComparer()(&a, &sameId));
    EXPECT_FALSE(DataEditor::IAnimationTargetComparer()(&a, &b));
}

}  // namespace
