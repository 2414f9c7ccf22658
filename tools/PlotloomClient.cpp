/*
 * Holds the authoring tool's selection and feeds it to the manipulators, the camera navigation and
 * the note display. A selection is either a story scene object or a game-side editor with a
 * component index; the two Select overloads hand over between them, and an actor may be selected
 * beside its editor. Awake publishes the instance and fills in missing handles, which Start then
 * hides. Update retries a waiting selection first, then tracks mouse focus and passes on the
 * active notes, while LateUpdate moves the workspace camera.
 */
#include "tools/PlotloomClient.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorLookatEventEditor.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/UtilFunctions.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "story/Sequence.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneObjectEditor.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/ToolUI.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/MouseInputManager.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PlotloomClient, "PlotloomClient", QuorvEngine::Component) {}

using CommonTools::Output;
using QuorvEngine::Vector3;

namespace {
constexpr const char* c_loadingWindow = "LoadingWindow";
}

PlotloomClient::PlotloomClient() = default;
PlotloomClient::~PlotloomClient()
{
    // Repeats the check in OnDestroy, so the static pointer cannot outlive the client even when
    // that call did not come first.
    if (s_instance == this)
        s_instance = nullptr;
}

void PlotloomClient::Awake()
{
    m_virtualKeyboard = std::make_unique<VirtualKeyboard>();
    // The latest client is the one in use; an earlier one going away later leaves it so.
    s_instance = this;
    camMgr.Init(m_pipCamera.get(), m_camNav);
    MakeMissingManipulators();
    if (!m_fablewickBaseCamera)
        Output::WarningMsg("The base fablewick camera on PlotloomClient was null. When activating location cameras, no "
                           "base camera settings will be applied.");
}

// Fills empty slots only, so a handle assigned before Awake is kept.
void PlotloomClient::MakeMissingManipulators()
{
    QuorvEngine::Scene* scene = entity()->scene();
    if (!m_translateManipulator)
        m_translateManipulator = QuorvEngine::Entity::Create("TranslateManipulator", scene)->AddComponent<TranslateManipulator>();
    if (!m_rotateManipulator)
        m_rotateManipulator = QuorvEngine::Entity::Create("RotateManipulator", scene)->AddComponent<RotateManipulator>();
    if (!m_scaleManipulator)
        m_scaleManipulator = QuorvEngine::Entity::Create("ScaleManipulator", scene)->AddComponent<ScaleManipulator>();
}

void PlotloomClient::Start()
{
    // Baking sets the master's build option and also releases its rumble manager, which leaves
    // m_rumbleManager empty from here on.
    if (HasCmdLineParam("-bakeAnimations")) {
        if (GameMaster* master = GameMaster::Instance()) {
            master->SetBuildOptions(GameMaster::eBuildOptions::kBakeAnimations, true);
            master->m_rumbleManager.reset();
        }
    }
    DisableManipulators();
    HideLoading();
    HideNote();
}

void PlotloomClient::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void PlotloomClient::LateUpdate()
{
    const GameMaster* master = GameMaster::Instance();
    // In any other build target or camera mode the navigation gets neither input nor time, so it
    // cannot move the view.
    if (m_camNav == nullptr || master == nullptr || master->m_buildTarget != GameMaster::eBuildTarget::kToolViewer ||
        !camMgr.InCamMode(FablewickCameraManager::eCameraMode::kWorkspace))
        return;
    m_camNav->Navigate();
    m_camNav->UpdateTime(QuorvEngine::Time::deltaTime());
}

