/*
 * Checks how one call of SceneObjectFrameUpdater::ApplyEventValues chooses events for a time step,
 * reads their keys and writes the results to the object or to the events themselves. A recording
 * light and a recording actor keep what the updater hands them, so tests can compare order, blend
 * and value directly. Other tests use real lights, to follow values that land on events and to
 * count heap use once the pooled updaters are warm. Event lists belong to the tests, while the
 * schema is a shared static that the fixture swaps in and out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/LightIntensityEvent.h"
#include "storydata/LoopingEnvironmentControl.h"
#include "storydata/SceneObjectEventTrack.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/AnimCurveData.h"
#include "timeline/FloatKeys.h"
#include "timeline/KeyedPropertyBuilder.h"
#include "timeline/ListKeys.h"
#include "timeline/SceneObjectFrameUpdater.h"

namespace {

using DataEditor::KeyframeEvent;
using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;
using DataEditor::TimelineEvent;
using DataEditor::Keyframe::FloatKeys;
using DataEditor::Keyframe::KeyedProperty;
using DataEditor::Keyframe::KPValue;
using EventList = SceneObjectFrameUpdater::EventList;

using BrimorTest::ConstantCurve;

// A light that writes down what the updater reads and writes, and leaves the weighting out, so that
// the blend lists show plainly.
struct RecordingLight : PlotloomData::LightInstance
{
    // reads and readBlends grow together, and so do writes and written, so one index describes one
    // call. They keep growing across ticks until a test clears them.
    std::vector<KeyedProperty*> reads;
    std::vector<float> readBlends;
    std::vector<std::string> writes;
    std::vector<KPValue> written;
    // Re-evaluates these events from inside the first write, as a replaced motion does.
    SceneObjectFrameUpdater::EventList* nestOnFirstWrite = nullptr;

    // The value is left as it came, so combined keys add in full: 1 and 2 give 3.
    void GetValueFromAvailableBlend(float blend, KeyedProperty* kp, KPValue&) override
    {
        reads.push_back(kp);
        readBlends.push_back(blend);
    }
    using PlotloomData::LightInstance::SetAttributeKeyed;
    // Records the write without passing it on, so the light's own attributes do not change. The
    // using-declaration above keeps the base class's other overloads visible, which this override
    // would hide.
    bool SetAttributeKeyed(const std::string& name, const KPValue& value, KeyedProperty*) override
    {
        writes.push_back(name);
        written.push_back(value);
        // The name is pushed before this check, so the size is 1 during the first write alone.
        // Writes made by the nested call see 2 or more, which ends the recursion after one level.
        if (nestOnFirstWrite != nullptr && writes.size() == 1)
            SceneObjectFrameUpdater::ApplyEventValues(5.0f, 5.0f, true, this, nestOnFirstWrite, true);
        return true;
    }
};

class FrameUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Moved aside and not dropped, so that TearDown can restore exactly the schema that was
        // there before.
        m_savedSchema = std::move(ProtoBufLike::PBLSchema::s_globalSchema);
        ProtoBufLike::PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    }
    void TearDown() override { ProtoBufLike::PBLSchema::s_globalSchema = std::move(m_savedSchema); }

    // The given list owns the event, and the returned pointer stays good as that list grows. The
    // owner is chosen per event, which lets a test put another object's event into a list.
    template <class Event = KeyframeEvent>
    Event* Add(EventList& list, SceneObject& owner, float start, float duration)
    {
        auto event = std::make_unique<Event>();
        event->startTime = start;
        event->duration = duration;
        event->SetOwner(&owner);
        Event* raw = event.get();
        list.push_back(std::move(event));
        return raw;
    }

    // The value reaches the key when the kind is FloatKeys. For another kind it is ignored, and
    // the caller fills the key through the returned pointer or leaves it bare.
    template <class Kind = FloatKeys>
    Kind* Key(TimelineDurationEvent& event, const std::string& name, float value)
    {
        auto kp = std::make_unique<Kind>();
        if constexpr (std::is_same_v<Kind, FloatKeys>)
            kp->fVal = ConstantCurve(value);
        kp->SetOwnerEvent(&event);
        kp->SetProperty(name);
        kp->PostCreate();
        Kind* raw = kp.get();
        std::unique_ptr<KeyedProperty> owned = std::move(kp);
        event.AddKeyedProperty(owned);
        return raw;
    }

    // Takes the previous time first, while ApplyEventValues wants the current one first. Standing
    // time is not worked out from equal times: a step from 5 to 5 counts as moving unless the
    // caller says otherwise, which matters for temporary overrides.
    static void Apply(SceneObject& object, EventList& list, float previous, float current, bool doEarlier,
                      bool timeStands = false)
    {
        SceneObjectFrameUpdater::ApplyEventValues(current, previous, timeStands, &object, &list, doEarlier);
    }

    std::unique_ptr<ProtoBufLike::PBLSchema> m_savedSchema;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(FrameUpdaterTest, TheBlendListFollowsActiveThenEarlierThenLaterEvents)
{
    struct Span
    {
        float start;
        float duration;
        float value;
    };
    struct Case
    {
        const char* name;
        std::vector<Span> spans;
        float time;
        // Indexes into spans, in the order in which the keys are expected to be read.
        std::vector<size_t> read;
        float result;
    };
    // The values 1, 2 and 4 make each mix of events give a different sum. In the second case the
    // ends are 10, 10.0005 and 9.99 s: the latest end leads, the one 0.0005 s behind it joins, the
    // one 0.0105 s behind does not, and 2 + 1 = 3. In the last case the ends are 12 and 9.5 s, so
    // the second is left out.
    const Case cases[] = {
        {"an active event hides an earlier one", {{0.0f, 5.0f, 1.0f}, {6.0f, 4.0f, 2.0f}}, 8.0f, {1}, 2.0f},
        {"ends within 0.001 combine, 9.99 does not",
         {{5.0f, 5.0f, 1.0f}, {5.0f, 5.0005f, 2.0f}, {5.0f, 4.99f, 4.0f}},
         11.0f,
         {1, 0},
         3.0f},
        {"only the first later start counts", {{20.0f, 5.0f, 1.0f}, {20.002f, 5.0f, 2.0f}}, 15.0f, {0}, 1.0f},
        {"an earlier end far before the first listed one is dropped",
         {{10.0f, 2.0f, 1.0f}, {5.0f, 4.5f, 2.0f}},
         13.0f,
         {0},
         1.0f},
    };
    for (const Case& c : cases)
    {
        RecordingLight light;
        EventList list;
        std::vector<KeyedProperty*> keys;
        for (const Span& span : c.spans)
            keys.push_back(Key(*Add(list, light, span.start, span.duration), "intensity", span.value));
        Apply(light, list, c.time, c.time, true);
        std::vector<KeyedProperty*> expected;
        for (size_t index : c.read)
            expected.push_back(keys[index]);
        EXPECT_EQ(light.reads, expected) << c.name;
        // However many events contribute, the property is written once, with the combined value.
        ASSERT_EQ(light.writes, std::vector<std::string>{"intensity"}) << c.name;
        EXPECT_FLOAT_EQ(light.written[0].m_float, c.result) << c.name;
    }
}

TEST_F(FrameUpdaterTest, APartialStepTakesOnlyEventsMetDuringIt)
{
    RecordingLight light;
    EventList list;
    // The span is 2 to 3 s. A step from 4 to 5 s misses it, and a step from 0 to 10 s contains it
    // although neither end of the step lies inside.
    KeyframeEvent* passed = Add(list, light, 2.0f, 1.0f);
    Key(*passed, "intensity", 5.0f);
    // Over before the step began: not evaluated at all.
    Apply(light, list, 4.0f, 5.0f, false);
    EXPECT_TRUE(light.writes.empty());
    // Jumped over in one step: applied as an earlier event.
    Apply(light, list, 0.0f, 10.0f, false);
    ASSERT_EQ(light.written.size(), 1u);
    EXPECT_FLOAT_EQ(light.written[0].m_float, 5.0f);

    // An active-only event outside its span weighs 0, and inside it its blend again.
    light.readBlends.clear();
    // Outside its span such an event is still read, with a blend of 0, and not left out of the
    // list. That is why two reads are expected from the two ticks.
    passed->m_activeOnly = true;
    Apply(light, list, 5.0f, 5.0f, true);
    Apply(light, list, 2.5f, 2.5f, true);
    EXPECT_EQ(light.readBlends, (std::vector<float>{0.0f, 1.0f}));
    // Disabled events and events without keys take no part.
    passed->m_enabled = false;
    // This event is running at 2.5 s but has no keys, so the empty write list shows that being
    // active is not enough.
    Add(list, light, 0.0f, 10.0f);
    light.writes.clear();
    Apply(light, list, 2.5f, 2.5f, true);
    EXPECT_TRUE(light.writes.empty());
}

// The four events share the span 0 to 10 s, so none is preferred by time and list order decides.
// Floats are summed, giving 1 + 2 = 3 for the intensity, while a float list is not: weights keeps
// the first event's 3, and the 4 is not used.
TEST_F(FrameUpdaterTest, EachEventIsReadThroughItsOwnKeysAndAFloatListTakesTheFirstAlone)
{
    RecordingLight light;
    EventList list;
    FloatKeys* first = Key(*Add(list, light, 0.0f, 10.0f), "intensity", 1.0f);
    FloatKeys* second = Key(*Add(list, light, 0.0f, 10.0f), "intensity", 2.0f);
    for (float listValue : {3.0f, 4.0f})
    {
        KeyframeEvent* event = Add(list, light, 0.0f, 10.0f);
        // The 0 passed here is ignored, since list keys take their values from child keys. One
        // child gives a list of one element.
        auto* keys = Key<DataEditor::Keyframe::ListKeys>(*event, "weights", 0.0f);
        auto child = std::make_unique<FloatKeys>();
        child->fVal = ConstantCurve(listValue);
        keys->childProperties.push_back(std::move(child));
    }
    Apply(light, list, 5.0f, 5.0f, true);
    EXPECT_EQ(light.reads[0], first);
    EXPECT_EQ(light.reads[1], second);
    ASSERT_EQ(light.writes, (std::vector<std::string>{"intensity", "weights"}));
    EXPECT_FLOAT_EQ(light.written[0].m_float, 3.0f) << "1 from the first event's curve, 2 from the second's";
    EXPECT_EQ(light.written[1].m_listFloat, std::vector<float>{3.0f});
}

TEST_F(FrameUpdaterTest, ATemporaryOverrideHoldsWhileTimeStandsStill)
{
    RecordingLight light;
    EventList list;
    FloatKeys* kp = Key(*Add(list, light, 0.0f, 10.0f), "intensity", 1.0f);
    // The override stands against a curve value of 1, so the written number tells which was used.
    // The steps are standing, moving, standing: the middle one writes the curve's 1 and removes
    // the override from the key, so the last one has no 7 left to use although time stands again.
    kp->m_tempOverrideValue = QuorvEngine::Value(7.0f);
    Apply(light, list, 5.0f, 5.0f, true, true);
    Apply(light, list, 5.0f, 5.1f, true, false);
    Apply(light, list, 5.1f, 5.1f, true, true);
    ASSERT_EQ(light.written.size(), 3u);
    EXPECT_FLOAT_EQ(light.written[0].m_float, 7.0f);
    EXPECT_FLOAT_EQ(light.written[1].m_float, 1.0f);
    EXPECT_FLOAT_EQ(light.written[2].m_float, 1.0f) << "the moving step dropped the override";
    EXPECT_FALSE(kp->m_tempOverrideValue.has_value());
}

// Keyed weights have to be written before values are read, or the intensity would be read with the
// blend left from before this tick. The recorded blend is the keyed 0.25 alone, not its product
// with the cross-fade of 0.5. There is a single read because the second event keys nothing but its
// blend, and the lamp's key is written to the lamp and not read through the light.
TEST_F(FrameUpdaterTest, AKeyframeEventCarriesItsKeyedWeightsBeforeItsValues)
{
    RecordingLight light;
    EventList list;
    KeyframeEvent* keyframe = Add(list, light, 0.0f, 10.0f);
    Key(*keyframe, "crossFade", 0.5f);
    Key(*keyframe, "blend", 0.25f);
    Key(*keyframe, "intensity", 3.0f);
    KeyframeEvent* blendOnly = Add(list, light, 0.0f, 10.0f);
    Key(*blendOnly, "blend", 0.75f);
    // An event keying its own property, taken after the keyframe events' own updaters.
    auto* lamp = Add<PlotloomData::LightIntensityEvent>(list, light, 0.0f, 10.0f);
    Key(*lamp, "intensity", 9.0f);

    Apply(light, list, 5.0f, 5.0f, true);
    EXPECT_FLOAT_EQ(keyframe->m_crossFade, 0.5f);
    EXPECT_FLOAT_EQ(keyframe->blend(), 0.25f) << "listed among the cross-fade updaters, its blend still applies";
    EXPECT_FLOAT_EQ(blendOnly->blend(), 0.75f);
    EXPECT_EQ(light.readBlends, std::vector<float>{0.25f}) << "the value is read with this tick's blend";
    EXPECT_FLOAT_EQ(lamp->m_intensity, 9.0f) << "updaters after a keyframe-event target still apply";
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

// A key kind that provides none of the typed frames.
class OddKeys : public KeyedProperty
{
public:
    // Gives an empty value, and the class overrides no typed read, so the updater finds no kind of
    // value it can evaluate and reports the error checked below.
    QuorvEngine::Value GetFrame(float, float) override { return {}; }
    std::unique_ptr<DataEditor::Keyframe::KeyedPropertyBuilder> CreateBuilder() const override
    {
        return std::make_unique<DataEditor::Keyframe::NullKeysBuilder>();
    }
};

TEST_F(FrameUpdaterTest, BadInputIsSkippedWithoutThrowing)
{
    RecordingLight light;
    EventList list;
    KeyframeEvent* event = Add(list, light, 0.0f, 10.0f);
    Key<OddKeys>(*event, "intensity", 0.0f);
    Apply(light, list, 5.0f, 5.0f, true);
    EXPECT_TRUE(m_output.HasError("GetKPValueGeneric for type:\"DataEditor.Keyframe.KeyedProperty\" could not be "
                                  "executed, ensure the generic type is handled"))
        << m_output.Dump();
    // No object, no list, an empty list: nothing.
    SceneObjectFrameUpdater::ApplyEventValues(1.0f, 0.0f, false, nullptr, &list, true);
    SceneObjectFrameUpdater::ApplyEventValues(1.0f, 0.0f, false, &light, nullptr, true);
    EventList empty;
    SceneObjectFrameUpdater::ApplyEventValues(1.0f, 0.0f, false, &light, &empty, true);
    // An event owned by another object keys nothing here.
    RecordingLight other;
    EventList foreign;
    // The event is owned by the other light, so its intensity key must have no effect although the
    // list is applied to this one.
    Key(*Add(foreign, other, 0.0f, 10.0f), "intensity", 1.0f);
    Apply(light, foreign, 5.0f, 5.0f, true);
    // reads was not cleared after the odd key was evaluated, so this also shows that a key without
    // a usable type never got as far as the weighting.
    EXPECT_TRUE(light.reads.empty());
}

// A write can call back into the updater, so the outer call must not have its working lists
// emptied or refilled by the nested one. If that happened, the outer range write could go missing
// or carry a wrong value, so both the order and the last value are checked.
TEST_F(FrameUpdaterTest, AReEvaluationFromInsideAWriteLeavesTheRunningCallWhole)
{
    RecordingLight light;
    EventList list;
    light.nestOnFirstWrite = &list;
    KeyframeEvent* event = Add(list, light, 0.0f, 10.0f);
    Key(*event, "intensity", 1.0f);
    Key(*event, "range", 2.0f);
    Apply(light, list, 5.0f, 5.0f, true);
    // Outer intensity (which nests), the nested call's two writes, then the outer range.
    EXPECT_EQ(light.writes, (std::vector<std::string>{"intensity", "intensity", "range", "range"}));
    ASSERT_EQ(light.written.size(), 4u);
    EXPECT_FLOAT_EQ(light.written[3].m_float, 2.0f);
}

// An actor that keeps the animation requests it is handed.
class RequestRecordingActor : public PlotloomData::ActorInstance
{
public:
    struct Request
    {
        std::string name;
        float relativeTime = 0.0f;
        float weight = 0.0f;
        int32_t track = 0;
    };
    // The request is stored by value and not passed to the base class, so the record stays valid
    // after the call and the actor's own animation state is left as it was.
    void SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track, bool) override
    {
        requests.push_back({name, relativeTime, weight, track});
    }
    std::vector<Request> requests;
};

// The relative time is the time since the event's start multiplied by the clip speed: (2.5 - 1) *
// 2 = 3. The weight is the blend times the cross-fade, 0.5 * 0.8 = 0.4, and the track number is
// the index of the event's track.
TEST_F(FrameUpdaterTest, AnimationEventsHandTheirLayerToTheActor)
{
    RequestRecordingActor actor;
    PlotloomData::Animation clip;
    clip.clipName = "Wave";
    clip.m_animSpeed = 2.0f;
    DataEditor::SceneObjectEventTrack track;
    track.index = 2;
    EventList list;
    auto* wave = Add<PlotloomData::AnimationEvent>(list, actor, 1.0f, 4.0f);
    wave->animation = &clip;
    wave->track = &track;
    wave->SetBlend(0.5f);
    wave->m_crossFade = 0.8f;
    // The event runs from 1 to 5 s and so covers the whole step, which makes a partial evaluation
    // enough.
    Apply(actor, list, 2.0f, 2.5f, false);
    ASSERT_EQ(actor.requests.size(), 1u);
    const auto& layer = actor.requests[0];
    EXPECT_EQ(layer.name, "Wave");
    EXPECT_FLOAT_EQ(layer.relativeTime, 3.0f);
    EXPECT_FLOAT_EQ(layer.weight, 0.4f);
    EXPECT_EQ(layer.track, 2);
}

TEST_F(FrameUpdaterTest, AnEventKeyingItsOwnPropertyFollowsItsCurveAndKeepsItsEndValue)
{
    PlotloomData::LightInstance owner;
    EventList list;
    auto* control = Add<PlotloomData::LoopingEnvironmentControl>(list, owner, 4.0f, 2.0f);
    // Key builds a constant curve of 0, which is reshaped in place below. The property belongs to
    // the event, so the result is looked up on the control and not on the light that owns it.
    FloatKeys* kp = Key(*control, "normalizedTime", 0.0f);
    // From 0 at the span's start to 1 at its end.
    kp->fVal->fx1 = {0.0f};
    // The third coefficient is the slope, and curve time counts seconds from the event's start.
    // One second into the 2 s span gives 0.5, and its end gives 1. The later step from 5 to 9 s
    // jumps over that end at 6 s.
    kp->fVal->fCoeff = {{0, 0, 0.5f, 0}, {0, 0, 0, 0}};
    Apply(owner, list, 4.9f, 5.0f, false);
    EXPECT_FLOAT_EQ(control->normalizedTime(), 0.5f);
    Apply(owner, list, 5.0f, 9.0f, false);
    EXPECT_FLOAT_EQ(control->normalizedTime(), 1.0f) << "a jump past the end applies the value it ended with";
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(FrameUpdaterTest, ATickOfAHundredObjectsAllocatesNothingOnceWarm)
{
    std::vector<std::unique_ptr<PlotloomData::LightInstance>> lights;
    std::vector<EventList> lists(100);
    for (size_t i = 0; i < lists.size(); ++i)
    {
        lights.push_back(std::make_unique<PlotloomData::LightInstance>());
        for (int32_t e = 0; e < 10; ++e)
        {
            // The events start a second apart and last 2 s. With the names alternating, the spans
            // of one property meet end to end, while neighbours on different properties overlap.
            // The last event ends at 11 s.
            KeyframeEvent* event = Add(lists[i], *lights[i], static_cast<float>(e), 2.0f);
            Key(*event, e % 2 == 0 ? "intensity" : "range", static_cast<float>(e));
        }
    }
    auto tick = [&](float previous, float current) {
        for (size_t i = 0; i < lists.size(); ++i)
        {
            // These lights do weigh their keys, so the remaining weight of each property is reset
            // before the events are applied and committed after them, once per object and tick.
            lights[i]->ResetRemainingKeyWeightPerProperty();
            SceneObjectFrameUpdater::ApplyEventValues(current, previous, false, lights[i].get(), &lists[i], true);
            lights[i]->CommitRemainingKeyWeightPerProperty();
        }
    };
    // One pass over the whole span warms the pools and lists; the second one is counted.
    auto pass = [&] {
        // The 52 steps reach 13 s, two seconds past the last end, so the stretch where just ended
        // events remain is covered too. Steps of 0.25 are exact in binary, so both passes visit
        // the same times.
        for (float time = 0.0f; time < 13.0f; time += 0.25f)
            tick(time, time + 0.25f);
    };
    pass();
    BrimorTest::AllocationCounter counter;
    pass();
    EXPECT_EQ(counter.count(), 0);
    // Guards against a run that allocates nothing because it applies nothing.
    EXPECT_GT(lights[0]->intensity + lights[0]->range, 0.0f);
}

}  // namespace

namespace {

// The pooled updaters serve whichever object ticks next, so the first tick that gives one of them
// more events than it had (events starting, others ending) must find room already: once a light has
// ticked for a second where four of its ten events overlap, the rest of its span (the events behind it
// piling up) is played through without the heap.
TEST_F(FrameUpdaterTest, EventsStartingAndEndingFindRoomInThePooledUpdaters)
{
    PlotloomData::LightInstance light;
    EventList list;
    // Starts lie 0.5 s apart and each event lasts 2 s, so the whole list spans 0 to 6.5 s.
    for (int32_t e = 0; e < 10; ++e)
        Key(*Add(list, light, static_cast<float>(e) * 0.5f, 2.0f), e % 2 == 0 ? "intensity" : "range", static_cast<float>(e));
    const auto tick = [&](float previous, float current) {
        light.ResetRemainingKeyWeightPerProperty();
        SceneObjectFrameUpdater::ApplyEventValues(current, previous, false, &light, &list, false);
        light.CommitRemainingKeyWeightPerProperty();
    };
    // Four warm steps, far short of the whole span. At 2.25 s the events begun at 0.5, 1, 1.5 and
    // 2 s run together, while the one begun at 0 has just ended.
    for (float time = 1.5f; time < 2.5f; time += 0.25f)
        tick(time, time + 0.25f);
    BrimorTest::AllocationCounter counter;
    // These 22 steps are played for the first time while being counted. New events go on starting
    // until 4.5 s, the last ends at 6.5 s, and from there to 8 s none is running.
    for (float time = 2.5f; time < 8.0f; time += 0.25f)
        tick(time, time + 0.25f);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(light.intensity + light.range, 0.0f);
}

}  // namespace
