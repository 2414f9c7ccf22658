/*
 * Checks the timeline events that move, animate and equip actors. The fixture builds clips,
 * animation records, paths and spots, and owns them, so the events can hold plain pointers. The
 * time scalar tests compare the way to cover with the stride of the clip over the event's
 * duration. The marker tests call Started() directly and then read the sequence's timeline, the
 * character's controller or the captured output. Error counts are running totals within a test, so
 * the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/ActorModel.h"
#include "actors/AnimateOnPathEvent.h"
#include "actors/AnimateToSpotEvent.h"
#include "actors/Animation.h"
#include "actors/BehaviorSequenceEvent.h"
#include "actors/CharAnimSet.h"
#include "actors/CharAnimSetEvent.h"
#include "actors/CharController.h"
#include "actors/FWCharAnimSet.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/PrefabData.h"
#include "engine/anim/AnimationClip.h"
#include "storydata/BezierPath3D.h"
#include "storydata/LocatorInstance.h"
#include "storydata/Path3D.h"
#include "tests/timeline/KeyCurves.h"
#include "tests/timeline/TimelineFixture.h"
#include "timeline/RootMotionData.h"

using PlotloomData::AnimateOnPathEvent;
using PlotloomData::AnimateToSpotEvent;
using QuorvEngine::Vector3;

namespace {

// The helpers hand out raw pointers that stay valid until the fixture goes: when a vector grows,
// the unique_ptrs move but the objects do not. Members are destroyed in reverse order, so the
// records go before the clips they point to.
class ActorTimelineEventsTest : public TimelineFixture
{
protected:
    // A one-second walk whose root travels the given centimetres along z over one play.
    PlotloomData::Animation* Walk(float travel)
    {
        auto clip = std::make_unique<QuorvEngine::AnimationClip>();
        clip->SetName("Walk");
        clip->length = 1.0f;
        auto animation = std::make_unique<PlotloomData::Animation>();
        animation->clipName = "Walk";
        animation->m_clip = clip.get();
        animation->rootMotionData = std::make_unique<EngineData::RootMotionData>();
        // The curve is in centimetres while paths and spots are in metres, so 150 here comes back
        // as a stride of 1.5.
        animation->rootMotionData->transZ = BrimorTest::ConstantCurve(travel);
        m_clips.push_back(std::move(clip));
        m_records.push_back(std::move(animation));
        return m_records.back().get();
    }

    // A straight path along z of the given length.
    DataEditor::Path3D* Path(float length)
    {
        auto path = std::make_unique<DataEditor::Path3D>();
        path->bezier = std::make_unique<DataEditor::BezierPath3D>(Vector3::zero, Vector3(0.0f, 0.0f, length));
        // The segment info holds the measured length, so it has to be calculated after the points
        // are set and again after they change.
        path->bezier->CalculateSegInfo();
        m_paths.push_back(std::move(path));
        return m_paths.back().get();
    }

    PlotloomData::LocatorInstance* Spot(const Vector3& at)
    {
        auto spot = std::make_unique<PlotloomData::LocatorInstance>();
        spot->SetLocalPosition(at);
        m_spots.push_back(std::move(spot));
        return m_spots.back().get();
    }

    std::vector<std::unique_ptr<QuorvEngine::AnimationClip>> m_clips;
    std::vector<std::unique_ptr<PlotloomData::Animation>> m_records;
    std::vector<std::unique_ptr<DataEditor::Path3D>> m_paths;
    std::vector<std::unique_ptr<PlotloomData::LocatorInstance>> m_spots;
};

}  // namespace

TEST_F(ActorTimelineEventsTest, APathEventPlaysItsClipOftenEnoughToCoverThePath)
{
    AnimateOnPathEvent event;
    // The clip lasts 1 s and travels 1.5 m, so 4 s at normal speed cover 6 m. A 6 m path gives 6 /
    // (1.5 * 4) = 1, and the 12 m path below gives 2.
    event.animation = Walk(150.0f);
    event.duration = 4.0f;
    event.curve = Path(6.0f);
    EXPECT_NEAR(event.GetAnimationTimeScalar(), 1.0f, 1e-3f);

    AnimateOnPathEvent longer;
    longer.animation = event.animation;
    longer.duration = 4.0f;
    longer.curve = Path(12.0f);
    EXPECT_NEAR(longer.GetAnimationTimeScalar(), 2.0f, 1e-3f);

    // The same curve, duration and start: the path is not measured again, even once it has moved.
    event.curve->bezier->points.back() = Vector3(0.0f, 0.0f, 12.0f);
    event.curve->bezier->CalculateSegInfo();
    EXPECT_NEAR(event.GetAnimationTimeScalar(), 1.0f, 1e-3f);
    // Moving the start makes the event measure again, and only now does the path's new length of
    // 12 m show as 2.
    event.startTime = 1.0f;
    EXPECT_NEAR(event.GetAnimationTimeScalar(), 2.0f, 1e-3f) << "a moved start measures again";
}

TEST_F(ActorTimelineEventsTest, ASpotEventCoversTheWayBetweenItsSpotsAndKeepsItsScalarOnBadInput)
{
    AnimateToSpotEvent event;
    event.animation = Walk(150.0f);
    event.duration = 4.0f;
    // Both spots share x = 1, so the way between them is 6 m along z and the scalar is again 6 /
    // (1.5 * 4) = 1.
    event.origin = Spot(Vector3(1.0f, 0.0f, 0.0f));
    event.destination = Spot(Vector3(1.0f, 0.0f, 6.0f));
    EXPECT_NEAR(event.GetAnimationTimeScalar(), 1.0f, 1e-5f);

    AnimateToSpotEvent same;
    same.animation = event.animation;
    same.duration = 4.0f;
    // Origin and destination are one spot, so there is no way to cover. The scalar stays at 1, and
    // the second call must not add another error, which is why the count is checked after both.
    same.origin = same.destination = Spot(Vector3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(same.GetAnimationTimeScalar(), 1.0f);
    EXPECT_EQ(same.GetAnimationTimeScalar(), 1.0f);
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 1u) << m_output.Dump();

    // A stride that is missing or not finite keeps the last scalar, reported once.
    AnimateToSpotEvent noMotion;
    noMotion.animation = Walk(150.0f);
    // The clip is still there; only the root motion is taken away, so this reaches the missing
    // data case and not a missing animation.
    noMotion.animation->rootMotionData.reset();
    noMotion.duration = 4.0f;
    noMotion.origin = event.origin;
    noMotion.destination = event.destination;
    EXPECT_EQ(noMotion.GetAnimationTimeScalar(), 1.0f);
    EXPECT_EQ(noMotion.GetAnimationTimeScalar(), 1.0f);
    EXPECT_TRUE(m_output.HasError("animation or animation.rootMotionData is null"));

    AnimateOnPathEvent infinite;
    infinite.animation = Walk(std::numeric_limits<float>::infinity());
    infinite.duration = 4.0f;
    infinite.curve = Path(6.0f);
    // The infinite stride leaves this path event at 0, not at the 1 that the spot events above
    // stay at.
    EXPECT_EQ(infinite.GetAnimationTimeScalar(), 0.0f);
    EXPECT_EQ(infinite.GetAnimationTimeScalar(), 0.0f);
    EXPECT_TRUE(m_output.HasError("value from curve is NaN or infinity"));
    // Three bad events were each asked twice, and the total is three: the equal spots, the missing
    // root motion and the infinite curve report once per event, not once per call.
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 3u) << m_output.Dump();

    // Starting at 9 shows that the call really writes 0. A missing animation or axis curve still
    // returns true with a stride of 0, so callers cannot take true to mean that there is movement.
    float stride = 9.0f;
    const char* error = nullptr;
    PlotloomData::AnimationEvent bare;
    EXPECT_TRUE(bare.GetAnimationStride(PlotloomData::AnimationEvent::Axis::AXIS_Z, stride, error));
    EXPECT_EQ(stride, 0.0f) << "no animation, no stride";
    bare.animation = event.animation;
    EXPECT_TRUE(bare.GetAnimationStride(PlotloomData::AnimationEvent::Axis::AXIS_X, stride, error));
    EXPECT_EQ(stride, 0.0f) << "no curve on that axis";
    EXPECT_TRUE(bare.GetAnimationStride(PlotloomData::AnimationEvent::Axis::AXIS_Z, stride, error));
    EXPECT_FLOAT_EQ(stride, 1.5f);
}

TEST_F(ActorTimelineEventsTest, TheCurrentFrameRoundsHalvesToEven)
{
    PlotloomData::AnimationEvent event;
    event.startTime = 10.0f;
    event.duration = 1.0f;
    struct Case
    {
        float frames;
        int32_t expected;
    };
    // Frames are counted from the event's start at 30 a second. A time 2.5 frames in gives 2 while
    // 3.5 gives 4, so a change to rounding halves up would fail on the second case.
    for (const Case& c : {Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{0.0f, 0}})
        EXPECT_EQ(event.FrameAt(10.0f + c.frames / 30.0f), c.expected) << c.frames;
    EXPECT_EQ(event.FrameAt(11.0f), 30) << "at the end: the whole span";
    // A time before the start is held at frame 0 and does not go negative.
    EXPECT_EQ(event.FrameAt(9.0f), 0);
}

TEST_F(ActorTimelineEventsTest, BehaviourMarkersDriveTheirSequenceAndAnimSetMarkersNeedAnActor)
{
    PlayMain(0.0f);
    PlotloomData::Sequence* idle = MakeSequence("Seq_Idle", 2.0f, 2.5f);
    // The timeline is remembered so that the check below shows that StopAtEnd neither creates nor
    // replaces one when nothing runs.
    Timeline* before = TimelineManager::GetTimeline(idle);
    PlotloomData::BehaviorSequenceEvent stop;
    stop.sequence = idle;
    stop.Type = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::StopAtEnd;
    stop.Started();
    EXPECT_EQ(TimelineManager::GetTimeline(idle), before) << "nothing running, nothing to stop";

    PlotloomData::BehaviorSequenceEvent loop;
    loop.sequence = idle;
    loop.Type = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::PlayLoop;
    loop.Started();
    // The timeline is fetched again, because starting the loop may be what creates it. Its entry
    // time is the 2.0 given to MakeSequence.
    Timeline* timeline = TimelineManager::GetTimeline(idle);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->Enabled());
    EXPECT_TRUE(timeline->Loop);
    EXPECT_FLOAT_EQ(timeline->EntryTime(), 2.0f);
    // The same event object is used again with another type, so the type is read when the event
    // starts. StopNow disables the timeline at once, without a frame being stepped.
    stop.Type = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType::StopNow;
    stop.Started();
    EXPECT_FALSE(timeline->Enabled());

    PlotloomData::LocatorInstance lamp;
    lamp.nodeName = "Lamp";
    PlotloomData::CharAnimSetEvent marker;
    // A locator is not an actor, so the marker only reports the error, with the owner's node name
    // in it.
    marker.SetOwner(&lamp);
    marker.Started();
    EXPECT_TRUE(m_output.HasError("CharAnimSetEvent.Started(): AnimSets not supported for Lamp"));
}

TEST_F(ActorTimelineEventsTest, AnAnimSetMarkerHangsItsObjectFromTheSocketBelowTheRigsReference)
{
    using QuorvEngine::Entity;
    // A rig with its controller, a hand bone deep below "Reference" and a bone of that name elsewhere.
    Entity* rig = Entity::CreateTemplate("CarrierRig");
    rig->AddComponent<CharController>();
    Entity* decoy = Entity::CreateTemplate("Hand_R");
    // The decoy sits directly under the rig and is added first, so a plain search by name from the
    // rig would meet it before the real hand bone.
    decoy->transform()->SetParent(rig->transform(), false);
    Entity* below = Entity::CreateTemplate("Reference");
    below->transform()->SetParent(rig->transform(), false);
    // Each bone becomes the parent of the next, which gives Reference, Hips, Spine, Hand_R.
    for (const char* bone : {"Hips", "Spine", "Hand_R"})
    {
        Entity* next = Entity::CreateTemplate(bone);
        next->transform()->SetParent(below->transform(), false);
        below = next;
    }
    // The model is declared before the actor that points to it, so it is destroyed after that
    // actor.
    PlotloomData::ActorModel model;
    model.nodeName = "Carrier";
    model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    model.m_prefabAsset->m_asset = rig;
    PlotloomData::ActorInstance carrier;
    carrier.nodeName = "Carrier";
    carrier.actor = &model;
    // The controller comes from the rig built here, so the actor and its prefab must be set up
    // before this call.
    carrier.PostLoadLate();
    ASSERT_NE(carrier.m_controller.get(), nullptr);

    Entity* setTemplate = Entity::CreateTemplate("LanternSet");
    setTemplate->AddComponent<CharAnimSet>();
    FWCharAnimSet set;
    set.nodeName = "LanternSet";
    set.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    set.m_prefabAsset->m_asset = setTemplate;
    EngineData::PrefabData lantern;
    lantern.nodeName = "Lantern";
    lantern.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    lantern.m_prefabAsset->m_asset = Entity::CreateTemplate("Lantern");

    PlotloomData::CharAnimSetEvent marker;
    marker.SetOwner(&carrier);
    marker.charAnimSet = &set;
    marker.attachObject = &lantern;
    marker.attachSocket = "Hand_R";
    marker.Started();
    CharController& controller = *carrier.m_controller;
    EXPECT_TRUE(m_output.HasMsg("CharController.ChangeAnimSet: changed character animation set to LanternSet.")) << m_output.Dump();
    Entity* attached = controller.m_AttachObj.get();
    ASSERT_NE(attached, nullptr);
    QuorvEngine::Transform* socket = attached->transform()->parent();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->entity()->name(), "Hand_R");
    // Both bones are called Hand_R, so only the parent tells them apart: Spine for the real one,
    // the rig itself for the decoy.
    EXPECT_EQ(socket->parent()->entity()->name(), "Spine") << "the bone below Reference, not the rig's own";

    // A socket the rig does not have: the set changes and nothing stays attached.
    marker.attachSocket = "Tail";
    marker.Started();
    // A frame is stepped before the check, so that a removal finished only at the end of a frame
    // counts too.
    m_engine->Step(1.0f / 30.0f);
    EXPECT_EQ(controller.m_AttachObj.get(), nullptr);
    carrier.UnloadEarly();

    // An actor without a controller ignores the marker.
    PlotloomData::ActorInstance walker;
    walker.nodeName = "Walker";
    // The marker still carries a set and an object. Comparing the count before and after shows
    // that the missing controller is passed over without an error, unlike the locator owner in the
    // test above.
    const size_t errors = m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg);
    marker.SetOwner(&walker);
    marker.Started();
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), errors) << m_output.Dump();
}
