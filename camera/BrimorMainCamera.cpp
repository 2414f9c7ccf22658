#include "camera/BrimorMainCamera.h"

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/master/GameMaster.h"

namespace {

QuorvEngine::Ref<QuorvEngine::Camera>& Registered()
{
    static QuorvEngine::Ref<QuorvEngine::Camera> s_registered;
    return s_registered;
}

}  // namespace

QuorvEngine::Camera* BrimorMainCamera::main()
{
    if (QuorvEngine::Camera* registered = Registered().get())
        return registered;
    if (QuorvEngine::Camera* engineMain = QuorvEngine::Camera::main())
        return engineMain;
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_masterCamera.get() : nullptr;
}

void BrimorMainCamera::SetMain(QuorvEngine::Camera* camera)
{
    if (camera != nullptr && Registered().get() == camera)
        return;
    Registered() = camera;
    if (camera != nullptr)
        camera->nearClipPlane = c_nearClipPlane;
}