void PlotloomClient::Update()
{
    if (!m_pendingSelect.empty()) {
        // A Select that has to wait stores the id again, so a copy goes in.
        const std::string pending = m_pendingSelect;
        // True means handled, not necessarily selected: an id that turns out to name a non-scene
        // object logs its error once and stops waiting, instead of logging again each frame.
        if (Select(pending)) {
            Output::Msg("delayed selection succeeded");
            m_pendingSelect.clear();
        }
    }

    MouseInfo::Update(QuorvEngine::Time::deltaTime());

    const bool buttonDown = MouseInputManager::IsMouseButtonDown(eMouseButton::kLeft) ||
                            MouseInputManager::IsMouseButtonDown(eMouseButton::kRight) ||
                            MouseInputManager::IsMouseButtonDown(eMouseButton::kMiddle);
    // Acts on changes of the combined state alone. Pressing right while left is held changes
    // nothing, and focus is given up when the last of the three buttons is released.
    if (buttonDown != m_mouseButtonDownInWindow) {
        if (buttonDown) {
            if (!m_rejectFocus && m_camNav != nullptr)
                m_camNav->SetQuorvHasFocus(true);
        } else {
            if (!m_rejectFocus && m_camNav != nullptr)
                m_camNav->SetQuorvHasFocus(false);
            // A rejection lasts until the buttons are released: it blocks both focus calls of that
            // press, and clearing it here lets the next press take focus again.
            m_rejectFocus = false;
        }
        m_mouseButtonDownInWindow = buttonDown;
    }

    const Vector3 pointer = MouseInfo::Position();
    // The flag is worked out only while a button is held and the pointer has moved; otherwise it
    // keeps its last value. The borders count as inside: at a width of 1920, x = 1920 is in and
    // 1921 is out.
    if (buttonDown && (pointer - m_lastMousePos).magnitude() >= 0.00001f) {
        m_mouseInWindow = !(pointer.x < 0.0f || pointer.x > static_cast<float>(QuorvEngine::Screen::width) ||
                            pointer.y < 0.0f || pointer.y > static_cast<float>(QuorvEngine::Screen::height));
    }
    m_lastMousePos = pointer;

    // The list goes over every frame, even when empty, so a removed note also leaves the display.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_toolUI)
        master->m_toolUI->UpdateNotes(&m_activeNotes);
}

void PlotloomClient::ShowLoading()
{
    CallRecorder::Record("PlotloomClient.ShowLoading");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow(c_loadingWindow, true);
}

void PlotloomClient::HideLoading()
{
    CallRecorder::Record("PlotloomClient.HideLoading");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow(c_loadingWindow);
}

void PlotloomClient::ClearSelection()
{
    CallRecorder::Record("PlotloomClient.ClearSelection");
    PlotloomClient* client = s_instance;
    if (client == nullptr)
        return;
    // Unlike Select, this sends no deselection notices; the pointers are simply dropped, so the
    // old objects are not called.
    client->m_selectedObject = nullptr;
    client->m_gameSelectedObject = nullptr;
    client->m_selectedIndex = -1;
    client->camMgr.Clear();
    UtilFunctions::Clear();
}

PlotloomData::SceneObjectEditor* PlotloomClient::GetGameSelectedObject() const { return m_gameSelectedObject; }

bool PlotloomClient::Select(std::string_view objectId)
{
    DataEditor::EditableDataObject* object = DataEditor::EditableDataObjectManager::GetRegisteredObject(objectId);
    if (object == nullptr) {
        // The newest waiting id replaces an earlier one, and the current selection stays until the
        // object is registered.
        m_pendingSelect.assign(objectId);
        return false;
    }
    // Picking the selected object again counts as handled, with no second notice and no rebinding
    // of the handles.
    if (object == m_selectedObject.Get())
        return true;
    // The old object is let go before the new one is examined, so a non-scene object or a
    // swallowed click below leaves no scene object selected.
    if (DataEditor::SceneObject* previous = m_selectedObject.Get())
        previous->Unselected();
    m_selectedObject = nullptr;

    auto* sceneObject = dynamic_cast<DataEditor::SceneObject*>(object);
    if (sceneObject == nullptr) {
        Output::ErrorMsg("Error, selected a non scene object " + object->nodeName);
        return true;
    }
    // The click that just bound an actor's look-at handle must not select the actor again: it is
    // swallowed once.
    auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(sceneObject);
    if (PlotloomData::ActorLookatEvent* lookAt = actor != nullptr ? actor->currentLookAtEvent() : nullptr) {
        PlotloomData::ActorLookatEventEditor* editor = lookAt->actorLookAtEventEditor();
        if (editor->m_manipulatorJustBound) {
            editor->m_manipulatorJustBound = false;
            // The id is not stored here. If it came from the retry in Update it is still waiting,
            // and with the flag now cleared the next frame's attempt gets past this check.
            return false;
        }
    }
    // An actor keeps the editor selection: its look-at handle is edited through that editor.
    if (actor == nullptr) {
        // The editor is told with the old index, so the index may be reset only afterwards.
        if (PlotloomData::SceneObjectEditor* editor = m_gameSelectedObject)
            editor->Select(m_selectedIndex, false);
        m_gameSelectedObject = nullptr;
        m_selectedIndex = -1;
    }
    if (dynamic_cast<DataEditor::ModeObject*>(sceneObject) != nullptr)
        TimelineManager::EndCameraBehavior();

    // Stored before the notice, so code run by Selected() already finds the new object through
    // GetSelectedObject. The handles are bound last.
    m_selectedObject = sceneObject;
    sceneObject->Selected();
    Output::Msg("Selecting object " + sceneObject->nodeName);
    BindManipulators(sceneObject);
    return true;
}

