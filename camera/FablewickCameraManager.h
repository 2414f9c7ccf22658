#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "camera/CameraInstance.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "foundation/data/Ptr.h"

namespace PlotloomData {
namespace Workspace {
class WorkspaceCamera;
class BlockCamera;
}  // namespace Workspace
}  // namespace PlotloomData
class CameraNavigation;
class ExpandedCameraNavigation;

// Which story camera drives the main rendering camera: the story's scene camera, the authoring tool's
// free workspace camera or top-down block camera, or one camera picked by id; and, independently, which
// camera the tool's picture-in-picture view shows. A level switch puts it into scene mode; in scene
// mode the scene's camera markers pick the active story camera through it. It never keeps a story
// camera whose project has unloaded: such a camera reads as none.
class FablewickCameraManager
{
public:
    enum class eCameraMode : int32_t
    {
        kWorkspace = 0,
        kScene = 1,
        kBlock = 2,
        kSpecific = 3,
    };

    FablewickCameraManager();
    ~FablewickCameraManager();
    FablewickCameraManager(const FablewickCameraManager&) = delete;
    FablewickCameraManager& operator=(const FablewickCameraManager&) = delete;

    // Records the main camera's culling mask with and without the gizmo layer; the picture-in-picture
    // camera starts hidden. The navigation (may be none) is the one a camera reset puts back.
    void Init(QuorvEngine::Camera* pip, ExpandedCameraNavigation* camNav);
    // Forgets the active, specific and picture-in-picture cameras; modes and the tool cameras stay.
    void Clear();
    void CreateWorkspaceCameras(const std::string& workspaceUID, const std::string& blockUID);
    void CreateWorkspaceCamera(const std::string& uid);
    void CreateBlockCamera(const std::string& uid);
    void ActivateCamera(PlotloomData::CameraInstance* camera);
    void ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP);
    // Only in the tool viewer.
    void ShowPipCamera(bool show);
    // The camera of the current mode; none before the first mode switch.
    PlotloomData::CameraInstance* GetActiveCamera() const;
    bool InCamMode(eCameraMode mode) const { return camMode.has_value() && *camMode == mode; }
    void SendCameraDataToTool();
    void ResetCameraPosition();

    // The scene camera the story last activated, and the one picked by id.
    PlotloomData::CameraInstance* activeCamera() const { return m_activeCamera.Get(); }
    // Without a control-mode change (the level switch).
    void SetActiveCamera(PlotloomData::CameraInstance* camera) { m_activeCamera.Set(camera); }
    PlotloomData::CameraInstance* specCamera() const { return m_specCamera.Get(); }
    PlotloomData::CameraInstance* pipCameraInstance() const { return m_pipCameraInstance.Get(); }

    static void SetCameraControlMode(PlotloomData::CameraInstance* camera, PlotloomData::CameraInstance::eCameraControl controlMode);

    // The current camera of the authoring client's registry, and hand edits of it that survive keyed
    // evaluation. With no current camera they do nothing, and the getters answer their fallback.
    static PlotloomData::CameraInstance* GetActiveCameraInstance();
    static QuorvEngine::Vector3 GetActiveCameraLocalPosition();
    static void SetActiveCameraLocalPosition(const QuorvEngine::Vector3& position);
    static void TranslateActiveCamera(const QuorvEngine::Vector3& translate);
    static QuorvEngine::Quaternion GetActiveCameraLocalRotation();
    static void SetActiveCameraLocalRotation(const QuorvEngine::Quaternion& rotation);
    // Euler degrees, about world axes or the camera's own.
    static void RotateActiveCamera(const QuorvEngine::Vector3& axis, QuorvEngine::Space relativeTo);
    static QuorvEngine::Vector3 GetActiveCameraForward();
    static QuorvEngine::Vector3 GetActiveCameraLocalScale();
    static void SetActiveCameraLocalScale(const QuorvEngine::Vector3& scale);
    static QuorvEngine::Vector3 GetActiveCameraOrbitPosition();
    static void SetActiveCameraOrbitPosition(const QuorvEngine::Vector3& position);
    static void TranslateActiveCameraOrbitPosition(const QuorvEngine::Vector3& translate);
    static void TranslateActiveCameraOrbitPosition(const QuorvEngine::Vector3& translate, const QuorvEngine::Quaternion& relativeTo);
    static float GetActiveCameraFocalLength();
    static void SetActiveCameraFocalLength(float focalLength);
    // Never below 0.1.
    static void SetActiveCameraOrthographicSize(float value);

    QuorvEngine::Ref<QuorvEngine::Camera> pipCamera;
    std::unique_ptr<PlotloomData::Workspace::WorkspaceCamera> workspaceCamera;
    std::unique_ptr<PlotloomData::Workspace::BlockCamera> blockCamera;
    // None until the first switch.
    std::optional<eCameraMode> camMode;
    eCameraMode pipCamMode = eCameraMode::kWorkspace;
    int32_t m_cameraMask = -1;
    int32_t m_cameraPlusGizmoMask = -1;
    // The authoring client's camera navigation, living as long as the client that owns this manager;
    // none when the client has none.
    ExpandedCameraNavigation* m_camNav = nullptr;

private:
    // Gives the camera its id, marks it active, registers and initialises it; an existing camera with
    // the same id is only initialised.
    template <class T>
    void CreateToolCamera(std::unique_ptr<T>& camera, const std::string& uid, const char* name);
    void SetPIPSource(PlotloomData::CameraInstance* camera);

    DataEditor::Ptr<PlotloomData::CameraInstance> m_pipCameraInstance;
    DataEditor::Ptr<PlotloomData::CameraInstance> m_activeCamera;
    DataEditor::Ptr<PlotloomData::CameraInstance> m_specCamera;
};
