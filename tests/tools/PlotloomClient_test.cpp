/*
 * The tool client under test keeps what is selected, either a scene object found by id or an
 * editor with an index, and passes it on to manipulators, cameras and the playback window. Most
 * tests boot a game master, make data objects owned by the fixture, register them so that ids can
 * be found, and run frames for the client's per-frame work. Captured output and lists of recorded
 * calls show what the client did and in which order. A second fixture feeds scripted mouse input
 * to check focus and whether the pointer is in the window.
 */
#include "tools/PlotloomClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/BehaviorPath.h"
#include "camera/BrimorMainCamera.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorLookatEventEditor.h"
#include "engine/platform/Environment.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "game/master/GameMaster.h"
#include "story/Sequence.h"
#include "storydata/LocatorInstance.h"
#include "storydata/NoteEvent.h"
#include "storydata/SceneObjectEditor.h"
#include "storydata/SceneProject.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "timeline/TimelineManager.h"
#include "timeline/Vector3Keys.h"
#include "story/GraphManager.h"
#include "foundation/util/CallRecorder.h"
#include "support/AllocationCounter.h"
#include "tools/editing/CameraNavigation.h"
#include "engine/render/Primitives.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "tools/PlaybackWindow.h"
#include "tools/ToolUI.h"
#include "tools/editing/GizmoLibrary.h"
#include "ui/windows/CWindowManager.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/MouseInputManager.h"

namespace {

using DataEditor::EditableDataObjectManager;
using QuorvEngine::Vector3;

// Writes down the selection notices it gets.
template <class Base>
class Noticed : public Base
{
public:
    // The base is a template parameter, so nodeName has to be reached through this to be found in
    // it.
    void Selected() override { notices->push_back("selected " + this->nodeName); }
    void Unselected() override { notices->push_back("unselected " + this->nodeName); }
    // Not owned. It has to be set before the object is selected, since the notices write through
    // it without a check.
    std::vector<std::string>* notices = nullptr;
};

// An editor that writes down what the client asks of it.
class RecordingEditor : public PlotloomData::SceneObjectEditor
{
public:
    void Select(int32_t index, bool selected) override
    {
        calls->push_back(name + (selected ? " select " : " deselect ") + std::to_string(index));
    }
    // The manipulator itself is left out of the record; the index is enough to show which item was
    // bound, as in "first bind 1".
    void BindTranslateManipulator(TranslateManipulator*, int32_t index) override
    {
        calls->push_back(name + " bind " + std::to_string(index));
    }
    std::string name;
    // Not owned, and needed before the first call. Two editors can share one list, which puts
    // their calls in a single order.
    std::vector<std::string>* calls = nullptr;
};

class PlotloomClientTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        m_client = PlotloomClient::Instance();
        // Booting may already have produced a client. A second one would take over Instance, so
        // one is made only when there is none.
        if (m_client == nullptr)
            m_client = QuorvEngine::Entity::Create("Tool", m_engine->entryScene())->AddComponent<PlotloomClient>();
        Frames(1);
        // Boot and the first frame may print messages, and the tests compare exact message lists
        // and counts.
        m_output.Clear();
    }

    // The fixture keeps the object until the test is over, so the plain pointer stays good that
    // long. The object is not registered here: a test does that itself when its id should be
    // found.
    template <class T>
    T* Make(const std::string& id, const std::string& name)
    {
        auto object = std::make_unique<T>();
        object->uniqueId = id;
        object->nodeName = name;
        T* raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }

    GameMaster* m_master = nullptr;
    PlotloomClient* m_client = nullptr;
    std::vector<std::unique_ptr<DataEditor::EditableDataObject>> m_objects;
};

