/*
 * Checks how keyed motion and the root motion of animation clips together decide an actor's local
 * pose. The fixture builds events into one owned list, runs that list through
 * SceneObjectFrameUpdater::ApplyEventValues and compares the resulting position and rotation with
 * values worked out by hand. Two tests also drive a MotionDataUpdater directly, to look at the
 * lists and reads behind the pose. Events refer by plain pointer to animations the fixture keeps,
 * so a test may clear its events between cases without losing those. Clip curves are in
 * centimetres and poses in metres, so a curve rising by 100 per second moves the actor one unit
 * per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "engine/anim/AnimationClip.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/SceneObjectEventTrack.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/AnimCurveData.h"
#include "timeline/EulerQuatKeys.h"
#include "timeline/MotionDataUpdater.h"
#include "timeline/RootMotionData.h"
#include "timeline/SceneObjectFrameUpdater.h"
#include "timeline/Vector3Keys.h"

namespace {

using DataEditor::KeyframeEvent;
using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;
using DataEditor::Keyframe::KeyedProperty;
using DataEditor::Keyframe::KPValue;
using PlotloomData::Animation;
using PlotloomData::AnimationEvent;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;
using EventList = SceneObjectFrameUpdater::EventList;
using Kind = Animation::RootMotionType;

// An actor that takes keyed values as they come, without the per-property weighting, so that what the
// motion stage writes shows plainly.
struct PlainActor : PlotloomData::ActorInstance
{
    // Leaves the value it is handed untouched, so active position keys of (1, 0, 0) and (0, 2, 0)
    // add up to (1, 2, 0) with no share of weight taken off either.
    void GetValueFromAvailableBlend(float, KeyedProperty*, KPValue&) override {}
};

// Owns what the tests' plain pointers lead to: Add, Walk and Clip return pointers into these
// members, good until the member is cleared or the fixture ends. The captured output lets a test
// assert as well that a tick reported nothing.
class MotionDataUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The schema is a process-wide static, so the one in place is parked here and put back in
        // TearDown; otherwise later tests in the same process would run on this fixture's schema.
        m_savedSchema = std::move(ProtoBufLike::PBLSchema::s_globalSchema);
        ProtoBufLike::PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    }
    void TearDown() override { ProtoBufLike::PBLSchema::s_globalSchema = std::move(m_savedSchema); }

    // Sets the span and the owner before the list takes the event over. The returned pointer
    // survives growth of m_events, because the vector moves the holders and not the events, but it
    // dangles once m_events is cleared.
    template <class Event>
    Event* Add(SceneObject& owner, float start, float duration)
    {
        auto event = std::make_unique<Event>();
        event->startTime = start;
        event->duration = duration;
        event->SetOwner(&owner);
        Event* raw = event.get();
        m_events.push_back(std::move(event));
        return raw;
    }

    // Makes a key that holds one value over time, from a constant curve per component. The owner
    // event and the property name are set before PostCreate runs, and the event receives the key
    // last, when it is complete.
    template <class Keys>
    void Key(TimelineDurationEvent& event, const char* name, const Vector3& value)
    {
        auto kp = std::make_unique<Keys>();
        kp->x = BrimorTest::ConstantCurve(value.x);
        kp->y = BrimorTest::ConstantCurve(value.y);
        kp->z = BrimorTest::ConstantCurve(value.z);
        kp->SetOwnerEvent(&event);
        kp->SetProperty(name);
        kp->PostCreate();
        std::unique_ptr<KeyedProperty> owned = std::move(kp);
        event.AddKeyedProperty(owned);
    }

    // A keyframe event keying the position, the rotation (Euler degrees), or both.
    KeyframeEvent* Keyed(SceneObject& owner, float start, float duration, const Vector3* position,
                         const Vector3* degrees = nullptr)
    {
        auto* event = Add<KeyframeEvent>(owner, start, duration);
        if (position != nullptr)
            Key<DataEditor::Keyframe::Vector3Keys>(*event, SceneObject::c_positionPropertyName, *position);
        if (degrees != nullptr)
            Key<DataEditor::Keyframe::EulerQuatKeys>(*event, SceneObject::c_rotationPropertyName, *degrees);
        // Runs after the keys have been added, so the late load step works on the finished event.
        // With both pointers null the event simply has no keys.
        event->PostLoadLate();
        return event;
    }

    // A clip of the given length whose root walks `cmPerSecond` along x and turns `degreesPerSecond`.
    Animation* Clip(float length, float cmPerSecond, Kind kind = Kind::kXZ, float degreesPerSecond = 0.0f)
    {
        // A speed of 100 over a 1 s clip is one metre per loop. A zero speed or turn leaves that
        // curve absent instead of flat, and an absent curve reads as zero.
        auto engineClip = std::make_unique<QuorvEngine::AnimationClip>();
        engineClip->length = length;
        auto animation = std::make_unique<Animation>();
        animation->rootMotion = kind;
        animation->rootMotionData = std::make_unique<EngineData::RootMotionData>();
        if (cmPerSecond != 0.0f)
            animation->rootMotionData->transX = BrimorTest::LineCurve(cmPerSecond);
        if (degreesPerSecond != 0.0f)
            animation->rootMotionData->facing = BrimorTest::LineCurve(degreesPerSecond);
        animation->animAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        // The asset is given a plain pointer, so m_clips has to keep the engine clip alive; moving
        // the unique_ptr into the vector does not change the clip's address.
        animation->animAsset->m_asset = engineClip.get();
        m_clips.push_back(std::move(engineClip));
        m_animations.push_back(std::move(animation));
        return m_animations.back().get();
    }

    // Sets neither a track nor a blend; a test that needs them, or a start offset, sets them
    // through the returned pointer.
    AnimationEvent* Walk(SceneObject& owner, float start, float duration, Animation* animation)
    {
        auto* event = Add<AnimationEvent>(owner, start, duration);
        event->animation = animation;
        return event;
    }

    // A full evaluation unless told; a partial one hands the events it did not meet in the step to the
    // motion stage by their motion flags.
    void Tick(SceneObject& object, float previous, float current, bool full = true)
    {
        // Equal times are passed on as time standing still. ApplyEventValues takes the current
        // time before the previous one, the reverse of this helper.
        SceneObjectFrameUpdater::ApplyEventValues(current, previous, previous == current, &object, &m_events, full);
    }

    // The tolerance is a tenth of a millimetre, room for the rounding in curve and loop
    // arithmetic.
    static void ExpectVector(const Vector3& actual, const Vector3& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }
    static void ExpectTurn(const Quaternion& actual, const Quaternion& expected, const std::string& what)
    {
        // q and -q are the same rotation but their dot product is -1, so the absolute value is
        // what must come out as 1.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f) << what;
    }

    EventList m_events;
    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<Animation>> m_animations;
    std::unique_ptr<ProtoBufLike::PBLSchema> m_savedSchema;
    BrimorTest::CaptureOutput m_output;
};

// The spans are 0 to 4 s and 1 to 5 s, so both run at 2 s and both are over at 6 s. A turn of 30
// degrees about y combined with 90 about x depends on the order, so the rotation check also fixes
// which event comes first in the product.
TEST_F(MotionDataUpdaterTest, ActiveKeyframeEventsAddTheirPositionsAndMultiplyTheirRotationsInOrder)
{
    PlainActor actor;
    const Vector3 p1(1, 0, 0);
    const Vector3 r1(0, 30, 0);
    const Vector3 p2(0, 2, 0);
    const Vector3 r2(90, 0, 0);
    Keyed(actor, 0.0f, 4.0f, &p1, &r1);
    Keyed(actor, 1.0f, 4.0f, &p2, &r2);
    Tick(actor, 1.5f, 2.0f);
    // Each event is read through its own keys, not the first one's.
    ExpectVector(actor.localPosition(), Vector3(1, 2, 0), "sum of positions");
    ExpectTurn(actor.localRotation(), Quaternion::Euler(r1) * Quaternion::Euler(r2), "first times second");

    // After both ended, the latest-ending one stands alone.
    Tick(actor, 5.0f, 6.0f);
    // The second event ends at 5 s and the first at 4 s, so p2 is the whole answer and nothing of
    // p1 is added.
    ExpectVector(actor.localPosition(), p2, "the last event's end value");
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

// The walk alone would carry the actor 2 m along x by 2 s. The tick is repeated because root
// motion that leaked in could pile up from one tick to the next.
TEST_F(MotionDataUpdaterTest, ActiveKeyedMotionOwnsTheTickAndAnAnimationEventAtTheKeyIsIgnored)
{
    PlainActor actor;
    const Vector3 keyed(1, 0, 0);
    Keyed(actor, 0.0f, 4.0f, &keyed);
    Walk(actor, 0.0f, 4.0f, Clip(1.0f, 100.0f));
    for (int32_t i = 0; i < 3; ++i)
        Tick(actor, 1.5f, 2.0f);
    ExpectVector(actor.localPosition(), keyed, "no root motion under running keys");

    MotionDataUpdater updater;
    updater.SetObjectToAffect(&actor);
    // Index 1 is the walk because the keyframe event was added first; the cast relies on that
    // order.
    auto* walk = static_cast<AnimationEvent*>(m_events[1].get());
    // The static is shared by all updaters, and setting it by hand places the last key at 2 s. The
    // walk is then refused at exactly 2 s and taken at 2.5 s.
    MotionDataRootMotionUpdater::s_mostRecentKey = 2.0f;
    updater.AddEvent(walk, 2.0f);
    EXPECT_TRUE(updater.m_rootUpdater.m_activeEvents.empty()) << "taken at the key's own time";
    updater.AddEvent(walk, 2.5f);
    EXPECT_EQ(updater.m_rootUpdater.m_activeEvents.size(), 1u);
    // The time check runs even for a null event: 1 s lies before the key at 2 s, so the remembered
    // key falls back to 0.
    updater.AddEvent(nullptr, 1.0f);
    EXPECT_FLOAT_EQ(MotionDataRootMotionUpdater::s_mostRecentKey, 0.0f) << "time went back past the key";
}

// The keyed x of 5 is the base, and the clip seconds after the key's end at 2 s are added to it.
// The walk from 1.5 to 4.5 s has 2.5 s left after the key, hence 2.5 m and x = 7.5, although the
// key falls halfway through a loop. The walk that ended at 1.5 s adds nothing, so x stays 5.
TEST_F(MotionDataUpdaterTest, EndedRootMotionCountsFromTheLastKey)
{
    struct Case
    {
        const char* what;
        float start;
        float duration;
        float metres;
    };
    // A keyframe event keying the position ends at 2 s; a 1 s clip walks 1 m per clip second.
    for (const Case& c : {Case{"began after the key: all of it", 3.0f, 2.0f, 2.0f},
                          Case{"straddles the key: the part after it", 1.0f, 3.0f, 2.0f},
                          Case{"straddles the key mid-loop", 1.5f, 3.0f, 2.5f},
                          Case{"ended before the key: nothing", 0.0f, 1.5f, 0.0f}})
    for (bool full : {true, false})
    {
        // The previous round's events still name an actor that has gone out of scope, so they must
        // go before the next tick.
        m_events.clear();
        PlainActor actor;
        const Vector3 origin(5, 0, 0);
        Keyed(actor, 0.0f, 2.0f, &origin);
        Walk(actor, c.start, c.duration, Clip(1.0f, 100.0f));
        const std::string what = std::string(c.what) + (full ? "" : ", partial evaluation");
        Tick(actor, 9.0f, 10.0f, full);
        // A partial step meets none of the events, yet the motion flags bring them to the motion stage.
        ExpectVector(actor.localPosition(), Vector3(5.0f + c.metres, 0, 0), what);
        // The keys rewrite the pose every tick, so the whole displacement goes on each time.
        Tick(actor, 9.0f, 10.0f, full);
        ExpectVector(actor.localPosition(), Vector3(5.0f + c.metres, 0, 0), what + ", again");
    }
}

// The distance is the time spent in the event less the start offset. With an offset of 2.5 s the
// ended 5 s event gives 5 - 2.5 = 2.5 m, and at 4 s it gives 4 - 2.5 = 1.5 m. An offset of exactly
// one clip length still counts as a whole loop: 5 - 1 = 4 m, not 5.
TEST_F(MotionDataUpdaterTest, AStartOffsetPastTheClipStartsInALaterLoop)
{
    struct Case
    {
        const char* what;
        float startOffset;
        float time;
        float metres;
    };
    // A 1 s clip walking 1 m a second over an event of 5 s from time 0.
    for (const Case& c : {Case{"2.5 s in: phase 0.5, two loops behind, ended", 2.5f, 10.0f, 2.5f},
                          Case{"2.5 s in: running at 4 s", 2.5f, 4.0f, 1.5f},
                          Case{"exactly one clip in, ended", 1.0f, 10.0f, 4.0f},
                          Case{"exactly one clip in, running at 3 s", 1.0f, 3.0f, 2.0f}})
    {
        m_events.clear();
        PlainActor actor;
        Walk(actor, 0.0f, 5.0f, Clip(1.0f, 100.0f))->startOffset = c.startOffset;
        Tick(actor, c.time - 0.5f, c.time);
        ExpectVector(actor.localPosition(), Vector3(c.metres, 0, 0), c.what);
    }
}

// The walk's share has to be tracked apart from the pose, or it could be neither held steady nor
// taken off again. The starting z of 3 shows that root motion adds to the pose and does not
// replace it.
TEST_F(MotionDataUpdaterTest, RepeatedTicksAtOneTimeLeaveTheActorWhereOneTickPutsIt)
{
    PlainActor actor;
    actor.SetLocalPosition(Vector3(0, 0, 3));
    Walk(actor, 0.0f, 10.0f, Clip(1.0f, 100.0f, Kind::kXZFacing, 90.0f));
    Tick(actor, 1.5f, 2.0f);
    const Vector3 once = actor.localPosition();
    const Quaternion turned = actor.localRotation();
    // Two loops are done by 2 s, giving 2 m and 180 degrees. The path stays straight along x even
    // though the actor turns on the way.
    ExpectVector(once, Vector3(2, 0, 3), "two metres along the unturned pose");
    ExpectTurn(turned, Quaternion::Euler(0, 180, 0), "two half-turns of facing");
    Tick(actor, 2.0f, 2.0f);
    Tick(actor, 2.0f, 2.0f);
    ExpectVector(actor.localPosition(), once, "still where one tick put it");
    ExpectTurn(actor.localRotation(), turned, "still turned once");
    // The next tick puts on only the change; going back takes it off again.
    Tick(actor, 2.0f, 2.5f);
    ExpectVector(actor.localPosition(), Vector3(2.5f, 0, 3), "half a metre on");
    // At 1 s the walk is worth 1 m and 90 degrees, so 1.5 m and 135 degrees must come off the pose
    // reached at 2.5 s.
    Tick(actor, 2.5f, 1.0f);
    ExpectVector(actor.localPosition(), Vector3(1, 0, 3), "back to one metre");
    ExpectTurn(actor.localRotation(), Quaternion::Euler(0, 90, 0), "back to a quarter turn");
    // A pose moved by something else keeps that move under the root motion.
    actor.SetLocalPosition(actor.localPosition() + Vector3(0, 4, 0));
    Tick(actor, 1.0f, 1.0f);
    ExpectVector(actor.localPosition(), Vector3(1, 4, 3), "the outside move stays");
    // Before the walk began nothing of it is left.
    m_events.front()->startTime = 2.0f;
    Tick(actor, 1.0f, 1.0f);
    ExpectVector(actor.localPosition(), Vector3(0, 4, 3), "before the walk");
    ExpectTurn(actor.localRotation(), Quaternion::identity, "unturned before the walk");
}

// The lower track's event claims 0.75 of the weight and leaves 0.25 to the higher one, so 2 m
// becomes 0.5 m. Its own clip has no movement curve: it uses up weight without moving the actor.
TEST_F(MotionDataUpdaterTest, LowerTracksTakeWeightFromHigherOnesAndOnlyFacingKindsTurn)
{
    PlainActor actor;
    DataEditor::SceneObjectEventTrack low;
    low.index = 0;
    DataEditor::SceneObjectEventTrack high;
    high.index = 1;
    AnimationEvent* bound = Walk(actor, 0.0f, 10.0f, Clip(1.0f, 0.0f));
    bound->track = &low;
    bound->SetBlend(0.75f);
    // The clip carries 90 degrees per second of facing, but its kind is kXZ, so that curve has to
    // go unused.
    AnimationEvent* walk = Walk(actor, 0.0f, 10.0f, Clip(1.0f, 100.0f, Kind::kXZ, 90.0f));
    walk->track = &high;
    Tick(actor, 1.5f, 2.0f);
    ExpectVector(actor.localPosition(), Vector3(0.5f, 0, 0), "a quarter of two metres");
    ExpectTurn(actor.localRotation(), Quaternion::identity, "a non-facing kind does not turn while running");
}

// These comparisons are exact and not within a tolerance, since nothing at all may be added to the
// pose.
TEST_F(MotionDataUpdaterTest, SmallOrUnusableRootMotionLeavesTheActorAlone)
{
    const Vector3 start(3, 0, 0);
    // Ended walks of 0.5 cm a second: (0.005 m)² stays under the threshold.
    {
        PlainActor actor;
        actor.SetLocalPosition(start);
        Walk(actor, 0.0f, 1.0f, Clip(1.0f, 0.5f));
        Tick(actor, 4.0f, 5.0f);
        EXPECT_EQ(actor.localPosition(), start) << "below the threshold";
    }
    struct Case
    {
        const char* what;
        float length;
        bool clip;
        bool data;
    };
    // NaN is a case of its own because comparisons with it are false: a check such as length <= 0
    // would let it through.
    for (const Case& c : {Case{"a clip of length 0", 0.0f, true, true}, Case{"a NaN length", std::nanf(""), true, true},
                          Case{"no clip asset", 1.0f, false, true}, Case{"no root-motion data", 1.0f, true, false}})
    {
        m_events.clear();
        PlainActor actor;
        actor.SetLocalPosition(start);
        Animation* animation = Clip(c.length, 100.0f, Kind::kXYZFacing, 45.0f);
        if (!c.clip)
            animation->animAsset.reset();
        if (!c.data)
            animation->rootMotionData.reset();
        // At 2 s the first walk is running and the second ended at 1 s, so the unusable animation
        // is met both as running and as ended motion.
        Walk(actor, 0.0f, 4.0f, animation);
        Walk(actor, 0.0f, 1.0f, animation);
        Tick(actor, 1.5f, 2.0f);
        EXPECT_EQ(actor.localPosition(), start) << c.what;
        EXPECT_EQ(actor.localRotation(), Quaternion::identity) << c.what;
    }
    // An owner that is not an actor is passed over.
    m_events.clear();
    PlotloomData::LightInstance light;
    light.SetLocalPosition(start);
    Walk(light, 0.0f, 4.0f, Clip(1.0f, 100.0f));
    Walk(light, 0.0f, 1.0f, Clip(1.0f, 100.0f));
    Tick(light, 1.5f, 2.0f);
    EXPECT_EQ(light.localPosition(), start);
    // No message over the whole test means that unusable root motion is skipped quietly and not
    // reported as an error.
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

// Reads one event's keys straight from the position and rotation updaters, without a tick. An
// event lacking such keys gives zero or identity, the values that leave a sum or a product
// unchanged.
TEST_F(MotionDataUpdaterTest, TheOfferedReadsGiveOneEventsKeyedMotion)
{
    PlainActor actor;
    const Vector3 position(1, 2, 3);
    const Vector3 degrees(0, 45, 0);
    KeyframeEvent* keyed = Keyed(actor, 0.0f, 4.0f, &position, &degrees);
    KeyframeEvent* other = Keyed(actor, 0.0f, 4.0f, nullptr);
    MotionDataUpdater updater;
    updater.SetObjectToAffect(&actor);
    updater.AddEvent(keyed, 1.0f);
    updater.AddEvent(other, 1.0f);
    ExpectVector(updater.m_posUpdater.GetKeyframeEventPosition(keyed, 1.0f), position, "keyed position");
    ExpectTurn(updater.m_rotUpdater.GetKeyframeEventRotation(keyed, 1.0f), Quaternion::Euler(degrees), "keyed turn");
    ExpectVector(updater.m_posUpdater.GetKeyframeEventPosition(other, 1.0f), Vector3::zero, "no position keys");
    EXPECT_EQ(updater.m_rotUpdater.GetKeyframeEventRotation(other, 1.0f), Quaternion::identity);
    // Clear forgets the affected object along with the key lookup, so a reused updater starts
    // without either.
    updater.Clear();
    EXPECT_EQ(updater.objectToAffect(), nullptr);
    EXPECT_TRUE(updater.m_posUpdater.m_keyframePropertyDict.empty());
}

// Keys run until 2 s, one walk starts under them and lasts from 1 to 9 s, and another on the
// higher track lasts from 3 to 11 s. A pass takes 48 steps of 0.25 s up to 12 s, so it meets
// starts, overlaps and ends as well as a tail where everything is over.
TEST_F(MotionDataUpdaterTest, AWarmTickWithMotionAllocatesNothing)
{
    PlainActor actor;
    const Vector3 keyed(1, 0, 0);
    Keyed(actor, 0.0f, 2.0f, &keyed);
    DataEditor::SceneObjectEventTrack high;
    high.index = 1;
    Walk(actor, 1.0f, 8.0f, Clip(1.0f, 100.0f, Kind::kXZFacing, 10.0f));
    Walk(actor, 3.0f, 8.0f, Clip(1.0f, 50.0f))->track = &high;
    auto pass = [&] {
        for (float time = 0.0f; time < 12.0f; time += 0.25f)
            Tick(actor, time, time + 0.25f);
    };
    // The frame updater hands out its pooled updaters first in, first out, so which one serves the
    // actor shifts from pass to pass; each must have served once before the count.
    for (int32_t i = 0; i < 20; ++i)
        pass();
    // Created after the warm passes, so that their allocations stay out of the count.
    BrimorTest::AllocationCounter counter;
    pass();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