// Selects one component of an editor. Going from component 3 to 4 of the same editor calls
// Select(3, false) and then Select(4, true); repeating the current pair does nothing.
void PlotloomClient::Select(PlotloomData::SceneObjectEditor* editor, int32_t componentIndex)
{
    if (editor == m_gameSelectedObject && componentIndex == m_selectedIndex)
        return;
    // The scene object is dropped without a deselection notice: the editor now owns the click.
    m_selectedObject = nullptr;
    if (PlotloomData::SceneObjectEditor* previous = m_gameSelectedObject) {
        previous->Select(m_selectedIndex, false);
        m_gameSelectedObject = nullptr;
        m_selectedIndex = -1;
    }
    // With no new editor the call ends as a plain deselection.
    if (editor == nullptr)
        return;
    m_gameSelectedObject = editor;
    m_selectedIndex = componentIndex;
    editor->Select(componentIndex, true);
    // An editor component gets the translate handle only, whereas a scene object is bound to all
    // three.
    editor->BindTranslateManipulator(m_translateManipulator.get(), componentIndex);
}

void PlotloomClient::BindManipulators(DataEditor::SceneObject* object)
{
    if (TranslateManipulator* translate = m_translateManipulator.get())
    {
        // Timeline editing is switched off before the bind, so the handle starts on the object
        // itself and not on a timeline value set earlier.
        translate->ManipulateTimelineValue(false, nullptr);
        translate->BindToTranslate(object);
    }
    if (RotateManipulator* rotate = m_rotateManipulator.get())
        rotate->BindToRotate(object);
    if (ScaleManipulator* scale = m_scaleManipulator.get())
        scale->BindToScale(object);
}

void PlotloomClient::BindManipulators(PlotloomData::SceneObjectEditor* editor, int32_t componentIndex)
{
    if (editor != nullptr)
        editor->BindTranslateManipulator(m_translateManipulator.get(), componentIndex);
}

void PlotloomClient::UpdateManipulators()
{
    // The casts give the three pointers the one type the list needs. A missing handle stays null
    // through its cast and is skipped.
    for (Manipulator* manipulator : {static_cast<Manipulator*>(m_translateManipulator.get()),
                                     static_cast<Manipulator*>(m_rotateManipulator.get()),
                                     static_cast<Manipulator*>(m_scaleManipulator.get())})
        if (manipulator != nullptr)
            manipulator->UpdateDisplayPosition();
}

void PlotloomClient::DisableManipulators()
{
    // Only the entities are made inactive; what the handles are bound to is left as it is.
    for (Manipulator* manipulator : {static_cast<Manipulator*>(m_translateManipulator.get()),
                                     static_cast<Manipulator*>(m_rotateManipulator.get()),
                                     static_cast<Manipulator*>(m_scaleManipulator.get())})
        if (manipulator != nullptr)
            manipulator->entity()->SetActive(false);
}