TEST_F(PlotloomClientTest, SelectingByIdTable)
{
    std::vector<std::string> notices;
    auto* lamp = Make<Noticed<PlotloomData::LocatorInstance>>("lamp-id", "Lamp");
    lamp->notices = &notices;

    // Registered three frames late: false three times (the per-frame retries), then selected once.
    EXPECT_FALSE(m_client->Select("lamp-id"));
    Frames(2);
    // The id that was not found is kept, and the following frames try it again.
    EXPECT_EQ(m_client->m_pendingSelect, "lamp-id");
    EditableDataObjectManager::RegisterObject(lamp);
    Frames(1);
    EXPECT_EQ(m_client->GetSelectedObject(), lamp);
    EXPECT_TRUE(m_client->m_pendingSelect.empty());
    EXPECT_EQ(m_output.Texts(BrimorTest::CaptureOutput::Kind::Msg),
              (std::vector<std::string>{"Selecting object Lamp", "delayed selection succeeded"}));
    EXPECT_EQ(notices, std::vector<std::string>{"selected Lamp"});
    // A selection reaches the manipulators too: the object is bound to them, and the scale one
    // works on "localScale".
    EXPECT_EQ(m_client->m_translateManipulator->m_boundObject, lamp);
    EXPECT_EQ(m_client->m_rotateManipulator->m_boundObject, lamp);
    EXPECT_EQ(m_client->m_scaleManipulator->boundAttribute(), "localScale");
    Frames(2);
    // The emptied pending id ends the retries, so two more frames add no message.
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::Msg), 2u) << "succeeds once";

    // The same object: true and no notices.
    notices.clear();
    m_output.Clear();
    // Selecting what is already selected is still a success, though nothing is sent or printed.
    EXPECT_TRUE(m_client->Select("lamp-id"));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(m_output.Count(), 0u);

    // A data object that is not a scene object: the previous one is deselected, nothing is selected.
    auto* project = Make<PlotloomData::SceneProject>("project-id", "Harbour");
    EditableDataObjectManager::RegisterObject(project);
    // True here means that the id was found, not that something is selected: the error is printed
    // and the selection ends up empty.
    EXPECT_TRUE(m_client->Select("project-id"));
    EXPECT_TRUE(m_output.HasError("Error, selected a non scene object Harbour"));
    EXPECT_EQ(m_client->GetSelectedObject(), nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{"unselected Lamp"});

    // Level unloading clears the selection but keeps a pending id.
    EXPECT_FALSE(m_client->Select("not-yet"));
    PlotloomClient::ClearSelection();
    EXPECT_EQ(m_client->m_pendingSelect, "not-yet");
}

TEST_F(PlotloomClientTest, TheClickThatBoundAnActorsLookAtHandleDoesNotSelectTheActor)
{
    auto* actor = Make<PlotloomData::ActorInstance>("mira-id", "Mira");
    EditableDataObjectManager::RegisterObject(actor);
    PlotloomData::ActorLookatEvent lookAt;
    lookAt.SetOwner(actor);
    actor->SetCurrentLookAtEvent(&lookAt);
    // Set by hand in place of a click that has just bound the look-at handle.
    lookAt.actorLookAtEventEditor()->m_manipulatorJustBound = true;

    // The refused selection uses up the flag, so it blocks one click and not the next.
    EXPECT_FALSE(m_client->Select("mira-id"));
    EXPECT_FALSE(lookAt.actorLookAtEventEditor()->m_manipulatorJustBound);
    EXPECT_EQ(m_client->GetSelectedObject(), nullptr);

    EXPECT_TRUE(m_client->Select("mira-id")) << "the next click selects it";
    EXPECT_EQ(m_client->GetSelectedObject(), actor);
    // The event is a local and the actor outlives it, so the actor must let go of it before the
    // test returns.
    actor->SetCurrentLookAtEvent(nullptr);
    PlotloomClient::ClearSelection();
}

