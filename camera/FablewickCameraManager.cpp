/*
 * Decides which camera instance drives the main rendering camera and, separately, which one the
 * picture-in-picture view shows. ToggleCameraMode takes control from the other modes' cameras,
 * gives kMain to the chosen one, stores camMode and pushes that camera's values out at once.
 * GetActiveCamera turns camMode back into a camera, and the reset and the tool update work on its
 * answer. Init belongs before the first mode switch, because the switch applies the culling masks
 * recorded there. The static functions at the end edit the current camera of the authoring
 * client's manager.
 */
#include "camera/FablewickCameraManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "camera/BlockCamera.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraUtils.h"
#include "camera/WorkspaceCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/PlotloomClient.h"

using PlotloomData::CameraInstance;
using Control = PlotloomData::CameraInstance::eCameraControl;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// An orthographic size of zero would collapse the projection, so the setter at the end of the file
// stops here.
constexpr float c_minOrthographicSize = 0.1f;

// Accepts null so that callers can pass a tool camera not created yet, or a handle whose camera
// has gone, without checking first.
void SetControl(CameraInstance* camera, Control mode)
{
    if (camera != nullptr)
        camera->SetControlMode(mode);
}

}  // namespace

// Defined here because the header only forward-declares the tool cameras, and unique_ptr needs the
// complete types to destroy them.
FablewickCameraManager::FablewickCameraManager() = default;

// The registry was given raw pointers, so both tool cameras leave it here, before the unique_ptr
// members free them.
FablewickCameraManager::~FablewickCameraManager()
{
    if (workspaceCamera)
        DataEditor::EditableDataObjectManager::UnregisterObject(workspaceCamera.get());
    if (blockCamera)
        DataEditor::EditableDataObjectManager::UnregisterObject(blockCamera.get());
}

void FablewickCameraManager::Init(QuorvEngine::Camera* pip, ExpandedCameraNavigation* camNav)
{
    m_camNav = camNav;
    const QuorvEngine::Camera* main = BrimorMainCamera::main();
    // With no main camera yet the mask is -1, which has all bits set and so shows every layer.
    m_cameraMask = main != nullptr ? main->cullingMask : -1;
    const int32_t gizmoLayer = QuorvEngine::LayerMask::NameToLayer("EditorGizmo");
    // A negative layer number means the layer is not defined, and shifting by it would be
    // undefined behaviour. Example: mask 7 and gizmo layer 8 give 7 | 256 = 263.
    m_cameraPlusGizmoMask = gizmoLayer >= 0 ? (m_cameraMask | (1 << gizmoLayer)) : m_cameraMask;
    pipCamera = QuorvEngine::Ref<QuorvEngine::Camera>(pip);
    if (pip != nullptr && pip->entity() != nullptr)
        pip->entity()->SetActive(false);
}

// Only the handles are emptied; no control mode is changed, so a camera that had kMain is not told
// to give it up.
void FablewickCameraManager::Clear()
{
    m_pipCameraInstance.Set(nullptr);
    m_activeCamera.Set(nullptr);
    m_specCamera.Set(nullptr);
}

template <class T>
void FablewickCameraManager::CreateToolCamera(std::unique_ptr<T>& camera, const std::string& uid, const char* name)
{
    if (camera && camera->uniqueId == uid)
    {
        // The same id means the camera is registered already, so its values go back to their
        // initial state and nothing else changes.
        camera->InitValues();
        return;
    }
    // An existing camera is reused under the new id: it leaves the registry before uniqueId
    // changes and is registered again afterwards, so that a lookup finds it by its current id. The
    // object's address stays the same, which keeps pointers to it usable.
    if (camera)
        DataEditor::EditableDataObjectManager::UnregisterObject(camera.get());
    else
    {
        camera = std::make_unique<T>();
        camera->nodeName = name;
    }
    camera->uniqueId = uid;
    camera->SetActive(true);
    DataEditor::EditableDataObjectManager::RegisterObject(camera.get());
    camera->InitValues();
}

void FablewickCameraManager::CreateWorkspaceCamera(const std::string& uid) { CreateToolCamera(workspaceCamera, uid, "WorkspaceCamera"); }

void FablewickCameraManager::CreateBlockCamera(const std::string& uid) { CreateToolCamera(blockCamera, uid, "BlockCamera"); }

