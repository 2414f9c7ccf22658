/*
 * Drives look-at events the way an editor would, setting gizmo flags, selection and offsets, and
 * checks where the client's translate handle ends up and what it is bound to. The fixture builds
 * actors with a small rig, locator targets and events, and makes each new event the current one of
 * its owner, which is the event the handle can bind to. Handle positions are expected at the
 * target, or its named bone, plus the edited offset. The last test takes another route: it puts an
 * event on a mode's timeline, moves the scene time and counts the eye beams recorded by GL.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorLookatEventEditor.h"
#include "actors/ActorModel.h"
#include "engine/anim/LookAtSolver.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/LocatorInstance.h"
#include "tests/story/GameStateFixture.h"
#include "tests/support/ExpectNear.h"
#include "tools/PlotloomClient.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneObjectEditor.h"
#include "story/GraphManager.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/editing/ModelDebugObject.h"

using PlotloomData::ActorInstance;
using PlotloomData::ActorLookatEvent;
using QuorvEngine::Entity;
using QuorvEngine::Vector3;
using DragMode = TranslateManipulator::DragMode;

namespace {

// A locator that counts the selection notices it gets.
class NotedLocator : public PlotloomData::LocatorInstance
{
public:
    // Replaces the base handler, so a test can tell that a selection was dropped exactly once
    // rather than merely ending up empty.
    void Unselected() override { ++unselected; }
    int32_t unselected = 0;
};

// Owns the objects a test builds and hands out raw pointers or references to them. These stay
// valid while the vectors grow, because only the unique_ptrs move, not the objects they point to.
class ActorLookatEventEditingTest : public BrimorTest::GameStateFixture
{
protected:
    void TearDown() override
    {
        // Actors were given raw pointers to events owned by m_events, so these are cleared before
        // the events are destroyed. Events in turn point at locators and actors as targets, which
        // is why they go before both.
        for (auto& actor : m_actors)
            actor->SetCurrentLookAtEvent(nullptr);
        m_events.clear();
        m_spots.clear();
        // Every actor is unloaded before the first one is destroyed, and all of it happens before
        // the base fixture tears down the engine state.
        for (auto& actor : m_actors)
            actor->UnloadEarly();
        m_actors.clear();
        GameStateFixture::TearDown();
    }

    // An actor whose rig stands at `at`, with a look-at solver and a "Head" bone 1.5 above it below
    // its "Reference" node.
    ActorInstance* Actor(const std::string& name, const Vector3& at)
    {
        Entity* rig = Entity::CreateTemplate(name + "Rig");
        rig->AddComponent<QuorvEngine::LookAtSolver>();
        Entity* reference = Entity::CreateTemplate("Reference");
        // Passing false keeps the local values, so the nodes simply stack: an actor at (4, 0, 0)
        // has its "Head" at (4, 1.5, 0).
        reference->transform()->SetParent(rig->transform(), false);
        Entity* head = Entity::CreateTemplate("Head");
        head->transform()->SetParent(reference->transform(), false);
        head->transform()->SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
        auto model = std::make_unique<PlotloomData::ActorModel>();
        model->nodeName = name;
        model->m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
        model->m_prefabAsset->m_asset = rig;
        auto actor = std::make_unique<ActorInstance>();
        actor->nodeName = name;
        // The actor refers to a model it does not own; the model is moved into m_models below and
        // stays alive there.
        actor->actor = model.get();
        actor->PostLoadLate();
        actor->SetEnabled(true);
        actor->SetLocalPosition(at);
        m_models.push_back(std::move(model));
        m_actors.push_back(std::move(actor));
        return m_actors.back().get();
    }

    // T has to derive from LocatorInstance, since the result is stored in m_spots under that base
    // type. With `placed` false the locator gets its position but no instance, which gives the
    // tests a target that is not in the scene.
    template <class T = PlotloomData::LocatorInstance>
    T* Spot(const Vector3& at, bool placed = true)
    {
        auto spot = std::make_unique<T>();
        spot->nodeName = "Spot";
        if (placed)
            spot->CreateInstance();
        spot->SetLocalPosition(at);
        // Taken before the move, which leaves `spot` empty.
        T* raw = spot.get();
        m_spots.push_back(std::move(spot));
        return raw;
    }

    // Creates an event and makes it the owner's current one. A second call for the same owner
    // replaces the current event, while the earlier one stays alive in m_events.
    ActorLookatEvent& Event(ActorInstance* owner, DataEditor::SceneObject* target)
    {
        auto event = std::make_unique<ActorLookatEvent>();
        event->SetOwner(owner);
        event->target = target;
        owner->SetCurrentLookAtEvent(event.get());
        m_events.push_back(std::move(event));
        return *m_events.back();
    }

    // Adds the tool to the entry scene, which holds it; no test deletes it. Tests reach the
    // translate handle through the returned client.
    PlotloomClient* Client()
    {
        Entity* tool = Entity::Create("Tool", m_engine->entryScene());
        return tool->AddComponent<PlotloomClient>();
    }

    // Declared first and therefore destroyed last. TearDown does not empty this vector, so models
    // outlive the actors that refer to them.
    std::vector<std::unique_ptr<PlotloomData::ActorModel>> m_models;
    std::vector<std::unique_ptr<ActorInstance>> m_actors;
    std::vector<std::unique_ptr<PlotloomData::LocatorInstance>> m_spots;
    std::vector<std::unique_ptr<ActorLookatEvent>> m_events;
};

}  // namespace

// Client() is not called here, so the offset must be stored while the editor neither marks a
// handle as just bound nor saves a position on deselecting.
TEST_F(ActorLookatEventEditingTest, WithoutAClientEditingChangesOnlyTheValues)
{
    ActorLookatEvent& event = Event(Actor("Mira", Vector3::zero), Spot(Vector3(1.0f, 0.0f, 0.0f)));
    event.SetOffsetGizmo(true);
    event.SetIsSelected(true);
    event.SetOffset(Vector3(0.0f, 2.0f, 0.0f));
    event.SetIsSelected(false);
    EXPECT_EQ(event.offset(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FALSE(event.actorLookAtEventEditor()->m_manipulatorJustBound);
    EXPECT_FALSE(event.actorLookAtEventEditor()->positionSaved);
}

// Follows one selection from start to end: bind, timeline changes while bound, deselect, and a
// change afterwards. The owner (Mira) and the target (Tobin) stand apart, so a handle placed from
// the wrong actor would show.
TEST_F(ActorLookatEventEditingTest, SelectingBindsTheHandleToTheOffsetFromTheTargetsBone)
{
    PlotloomClient* client = Client();
    TranslateManipulator& handle = *client->m_translateManipulator;
    auto* selected = Spot<NotedLocator>(Vector3::zero);
    // Something else is selected beforehand, to show that binding the handle clears the client's
    // selection and notifies the old object once.
    client->m_selectedObject = selected;
    ActorInstance* mira = Actor("Mira", Vector3::zero);
    ActorInstance* tobin = Actor("Tobin", Vector3(4.0f, 0.0f, 0.0f));
    ActorLookatEvent& event = Event(mira, tobin);
    event.subTarget = "Head";
    event.SetOffset(Vector3(0.0f, 0.5f, 0.0f));
    event.SetOffsetGizmo(true);
    event.SetEyeOffsetGizmo(true);
    event.SetIsSelected(true);

    PlotloomData::ActorLookatEventEditor* editor = event.actorLookAtEventEditor();
    EXPECT_EQ(editor->m_actor, mira);
    EXPECT_EQ(handle.m_boundObjectEditor, editor);
    EXPECT_EQ(handle.m_boundAttribute, "currentLookAtEvent");
    EXPECT_EQ(handle.m_boundComponent, "offset") << "both gizmos on: the main offset";
    EXPECT_EQ(handle.m_value, Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(editor->m_manipulatorJustBound);
    EXPECT_EQ(client->m_selectedObject.Get(), nullptr);
    EXPECT_EQ(selected->unselected, 1);
    EXPECT_TRUE(handle.m_manipulatingTimelineValue);
    // An ASSERT, because the next line dereferences the relation.
    ASSERT_NE(handle.m_timelineValueTransformRelation.get(), nullptr);
    EXPECT_EQ(handle.m_timelineValueTransformRelation->entity()->name(), "Head");
    // Tobin's x of 4, the head's height of 1.5 and the offset of 0.5 give (4, 2, 0).
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(4.0f, 2.0f, 0.0f), 1e-5f);

    // A timeline change of the offset moves the handle and, with the eye-offset gizmo on, drags the
    // eyes offset along; the handle's own rounding moves nothing.
    event.SetEyesOffset(Vector3(1.0f, 0.0f, 0.0f));
    // The offset grows by 0.5 in y, so the handle rises from 2 to 2.5 and the eyes offset goes
    // from (1, 0, 0) to (1, 0.5, 0). It is the change that is carried over, not the new value.
    event.SetOffset(Vector3(0.0f, 1.0f, 0.0f));
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(4.0f, 2.5f, 0.0f), 1e-5f);
    EXPECT_EQ(handle.m_dragMode, DragMode::kIdle);
    EXPECT_EQ(event.offset(), Vector3(0.0f, 1.0f, 0.0f));
    BrimorTest::ExpectNear(event.eyesOffset(), Vector3(1.0f, 0.5f, 0.0f), 1e-6f);
    // A step of about 0.000001 counts as rounding. The tolerance of 1e-7 below is tighter than
    // that step, so the checks would fail if the handle or the eyes offset followed it.
    event.SetOffset(Vector3(0.0f, 1.000001f, 0.0f));
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(4.0f, 2.5f, 0.0f), 1e-7f);
    BrimorTest::ExpectNear(event.eyesOffset(), Vector3(1.0f, 0.5f, 0.0f), 1e-7f);

    // Deselecting keeps where the handle stood and ends timeline-value editing.
    event.SetIsSelected(false);
    EXPECT_TRUE(editor->positionSaved);
    BrimorTest::ExpectNear(editor->savedPos, Vector3(4.0f, 2.5f, 0.0f), 1e-5f);
    EXPECT_FALSE(handle.m_manipulatingTimelineValue);
    EXPECT_EQ(handle.m_timelineValueTransformRelation.get(), nullptr);
    // Unselected, a change leaves the handle where it stands.
    event.SetOffset(Vector3::zero);
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(4.0f, 2.5f, 0.0f), 1e-5f);
}

TEST_F(ActorLookatEventEditingTest, TheEyeGizmoAloneEditsTheEyesOffsetFromTheEyesTarget)
{
    PlotloomClient* client = Client();
    TranslateManipulator& handle = *client->m_translateManipulator;
    ActorInstance* mira = Actor("Mira", Vector3::zero);
    ActorLookatEvent& event = Event(mira, Actor("Tobin", Vector3(4.0f, 0.0f, 0.0f)));
    event.eyesTarget = Spot(Vector3(0.0f, 0.0f, 3.0f));
    // A bone name the target does not have, so that the lookup falls back to the target itself at
    // (0, 0, 3).
    event.eyesSubTarget = "Missing";
    event.SetEyesOffset(Vector3(1.0f, 0.0f, 0.0f));
    event.SetEyeOffsetGizmo(true);
    event.SetIsSelected(true);
    EXPECT_EQ(handle.m_boundComponent, "eyesOffset");
    EXPECT_EQ(handle.m_value, Vector3(1.0f, 0.0f, 0.0f));
    // No such bone: the eyes target itself.
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(1.0f, 0.0f, 3.0f), 1e-5f);

    // The new offset replaces the old one: x becomes 2, not 1 + 2. The exact comparison below also
    // shows that moving the handle does not write a changed value back.
    event.SetEyesOffset(Vector3(2.0f, 0.0f, 0.0f));
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(2.0f, 0.0f, 3.0f), 1e-5f);
    EXPECT_EQ(event.eyesOffset(), Vector3(2.0f, 0.0f, 0.0f));

    // The eye gizmo on without an eyes target: an actor target places nothing.
    handle.transform()->SetPosition(Vector3(9.0f, 9.0f, 9.0f));
    // The handle was parked at (9, 9, 9), a place no target here would give, so any placement
    // would be noticed. Setting the flag again, although it is already true, is what asks for a
    // new placement.
    event.eyesTarget = nullptr;
    event.SetEyeOffsetGizmo(true);
    EXPECT_EQ(handle.transform()->position(), Vector3(9.0f, 9.0f, 9.0f));

    // The current look-at event not selected: the editor binds nothing.
    ActorLookatEvent& other = Event(mira, Spot(Vector3::zero));
    // Event() has just made `other` current, so the first event is put back. The handle is then
    // released, so that a binding found later could only come from selecting `other`.
    mira->SetCurrentLookAtEvent(&event);
    event.SetIsSelected(false);
    handle.Unbind();
    other.SetOffsetGizmo(true);
    other.SetIsSelected(true);
    EXPECT_EQ(handle.m_boundObjectEditor, nullptr);
    EXPECT_FALSE(other.actorLookAtEventEditor()->m_manipulatorJustBound);
    EXPECT_TRUE(handle.m_manipulatingTimelineValue) << "the handle is still placed at the target";
}

// One handle goes through a series of awkward states, each step starting from what the previous
// one left. The event `plain` stays selected from its binding until it is destroyed.
TEST_F(ActorLookatEventEditingTest, OtherTargetsAndBadInputNeverBreakTheHandle)
{
    PlotloomClient* client = Client();
    TranslateManipulator& handle = *client->m_translateManipulator;
    ActorInstance* mira = Actor("Mira", Vector3::zero);

    // A target not placed in the scene binds nothing.
    ActorLookatEvent& unplaced = Event(mira, Spot(Vector3(1.0f, 0.0f, 0.0f), false));
    unplaced.SetOffsetGizmo(true);
    unplaced.SetIsSelected(true);
    EXPECT_EQ(handle.m_boundObjectEditor, nullptr);
    EXPECT_FALSE(handle.m_manipulatingTimelineValue);

    // A plain target with neither gizmo on: the handle edits the offset from the target.
    ActorLookatEvent& plain = Event(mira, Spot(Vector3(1.0f, 0.0f, 0.0f)));
    plain.SetOffset(Vector3(0.0f, 0.0f, 1.0f));
    plain.SetIsSelected(true);
    EXPECT_EQ(handle.m_boundComponent, "offset");
    // The target at (1, 0, 0) plus the offset (0, 0, 1).
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(1.0f, 0.0f, 1.0f), 1e-5f);

    // The eye gizmo alone on a plain target: the eyes target when placed, else nothing.
    plain.eyesTarget = Spot(Vector3(0.0f, 5.0f, 0.0f), false);
    handle.transform()->SetPosition(Vector3::zero);
    plain.SetEyeOffsetGizmo(true);
    EXPECT_EQ(handle.transform()->position(), Vector3::zero);
    // Same position as before, but now with an instance. The eyes offset is still zero, so the
    // handle lands exactly on (0, 5, 0).
    plain.eyesTarget = Spot(Vector3(0.0f, 5.0f, 0.0f));
    plain.SetEyeOffsetGizmo(true);
    BrimorTest::ExpectNear(handle.transform()->position(), Vector3(0.0f, 5.0f, 0.0f), 1e-5f);

    // The actor's current event cleared under a bound handle: the write is refused and reported.
    mira->SetCurrentLookAtEvent(nullptr);
    // The event keeps the new value even though the handle's write fails; the failure shows only
    // as a logged error and a drag mode back at idle.
    plain.SetEyesOffset(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(plain.eyesOffset(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(handle.m_dragMode, DragMode::kIdle);
    EXPECT_TRUE(m_output.HasError("TranslateManipulator.UpdatePositionFromTimelineEvent"));

    // The reference gone with its rig: the handle stays where it was.
    const Vector3 before = handle.transform()->position();
    // Destroys only the scene instance; the locator stays in m_spots. The handle's relation must
    // read as null afterwards instead of pointing at a destroyed transform.
    QuorvEngine::DestroyImmediate(plain.eyesTarget->Instance());
    EXPECT_EQ(handle.m_timelineValueTransformRelation.get(), nullptr);
    plain.SetEyesOffset(Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(handle.transform()->position(), before);

    // An event that goes lets the handle go.
    ASSERT_EQ(handle.m_boundObjectEditor, plain.actorLookAtEventEditor());
    m_events.clear();
    EXPECT_EQ(handle.m_boundObjectEditor, nullptr);
}

// Beams need an enabled look-at event that is active at the scene time and a camera that shows the
// gizmo layer. The test first draws with all of these met, then takes them away one at a time.
TEST_F(ActorLookatEventEditingTest, EyeBeamsOnlyWithTheGizmoLayerInViewAndALookAtActive)
{
    DataEditor::ModeObject mode;
    m_master->m_graphManager->SetCurrentMode(&mode);
    Entity* cameraNode = Entity::Create("ViewCamera", m_engine->entryScene());
    cameraNode->SetTag("MainCamera");
    auto* camera = cameraNode->AddComponent<QuorvEngine::Camera>();
    ActorInstance* mira = Actor("Mira", Vector3::zero);
    ASSERT_NE(mira->Instance(), nullptr);
    auto* solver = mira->Instance()->GetComponentInChildren<QuorvEngine::LookAtSolver>(true);
    ASSERT_NE(solver, nullptr);
    // The eyes are parented to the actor's instance, which stands at the origin, so their local
    // positions are also their world positions.
    for (float side : {-0.1f, 0.1f})
    {
        Entity* eye = Entity::Create("Eye", m_engine->entryScene());
        eye->transform()->SetParent(mira->Instance()->transform(), false);
        eye->transform()->SetLocalPosition(Vector3(side, 1.6f, 0.0f));
        solver->eyes.emplace_back(eye->transform());
    }
    // This event does not go through Event(): the mode owns it, and it becomes active through the
    // timeline. It starts at 0 and lasts 10, so time 1 falls inside it and time 20 outside.
    auto owned = std::make_unique<ActorLookatEvent>();
    ActorLookatEvent* lookAt = owned.get();
    lookAt->startTime = 0.0f;
    lookAt->duration = 10.0f;
    lookAt->target = Spot(Vector3(0.0f, 1.5f, 5.0f));
    lookAt->SetOwner(mira);
    mode.timelineEventsPerSceneObject[mira].push_back(std::move(owned));
    TimelineManager::GetTimeline()->UpdateSceneTime(1.0f, TimelineGamePlayState::Play);
    auto* editor = dynamic_cast<PlotloomData::SceneObjectEditor*>(mira->CreateEditor(PlotloomData::SceneObjectEditor::StaticType()));
    ASSERT_NE(editor, nullptr);
    auto* beams = Entity::Create("Beams", m_engine->entryScene())->AddComponent<ActorDebugObject>();
    beams->BindToObject(editor);

    // Resets GL before each draw so that lines from an earlier draw are not counted. The lambda
    // returns a copy, so `lines` is not changed by later draws.
    const auto drawn = [&] {
        QuorvEngine::GL::Reset();
        beams->GlRender();
        return QuorvEngine::GL::recordedLines();
    };
    const auto lines = drawn();
    ASSERT_EQ(lines.size(), 2u) << "one beam an eye";
    EXPECT_EQ(lines[0].color, QuorvEngine::Color(1.0f, 1.0f, 0.0f, 0.5f));
    const QuorvEngine::Matrix4x4 view = camera->worldToCameraMatrix();
    // Recorded points are in camera space, so the expected world positions go through the view
    // matrix first. The first beam starts at the first eye added, and the second ends at the
    // look-at target.
    BrimorTest::ExpectNear(lines[0].start, view.MultiplyPoint3x4(Vector3(-0.1f, 1.6f, 0.0f)), 1e-5f);
    BrimorTest::ExpectNear(lines[1].end, view.MultiplyPoint3x4(Vector3(0.0f, 1.5f, 5.0f)), 1e-5f);

    // Clears just the gizmo layer's bit and leaves every other layer visible; -1 below sets all
    // bits again.
    camera->cullingMask = ~(1 << QuorvEngine::LayerMask::NameToLayer("EditorGizmo"));
    EXPECT_TRUE(drawn().empty()) << "the gizmo layer out of view";
    camera->cullingMask = -1;
    lookAt->SetEnabled(false);
    EXPECT_TRUE(drawn().empty()) << "a disabled look-at";
    // Enabled again before the time moves, so that the time alone can explain the missing beams.
    lookAt->SetEnabled(true);
    TimelineManager::GetTimeline()->UpdateSceneTime(20.0f, TimelineGamePlayState::Play);
    EXPECT_TRUE(drawn().empty()) << "no look-at active at the time";
    // `mode` is a local variable, so the graph manager has to let go of it before the function
    // returns.
    m_master->m_graphManager->SetCurrentMode(nullptr);
}