TEST_F(PlotloomClientTest, EditorSelectionsStepByStep)
{
    std::vector<std::string> calls;
    RecordingEditor first;
    first.name = "first";
    first.calls = &calls;
    RecordingEditor second;
    second.name = "second";
    second.calls = &calls;

    m_client->Select(&first, 1);
    m_client->Select(&first, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first select 1", "first bind 1"})) << "the same index does nothing";
    calls.clear();
    m_client->Select(&first, 2);
    // The old index is let go before the new one is taken, even within the same editor.
    EXPECT_EQ(calls, (std::vector<std::string>{"first deselect 1", "first select 2", "first bind 2"}));
    calls.clear();
    m_client->Select(&second, 0);
    // The same order holds across editors: the first one is told to deselect its last index, 2,
    // before the second hears anything.
    EXPECT_EQ(calls, (std::vector<std::string>{"first deselect 2", "second select 0", "second bind 0"}));
    EXPECT_EQ(m_client->GetGameSelectedObject(), &second);

    // An actor keeps the editor selection; any other scene object drops it.
    calls.clear();
    auto* actor = Make<PlotloomData::ActorInstance>("actor-id", "Mara");
    EditableDataObjectManager::RegisterObject(actor);
    // The actor becomes the selected object while the second editor keeps its index, so both kinds
    // of selection can stand side by side.
    EXPECT_TRUE(m_client->Select("actor-id"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m_client->GetGameSelectedObject(), &second);
    auto* crate = Make<PlotloomData::LocatorInstance>("crate-id", "Crate");
    EditableDataObjectManager::RegisterObject(crate);
    EXPECT_TRUE(m_client->Select("crate-id"));
    EXPECT_EQ(calls, std::vector<std::string>{"second deselect 0"});
    EXPECT_EQ(m_client->GetGameSelectedObject(), nullptr);

    // Selecting an editor forgets the scene object.
    m_client->Select(&first, 0);
    EXPECT_EQ(m_client->GetSelectedObject(), nullptr);
}

TEST_F(PlotloomClientTest, AModeObjectEndsTheCameraBehaviours)
{
    auto* cutscene = Make<PlotloomData::Sequence>("cut-id", "Seq_Cut");
    cutscene->sequenceStartTime = 0.0f;
    cutscene->sequenceEndTime = 5.0f;
    EditableDataObjectManager::RegisterObject(cutscene);
    TimelineManager::StartTimelineFor(cutscene, 0.0f, true, false, true);
    Timeline* timeline = TimelineManager::GetTimeline(cutscene);
    ASSERT_NE(timeline, nullptr);
    // Makes sure there is a camera behaviour timeline to end; otherwise the last check could pass
    // without the selection doing anything.
    ASSERT_TRUE(timeline->IsForActiveCameraBehavior);
    EXPECT_TRUE(m_client->Select("cut-id"));
    // Once the sequence's own timeline has ended, asking for it gives the same answer as asking
    // without an argument.
    EXPECT_EQ(TimelineManager::GetTimeline(cutscene), TimelineManager::GetTimeline()) << "only the main timeline is left";
}

TEST_F(PlotloomClientTest, MoveToTheCameraAndTheKeyedSequenceListing)
{
    // Nothing selected: the errors, nothing moved.
    m_client->MoveSelectedEDOToCamera();
    m_client->PrintActiveTimelinesForSceneObject();
    EXPECT_TRUE(m_output.HasError("PlotloomClient - MoveSelectedEDOToCamera: No Object selected for move command"));
    EXPECT_TRUE(m_output.HasError("PlotloomClient: No object selected for show affecting timelines command"));

    auto* box = Make<PlotloomData::LocatorInstance>("box-id", "Box");
    EditableDataObjectManager::RegisterObject(box);
    // The current mode keys the box's position, so the move is kept against the keys.
    auto* keyed = Make<PlotloomData::Sequence>("seq-a", "Seq_Keyed");
    // The mode is put in place directly, without going through a mode change.
    m_master->m_graphManager->m_currentMode = keyed;
    auto event = std::make_unique<PlotloomData::NoteEvent>();
    auto kp = std::unique_ptr<DataEditor::Keyframe::KeyedProperty>(std::make_unique<DataEditor::Keyframe::Vector3Keys>());
    kp->SetProperty("localPosition");
    ASSERT_TRUE(event->AddKeyedProperty(kp));
    // Events are filed per scene object, so this is what makes the sequence count as keying the
    // box.
    keyed->timelineEventsPerSceneObject[box].push_back(std::move(event));
    ASSERT_TRUE(m_client->Select("box-id"));
    m_client->MoveSelectedEDOToCamera();
    // The checks come one after another: a selection, then an instance, then an active camera.
    // This call passes the first and stops at the second.
    EXPECT_TRUE(m_output.HasError("The selected object has no instance and cannot be moved to the camera"));
    box->CreateInstance();
    m_output.Clear();
    m_client->MoveSelectedEDOToCamera();
    EXPECT_TRUE(m_output.HasError("There is no active camera"));
    // A refused move leaves the box at the origin it started from.
    EXPECT_EQ(box->localPosition(), Vector3());

    auto* camera = Make<PlotloomData::CameraInstance>("cam-id", "Cam");
    camera->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    // A yaw of 90 degrees turns the camera's forward from z to x.
    camera->SetLocalRotation(QuorvEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    m_client->camMgr.SetActiveCamera(camera);
    m_client->camMgr.ToggleCameraMode(FablewickCameraManager::eCameraMode::kScene, "", false);
    ASSERT_EQ(m_client->camMgr.GetActiveCamera(), camera);
    m_client->MoveSelectedEDOToCamera();
    // The box lands two units in front of the camera: 1 + 2 = 3 along x, with y and z as the
    // camera has them. The tolerance covers rounding in the rotation.
    EXPECT_NEAR(box->localPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(box->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(box->localPosition().z, 3.0f, 1e-5f);
    EXPECT_NE(box->FindTempOverride("localPosition"), nullptr);

    // Two running sequences, one of which keys the box; a timeline of a sequence without events passes.
    auto* other = Make<PlotloomData::Sequence>("seq-b", "Seq_Other");
    for (PlotloomData::Sequence* sequence : {keyed, other}) {
        sequence->sequenceEndTime = 5.0f;
        TimelineManager::StartTimelineFor(sequence, 0.0f, true, false, false);
    }
    // Indexing the map adds an empty event list for the box. The sequence then has an entry for it
    // but keys nothing, and must not be listed.
    other->timelineEventsPerSceneObject[box];
    m_output.Clear();
    m_client->PrintActiveTimelinesForSceneObject();
    // Both sequences are running, yet just the one with an event for the box is counted and named.
    EXPECT_EQ(m_output.Texts(BrimorTest::CaptureOutput::Kind::Msg),
              (std::vector<std::string>{"The object: Box is keyed by 1 sequences in addition to Main", "    Sequence - Seq_Keyed"}));
}

TEST_F(PlotloomClientTest, TheCommandLineAndTheLatestInstance)
{
    QuorvEngine::Environment::SetCommandLineArgs({"brimor", "-BAKEANIMATIONS", "-level", "E1", "-last"});
    // Names match without regard to case but must match in full, so "-bake" is not found in
    // "-BAKEANIMATIONS".
    EXPECT_TRUE(PlotloomClient::HasCmdLineParam("-bakeAnimations"));
    EXPECT_FALSE(PlotloomClient::HasCmdLineParam("-bake"));
    EXPECT_EQ(PlotloomClient::GetParamValueFromCmdLine("-LEVEL"), "E1");
    // A value is the argument after the name. The last name has none after it, and the answer is
    // the same empty string as for a name that is not there.
    EXPECT_EQ(PlotloomClient::GetParamValueFromCmdLine("-last"), "");
    EXPECT_EQ(PlotloomClient::GetParamValueFromCmdLine("-none"), "");
    // One thirtieth and one sixtieth, as the nearest floats.
    EXPECT_FLOAT_EQ(PlotloomClient::FrameRateInv, 0.033333335f);
    EXPECT_FLOAT_EQ(PlotloomClient::HalfFrameRateInv, 0.016666668f);

    // A later client replaces the instance and reads the option at its start.
    PlotloomClient* later = QuorvEngine::Entity::Create("Tool2", m_engine->entryScene())->AddComponent<PlotloomClient>();
    EXPECT_EQ(PlotloomClient::Instance(), later);
    EXPECT_TRUE(m_output.HasWarning("The base fablewick camera on PlotloomClient was null."));
    Frames(1);
    // The option comes from the command line set above and is there after the new client's first
    // frame.
    EXPECT_TRUE(m_master->HasBuildOptions(GameMaster::eBuildOptions::kBakeAnimations));
    EXPECT_FALSE(later->m_translateManipulator->entity()->activeSelf());
    // The earlier one going leaves the later one in place.
    QuorvEngine::Destroy(m_client->entity());
    Frames(1);
    EXPECT_EQ(PlotloomClient::Instance(), later);
}

TEST_F(PlotloomClientTest, TheCameraManagerResetsTheNavigationTheClientWasSetUpWith)
{
    ExpandedCameraNavigation first;  // the one any navigation would find first
    ExpandedCameraNavigation own;
    QuorvEngine::Entity* tool = QuorvEngine::Entity::Create("Tool2", m_engine->entryScene());
    // Adding the component to an inactive entity holds back its set-up until m_camNav is filled
    // in. Activated first, the client would be set up without it.
    tool->SetActive(false);
    PlotloomClient* client = tool->AddComponent<PlotloomClient>();
    client->m_camNav = &own;
    tool->SetActive(true);
    ASSERT_EQ(PlotloomClient::Instance(), client);
    EXPECT_EQ(client->camMgr.m_camNav, &own);

    client->camMgr.CreateWorkspaceCameras("workspace-id", "block-id");
    client->camMgr.ToggleCameraMode(FablewickCameraManager::eCameraMode::kWorkspace, "", false);
    // Moves the camera away from its default place, so the reset below has something to undo.
    FablewickCameraManager::SetActiveCameraLocalPosition(Vector3(1, 2, 3));
    // A reset switches the pivot capsule's renderer to the navigation's flag.
    for (ExpandedCameraNavigation* navigation : {&first, &own})
    {
        navigation->orbitObj = QuorvEngine::Primitives::CreateCapsule("Pivot", m_engine->entryScene());
        // Both navigations get the same start, a hidden capsule with the flag asking for a shown
        // one, so the one whose capsule turns visible is the one that was reset.
        navigation->orbitObj->GetComponent<QuorvEngine::Renderer>()->SetEnabled(false);
        navigation->showOrbitCapsule = true;
    }
    client->camMgr.ResetCameraPosition();
    EXPECT_TRUE(own.orbitObj->GetComponent<QuorvEngine::Renderer>()->enabled());
    EXPECT_FALSE(first.orbitObj->GetComponent<QuorvEngine::Renderer>()->enabled()) << "not the navigation the client was not given";
    EXPECT_EQ(FablewickCameraManager::GetActiveCameraLocalPosition(), PlotloomData::CameraInstance::s_defaultPosition);
}

TEST_F(PlotloomClientTest, ActiveNotesReachThePlaybackWindowEachFrameWithoutAllocating)
{
    m_master->m_buildTarget = GameMaster::eBuildTarget::kToolViewer;  // the notes show only in the tool viewer
    if (CWindowManager::WindowManager() == nullptr)
        QuorvEngine::Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    PlotloomData::NoteEvent first;
    PlotloomData::NoteEvent second;
    // The client keeps the pointers as they are: the window is later expected to hold the
    // addresses of these two locals, in the order they were added.
    m_client->AddActiveNote(&first);
    m_client->AddActiveNote(&second);
    Frames(1);  // no window yet: nothing to hand to
    auto* playback = QuorvEngine::Entity::Create("PlaybackWindow", m_engine->entryScene())->AddComponent<PlaybackWindow>();
    Frames(1);
    ASSERT_TRUE(playback->notes().has_value());
    EXPECT_EQ(*playback->notes(), (std::vector<PlotloomData::NoteEvent*>{&first, &second}));
    m_client->RemoveActiveNote(&first);
    // The fixture's call record appends a string per managed call; a normal run records nothing.
    CallRecorder::Install(nullptr);
    // Gives the frame's containers time to reach their lasting size after the note was removed, so
    // the counter below sees a settled state.
    Frames(60);
    {
        BrimorTest::AllocationCounter counter;
        Frames(2);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(*playback->notes(), std::vector<PlotloomData::NoteEvent*>{&second});
    // No frame runs between this call and the check, so hiding empties the window's notes at once,
    // although a note is still active.
    m_client->HideNote();
    EXPECT_FALSE(playback->notes().has_value());
}

// Runs the client on scripted mouse input, without booting a game master as the other fixture
// does.
class PlotloomClientPointerTest : public BrimorTest::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        QuorvEngine::Entity* tool = QuorvEngine::Entity::Create("Tool", m_engine->entryScene());
        tool->AddComponent<MouseInputManager>();
        m_client = tool->AddComponent<PlotloomClient>();
        // The navigation is a member of the fixture, so the pointer stays good for as long as the
        // tests run frames.
        m_client->m_camNav = &m_navigation;
    }

    void PointerAt(float x, float y)
    {
        // Takes the place of real pointer movement; the client is expected to notice it in the
        // next frame.
        MouseInfo::SetPosition(Vector3(x, y, 0.0f));
    }

    PlotloomClient* m_client = nullptr;
    ExpandedCameraNavigation m_navigation;
};

TEST_F(PlotloomClientPointerTest, FocusFollowsPressesUnlessRejectedAndThePointerLeavingTheScreenCounts)
{
    // The first pair of frames presses and releases button 0, the second pair does so with button
    // 1 under RejectFocus, and button 2 goes down in the fifth and is held to the end.
    Script().At(1).MousePress(0).At(2).MouseRelease(0).At(3).MousePress(1).At(4).MouseRelease(1).At(5).MousePress(2);
    Frame(0.2f);
    EXPECT_TRUE(m_client->IsButtonDownInWindow());
    EXPECT_TRUE(m_navigation.QuorvHasFocus());
    Frame(0.2f);
    // The release takes the focus away again, so the rejected press that follows starts from no
    // focus.
    EXPECT_FALSE(m_navigation.QuorvHasFocus());

    // Under RejectFocus the press keeps the focus as it was, and the release clears the flag.
    m_client->SetRejectFocus(true);
    Frame(0.2f);
    EXPECT_FALSE(m_navigation.QuorvHasFocus());
    EXPECT_TRUE(m_client->RejectFocus());
    Frame(0.2f);
    EXPECT_FALSE(m_navigation.QuorvHasFocus());
    EXPECT_FALSE(m_client->RejectFocus());

    // A held button and the pointer off the screen; back inside it counts again.
    Frame(0.2f);
    PointerAt(100.0f, 100.0f);
    Frame(0.2f);
    EXPECT_TRUE(m_client->IsMouseInWindow());
    // A negative x lies outside the screen, while the button pressed in the fifth frame is still
    // held.
    PointerAt(-5.0f, 100.0f);
    Frame(0.2f);
    EXPECT_FALSE(m_client->IsMouseInWindow());
    Frame(0.2f);
    // The second frame at the same place must not flip the state back.
    EXPECT_FALSE(m_client->IsMouseInWindow()) << "standing still changes nothing";
    PointerAt(50.0f, 50.0f);
    Frame(0.2f);
    EXPECT_TRUE(m_client->IsMouseInWindow());
}

}  // namespace

// In the tool viewer, once the camera has rendered, the behaviour paths under the selected object's
// instance draw themselves; nothing is drawn before the selection, nor in a player's build.
TEST_F(PlotloomClientTest, TheSelectedObjectsBehaviourPathsDrawAfterTheCameraRenders)
{
    m_master->m_buildTarget = GameMaster::eBuildTarget::kToolViewer;
    QuorvEngine::Entity* view = QuorvEngine::Entity::Create("View", m_engine->entryScene());
    // The main camera is static, so it is set back to null at the end; otherwise it would point at
    // a camera of an engine that is gone.
    BrimorMainCamera::SetMain(view->AddComponent<QuorvEngine::Camera>());
    view->AddComponent<GizmoLibrary>();
    auto* quay = Make<PlotloomData::LocatorInstance>("quay-id", "Quay");
    // These two calls give the object its instance, which the walk entity needs as a parent. The
    // check after them guards that use.
    quay->PostLoadLate();
    quay->InitEnabled(true);
    ASSERT_NE(quay->Instance(), nullptr);
    QuorvEngine::Entity* walk = QuorvEngine::Entity::Create("Walk", m_engine->entryScene());
    // The path hangs under the instance and not under the data object, because the client is
    // expected to look there.
    walk->transform()->SetParent(quay->Instance()->transform(), false);
    auto* path = walk->AddComponent<BehaviorPath>();
    path->m_points = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
    // The colour doubles as a mark: the lines are counted by it, so other things drawn in the
    // frame do not disturb the number.
    path->m_pathColor = QuorvEngine::Color(1, 0.5f, 0, 1);
    EditableDataObjectManager::RegisterObject(quay);
    // The path's pieces among the lines one more frame records.
    const auto piecesOfAFrame = [this, path] {
        // Drops the lines recorded so far, so the count covers the one frame that follows.
        QuorvEngine::GL::Reset();
        Frames(1);
        const std::vector<QuorvEngine::GL::Line>& lines = QuorvEngine::GL::recordedLines();
        return std::count_if(lines.begin(), lines.end(),
                             [path](const QuorvEngine::GL::Line& line) { return line.color == path->m_pathColor; });
    };

    EXPECT_EQ(piecesOfAFrame(), 0);
    ASSERT_TRUE(m_client->Select("quay-id"));
    // The four points are drawn as 20 separate line pieces.
    EXPECT_EQ(piecesOfAFrame(), 20);
    // The selection stays as it was and the build target alone changes, so the missing lines come
    // from the target.
    m_master->m_buildTarget = GameMaster::eBuildTarget::kStandaloneGame;
    EXPECT_EQ(piecesOfAFrame(), 0);
    BrimorMainCamera::SetMain(nullptr);
}