void FablewickCameraManager::CreateWorkspaceCameras(const std::string& workspaceUID, const std::string& blockUID)
{
    CreateWorkspaceCamera(workspaceUID);
    CreateBlockCamera(blockUID);
}

void FablewickCameraManager::ShowPipCamera(bool show)
{
    QuorvEngine::Camera* pip = pipCamera.get();
    GameMaster* master = GameMaster::Instance();
    // Outside the tool the call does nothing, whether it asks to show or to hide; the view then
    // stays as Init left it, hidden.
    if (pip == nullptr || pip->entity() == nullptr || master == nullptr || !master->IsTool())
        return;
    pip->entity()->SetActive(show);
}

// The camera must not be null, as it is used without a check; both callers test it first.
void FablewickCameraManager::SetPIPSource(CameraInstance* camera)
{
    m_pipCameraInstance.Set(camera);
    camera->SetAsPIPCamera();
    ShowPipCamera(true);
}

// Makes a camera the story's active one and lets the current mode decide whether it also takes the
// main view. Null is allowed and leaves the story without an active camera.
void FablewickCameraManager::ActivateCamera(CameraInstance* camera)
{
    // The outgoing camera gives up control before the handle moves on, since afterwards it could
    // no longer be reached from here. Activating the same camera again in scene mode takes it
    // through kNone back to kMain.
    SetControl(m_activeCamera.Get(), Control::kNone);
    m_activeCamera.Set(camera);
    if (camera != nullptr)
    {
        if (InCamMode(eCameraMode::kScene))
        {
            camera->SetControlMode(Control::kMain);
            CommonTools::Output::Msg(fmt::format("Story camera {} takes the main view", camera->nodeName));
        }
        else if (InCamMode(eCameraMode::kWorkspace) || InCamMode(eCameraMode::kBlock) || camera != m_specCamera.Get())
            camera->SetControlMode(Control::kNone);
        // A picture-in-picture view set to scene mode follows the story, so each newly activated
        // camera replaces its source.
        if (pipCamMode == eCameraMode::kScene)
            SetPIPSource(camera);
    }
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FablewickCameraManager.ActivateCamera " + (camera != nullptr ? camera->nodeName : std::string()));
}

// Switches either the main view or, with isSettingPIP, only the picture-in-picture source. The id
// matters in specific mode alone.
void FablewickCameraManager::ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP)
{
    // Recorded ahead of any branch, with the mode as a number. Picking camera cam7 for the small
    // view gives "FablewickCameraManager.ToggleCameraMode 3 'cam7' pip".
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FablewickCameraManager.ToggleCameraMode {} '{}'{}", static_cast<int32_t>(newMode),
                                         specificID, isSettingPIP ? " pip" : ""));
    if (isSettingPIP)
    {
        CameraInstance* source = nullptr;
        switch (newMode)
        {
        case eCameraMode::kWorkspace: source = workspaceCamera.get(); break;
        case eCameraMode::kScene: source = m_activeCamera.Get(); break;
        case eCameraMode::kBlock: source = blockCamera.get(); break;
        case eCameraMode::kSpecific:
            source = QuorvEngine::AsRegistered<CameraInstance>(
                DataEditor::EditableDataObjectManager::GetRegisteredObject(specificID));
            // Only an id that finds no camera hides the view. In the other modes a missing camera
            // keeps the previous source on display.
            if (source == nullptr)
            {
                ShowPipCamera(false);
                m_pipCameraInstance.Set(nullptr);
            }
            break;
        }
        if (source != nullptr)
            SetPIPSource(source);
        // Stored even when no source was found, so that in scene mode the next ActivateCamera can
        // supply one. Control modes of the main view and camMode are untouched on this path.
        pipCamMode = newMode;
        return;
    }

    CameraInstance* workspace = workspaceCamera.get();
    CameraInstance* block = blockCamera.get();
    CameraInstance* main = nullptr;
    // Each case sets the culling mask, with gizmos for the two tool cameras and without them for
    // story cameras, then takes control from the cameras it replaces. The chosen camera gets kMain
    // only after the switch, so two cameras never hold it together through this function.
    switch (newMode)
    {
    case eCameraMode::kWorkspace:
        CameraUtils::SetMainCameraCullingMask(m_cameraPlusGizmoMask);
        SetControl(m_activeCamera.Get(), Control::kNone);
        SetControl(m_specCamera.Get(), Control::kNone);
        SetControl(block, Control::kNone);
        // Cleared after its control was released above; the other way round the handle would be
        // empty and the camera would keep kMain.
        m_specCamera.Set(nullptr);
        main = workspace;
        break;
    case eCameraMode::kScene:
        CameraUtils::SetMainCameraCullingMask(m_cameraMask);
        SetControl(workspace, Control::kNone);
        SetControl(m_specCamera.Get(), Control::kNone);
        SetControl(block, Control::kNone);
        m_specCamera.Set(nullptr);
        main = m_activeCamera.Get();
        break;
    case eCameraMode::kBlock:
        CameraUtils::SetMainCameraCullingMask(m_cameraPlusGizmoMask);
        SetControl(workspace, Control::kNone);
        SetControl(m_specCamera.Get(), Control::kNone);
        SetControl(m_activeCamera.Get(), Control::kNone);
        m_specCamera.Set(nullptr);
        main = block;
        break;
    case eCameraMode::kSpecific:
    {
        CameraUtils::SetMainCameraCullingMask(m_cameraMask);
        SetControl(workspace, Control::kNone);
        SetControl(m_activeCamera.Get(), Control::kNone);
        SetControl(block, Control::kNone);
        // The camera picked earlier lets go before the lookup. When the new id finds nothing, main
        // stays null and no camera receives kMain.
        SetControl(m_specCamera.Get(), Control::kNone);
        if (auto* found = QuorvEngine::AsRegistered<CameraInstance>(
                DataEditor::EditableDataObjectManager::GetRegisteredObject(specificID)))
        {
            m_specCamera.Set(found);
            main = found;
        }
        break;
    }
    default:
        break;
    }
    SetControl(main, Control::kMain);
    camMode = newMode;
    CameraInstance* current = GetActiveCamera();
    // Applying the values now moves the main camera during the switch itself. The control check
    // skips a camera that is current by mode but was not given the view.
    if (current != nullptr && current->controlMode() == Control::kMain)
        current->ApplyValues(BrimorMainCamera::main());
}