// Needs a selected object, an instance of it and an active camera, checked in that order. Each
// failure logs its own error and leaves the object where it is.
void PlotloomClient::MoveSelectedEDOToCamera()
{
    DataEditor::SceneObject* object = m_selectedObject.Get();
    if (object == nullptr) {
        Output::ErrorMsg("PlotloomClient - MoveSelectedEDOToCamera: No Object selected for move command");
        return;
    }
    if (object->Instance() == nullptr) {
        Output::ErrorMsg("PlotloomClient - MoveSelectedEDOToCamera: The selected object has no instance and cannot be moved "
                         "to the camera");
        return;
    }
    PlotloomData::CameraInstance* camera = camMgr.GetActiveCamera();
    if (camera == nullptr) {
        Output::ErrorMsg("PlotloomClient - MoveSelectedEDOToCamera: There is no active camera to move the object in front of");
        return;
    }
    // The camera's rotation turns the forward offset before its position is added, so the object
    // lands along the view direction and not along a fixed axis.
    const Vector3 position = camera->localPosition() + camera->localRotation() * (Vector3::forward * 2.0f);
    object->SetLocalPosition(position);
    // Only the position is overridden; rotation and scale are not touched by this command.
    object->TempOverrideProperty(DataEditor::SceneObject::c_positionPropertyName);
}

void PlotloomClient::PrintActiveTimelinesForSceneObject()
{
    DataEditor::SceneObject* object = m_selectedObject.Get();
    if (object == nullptr) {
        Output::ErrorMsg("PlotloomClient: No object selected for show affecting timelines command");
        return;
    }
    // Names are gathered first because the line with their count is logged ahead of them.
    std::vector<std::string> sequences;
    for (const Timeline* timeline : TimelineManager::UsedTimelines()) {
        PlotloomData::Sequence* sequence = timeline != nullptr ? timeline->OwningSequence() : nullptr;
        if (sequence == nullptr)
            continue;
        const DataEditor::SceneObject::EventList* events = object->GetTimelineEventsForMode(sequence);
        // A sequence is listed only if it holds at least one event for the object; a null or empty
        // event list does not count.
        if (events != nullptr && !events->empty())
            sequences.push_back(sequence->nodeName);
    }
    Output::Msg("The object: {0} is keyed by {1} sequences in addition to Main", object->nodeName, sequences.size());
    for (const std::string& name : sequences)
        Output::Msg("    Sequence - {0}", name);
}

void PlotloomClient::AddActiveNote(PlotloomData::NoteEvent* note)
{
    // Duplicates are kept: a note added twice is listed twice and needs two removals, as
    // RemoveActiveNote takes out the first match only.
    if (note != nullptr)
        m_activeNotes.push_back(note);
}

void PlotloomClient::RemoveActiveNote(PlotloomData::NoteEvent* note)
{
    const auto found = std::find(m_activeNotes.begin(), m_activeNotes.end(), note);
    // Erasing keeps the order of the remaining notes. A note that is not listed is ignored.
    if (found != m_activeNotes.end())
        m_activeNotes.erase(found);
}

void PlotloomClient::HideNote()
{
    // Clears the display but not m_activeNotes, so notes still active come back with the next
    // Update.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_toolUI)
        master->m_toolUI->UpdateNotes(nullptr);
}

bool PlotloomClient::HasCmdLineParam(std::string_view key)
{
    // The whole argument has to match apart from case: "-BAKEANIMATIONS" matches
    // "-bakeAnimations", but "-bakeAnimations=1" does not.
    for (const std::string& argument : QuorvEngine::Environment::GetCommandLineArgs())
        if (QuorvEngine::EqualsIgnoreCase(argument, key))
            return true;
    return false;
}

std::string PlotloomClient::GetParamValueFromCmdLine(std::string_view key)
{
    const std::vector<std::string>& arguments = QuorvEngine::Environment::GetCommandLineArgs();
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The first match decides, even when nothing follows it. The next argument is returned
        // unchecked: for "-a -b", asking for "-a" gives "-b".
        if (QuorvEngine::EqualsIgnoreCase(arguments[i], key))
            return i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    }
    return {};
}
