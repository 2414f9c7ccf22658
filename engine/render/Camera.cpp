#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/RenderTexture.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Camera, "QuorvEngine.Camera", Component)
{
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("rect", &Camera::rect);
    type.Field("targetTexture", &Camera::targetTexture);
}

Camera::~Camera() { std::erase(s_enabled, this); }

Camera* Camera::main()
{
    for (Camera* camera : s_enabled)
        if (camera->entity() != nullptr && camera->entity()->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Matrix4x4 worldToLocal = transform() != nullptr ? transform()->worldToLocalMatrix() : Matrix4x4::identity;
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

void Camera::Render()
{
    RenderTexture* target = targetTexture.get();
    if (target == nullptr || clearFlags == CameraClearFlags::Depth || clearFlags == CameraClearFlags::Nothing)
        return;
    const float width = static_cast<float>(target->width());
    const float height = static_cast<float>(target->height());
    // Pixel edges round to nearest, so two viewports that share an edge share no pixel.
    auto edge = [](float fraction, float size) { return static_cast<int32_t>(std::nearbyint(fraction * size)); };
    target->Fill(edge(rect.xMin(), width), edge(rect.yMin(), height), edge(rect.xMax(), width), edge(rect.yMax(), height),
                 Color32(backgroundColor));
}

void Camera::OnEnable()
{
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end())
        s_enabled.push_back(this);
}

void Camera::OnDisable() { std::erase(s_enabled, this); }

}  // namespace QuorvEngine