// The answer may be null even after a mode switch, for example in scene mode before the story has
// activated a camera.
CameraInstance* FablewickCameraManager::GetActiveCamera() const
{
    if (!camMode.has_value())
        return nullptr;
    switch (*camMode)
    {
    case eCameraMode::kWorkspace: return workspaceCamera.get();
    case eCameraMode::kScene: return m_activeCamera.Get();
    case eCameraMode::kBlock: return blockCamera.get();
    case eCameraMode::kSpecific: return m_specCamera.Get();
    }
    return nullptr;
}

void FablewickCameraManager::SendCameraDataToTool()
{
    CameraInstance* current = GetActiveCamera();
    // The tool's view is refreshed from here only while the main view and the picture-in-picture
    // view share one camera.
    if (current == nullptr || !camMode.has_value() || current != m_pipCameraInstance.Get())
        return;
    PlotloomClient* client = PlotloomClient::Instance();
    if (client != nullptr && client->m_pipCamera.get() != nullptr)
        current->ApplyValues(client->m_pipCamera.get());
}

void FablewickCameraManager::ResetCameraPosition()
{
    CameraInstance* current = GetActiveCamera();
    if (current == nullptr)
        return;
    // The order matters: the instance returns to its initial values first, and those are then
    // copied to the main camera.
    current->InitValues();
    current->ApplyValues(BrimorMainCamera::main());
    // The client's own navigation; without one, whichever navigation there is.
    CameraNavigation* navigation = m_camNav != nullptr ? m_camNav : CameraNavigation::s_instance;
    // The navigation is told the matching start position too, which differs between the block
    // camera and the others.
    if (navigation != nullptr)
        navigation->CameraReset(InCamMode(eCameraMode::kBlock) ? PlotloomData::Workspace::BlockCamera::s_blockPosition
                                                               : CameraInstance::s_defaultPosition);
}

void FablewickCameraManager::SetCameraControlMode(CameraInstance* camera, Control controlMode) { SetControl(camera, controlMode); }

// --- the current camera of the client's registry ---

CameraInstance* FablewickCameraManager::GetActiveCameraInstance()
{
    PlotloomClient* client = PlotloomClient::Instance();
    // Goes through the client's own manager, so the static functions below act on that one even
    // when another manager exists.
    return client != nullptr ? client->camMgr.GetActiveCamera() : nullptr;
}

Vector3 FablewickCameraManager::GetActiveCameraLocalPosition()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->localPosition() : Vector3();
}

