#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/data/Ptr.h"

namespace PlotloomData {
class CameraInstance;
}

// The authoring client's camera switcher: the workspace camera, the story camera and picture in
// picture. A level switch puts it into scene mode; in scene mode the scene's camera markers pick the
// active story camera through it. The tool viewer's own cameras come with the viewer.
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

    void ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP);

    // The active story camera; none once that camera has unloaded.
    PlotloomData::CameraInstance* GetActiveCamera() const;
    PlotloomData::CameraInstance* activeCamera() const { return GetActiveCamera(); }
    void SetActiveCamera(PlotloomData::CameraInstance* camera);
    // Makes a story camera the active one; none is ignored.
    void ActivateCamera(PlotloomData::CameraInstance* camera);

    // None until the first switch.
    std::optional<eCameraMode> camMode;

private:
    DataEditor::Ptr<PlotloomData::CameraInstance> m_activeCamera;
};
