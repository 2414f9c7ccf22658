#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace QuorvEngine {
class Camera;
}

// The authoring tool's camera switcher: the workspace camera, the story camera and picture in
// picture. A level switch puts it into scene mode. The cameras it moves between come with the tool's
// viewer; until then it keeps the mode it was put in.
class FablewickCameraManager
{
public:
    enum class eCameraMode : int32_t
    {
        kWorkspace = 0,
        kScene = 1,
    };

    void ToggleCameraMode(eCameraMode newMode, std::string_view specificID, bool isSettingPIP);

    // The camera the tool shows through, or none.
    QuorvEngine::Ref<QuorvEngine::Camera> activeCamera;
    eCameraMode m_cameraMode = eCameraMode::kWorkspace;
};