void FablewickCameraManager::SetActiveCameraLocalPosition(const Vector3& position)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
    {
        camera->SetLocalPosition(position);
        // Marks the position as edited by hand after the new value is in; without the mark, keyed
        // evaluation could replace it.
        camera->TempOverrideProperty(DataEditor::SceneObject::c_positionPropertyName);
    }
}

void FablewickCameraManager::TranslateActiveCamera(const Vector3& translate)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
    {
        // The offset is in the camera's own axes and is rotated into the space of its local
        // position. Example: a camera at (1, 0, 5) turned 180 degrees about up and moved by (0, 0,
        // 2) ends at (1, 0, 3).
        camera->SetLocalPosition(camera->localPosition() + camera->localRotation() * translate);
        camera->TempOverrideProperty(DataEditor::SceneObject::c_positionPropertyName);
    }
}

Quaternion FablewickCameraManager::GetActiveCameraLocalRotation()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->localRotation() : Quaternion::identity;
}

void FablewickCameraManager::SetActiveCameraLocalRotation(const Quaternion& rotation)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
    {
        camera->SetLocalRotation(rotation);
        camera->TempOverrideProperty(DataEditor::SceneObject::c_rotationPropertyName);
    }
}

void FablewickCameraManager::RotateActiveCamera(const Vector3& axis, QuorvEngine::Space relativeTo)
{
    CameraInstance* camera = GetActiveCameraInstance();
    if (camera == nullptr)
        return;
    const Quaternion euler = Quaternion::Euler(axis);
    // Multiplying on the left turns about the fixed axes that the local rotation is expressed in;
    // on the right, about the camera's already turned axes. For a pitched camera, a yaw on the
    // left keeps the horizon level, while one on the right tilts it.
    if (relativeTo == QuorvEngine::Space::kWorld)
        camera->SetLocalRotation(euler * camera->localRotation());
    else if (relativeTo == QuorvEngine::Space::kSelf)
        camera->SetLocalRotation(camera->localRotation() * euler);
    camera->TempOverrideProperty(DataEditor::SceneObject::c_rotationPropertyName);
}

Vector3 FablewickCameraManager::GetActiveCameraForward()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->localRotation() * Vector3::forward : Vector3();
}

Vector3 FablewickCameraManager::GetActiveCameraLocalScale()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->localScale() : Vector3();
}

void FablewickCameraManager::SetActiveCameraLocalScale(const Vector3& scale)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
        camera->SetLocalScale(scale);
}

Vector3 FablewickCameraManager::GetActiveCameraOrbitPosition()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->m_internalOrbitPosition : Vector3();
}

void FablewickCameraManager::SetActiveCameraOrbitPosition(const Vector3& position)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
    {
        camera->m_internalOrbitPosition = position;
        camera->TempOverrideProperty(CameraInstance::c_orbitPositionPropertyName);
    }
}

void FablewickCameraManager::TranslateActiveCameraOrbitPosition(const Vector3& translate)
{
    // Without an explicit rotation the offset counts along the camera's own axes, as in
    // TranslateActiveCamera.
    if (CameraInstance* camera = GetActiveCameraInstance())
        TranslateActiveCameraOrbitPosition(translate, camera->localRotation());
}

void FablewickCameraManager::TranslateActiveCameraOrbitPosition(const Vector3& translate, const Quaternion& relativeTo)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
    {
        // Only the orbit point moves; the camera's position is not changed here. An identity
        // rotation adds the offset unrotated.
        camera->m_internalOrbitPosition = camera->m_internalOrbitPosition + relativeTo * translate;
        camera->TempOverrideProperty(CameraInstance::c_orbitPositionPropertyName);
    }
}

float FablewickCameraManager::GetActiveCameraFocalLength()
{
    CameraInstance* camera = GetActiveCameraInstance();
    return camera != nullptr ? camera->focalLength : 0.0f;
}

void FablewickCameraManager::SetActiveCameraFocalLength(float focalLength)
{
    if (CameraInstance* camera = GetActiveCameraInstance())
        camera->focalLength = focalLength;
}

void FablewickCameraManager::SetActiveCameraOrthographicSize(float value)
{
    // Example: 5 is kept, while 0 and -3 both become 0.1.
    if (CameraInstance* camera = GetActiveCameraInstance())
        camera->SetOrthographicSize(std::max(value, c_minOrthographicSize));
}
