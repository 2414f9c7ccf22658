#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Camera, "QuorvEngine.Camera", Component)
{
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
}

Camera::~Camera() { std::erase(s_enabled, this); }

Camera* Camera::main()
{
    for (Camera* camera : s_enabled)
        if (camera->entity() != nullptr && camera->entity()->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

void Camera::OnEnable()
{
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end())
        s_enabled.push_back(this);
}

void Camera::OnDisable() { std::erase(s_enabled, this); }

}  // namespace QuorvEngine
