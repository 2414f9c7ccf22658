/*
 * Resolves the main camera through a chain of fallbacks, ending at the game master's camera, which
 * can itself be null. Registering a camera also prepares it and triggers a re-clip.
 */
#include "camera/BrimorMainCamera.h"

#include "camera/CameraAspectRatioClipping.h"
#include "engine/core/Entity.h"
#include "game/master/GameMaster.h"

using QuorvEngine::Camera;

namespace {

Camera* MasterCamera()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_masterCamera.get() : nullptr;
}

}  // namespace

Camera* BrimorMainCamera::main()
{
    if (Camera* registered = s_mainCamera.get())
        return registered;
    if (Camera* engineMain = Camera::main())
        return engineMain;
    return MasterCamera();
}

void BrimorMainCamera::SetMain(Camera* camera)
{
    if (s_mainCamera.get() == camera)
        return;
    // Stored before the re-clip below, which asks main() again and would otherwise frame the
    // previous camera.
    s_mainCamera = camera;
    if (camera == nullptr)
        return;
    camera->nearClipPlane = c_nearClipPlane;
    if (CameraAspectRatioClipping* clipping = CameraAspectRatioClipping::s_instance.get())
        clipping->ReClipAspectRatio();
}

Camera* BrimorMainCamera::MainUICamera()
{
    if (Camera* engineMain = Camera::main())
    {
        if (m_lastMainCamera.get() != engineMain)
            m_lastMainCamera = engineMain;
        return engineMain;
    }
    // With no engine main camera, the search starts from the remembered camera's entity.
    if (Camera* last = m_lastMainCamera.get())
        return last->entity()->GetComponentInChildren<Camera>(true);
    return MasterCamera();
}
