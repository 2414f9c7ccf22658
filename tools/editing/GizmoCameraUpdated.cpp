/*
 * Places objects at a pixel position of the screen and, for GizmoAxis, turns them with the main
 * camera. UpdateDisplay does the work: ScreenPoint turns the anchor and offset into a pixel, and
 * the camera projects that into the world. Nothing here calls UpdateDisplay each frame, since
 * frame steps are off, so the caller decides when the object follows the view.
 */
#include "tools/editing/GizmoCameraUpdated.h"

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

QUORV_REGISTER_TYPE(GizmoCameraUpdated, "GizmoCameraUpdated", QuorvEngine::Component) {}
QUORV_REGISTER_TYPE(ScreenRelative, "ScreenRelative", GizmoCameraUpdated)
{
    type.Field("m_camera", &ScreenRelative::m_camera);
    type.Field("m_screenPos", &ScreenRelative::m_screenPos);
}
QUORV_REGISTER_TYPE(GizmoAxis, "GizmoAxis", ScreenRelative) {}

using QuorvEngine::Vector3;

QuorvEngine::Camera* ScreenRelative::DisplayCamera() const
{
    return m_camera ? m_camera.get() : BrimorMainCamera::main();
}

Vector3 ScreenRelative::ScreenPoint() const
{
    const float w = static_cast<float>(QuorvEngine::Screen::width);
    const float h = static_cast<float>(QuorvEngine::Screen::height);
    const Vector3& p = m_screenPos;
    switch (m_screenAnchor)
    {
        // Screen y grows upwards, so the top anchors subtract p.y. At 1920x1080 an offset of (100,
        // 50, 2) gives (1060, 590, 2) from the centre and (1820, 1030, 2) from the top right.
        case ScreenAnchor::kCenter: return Vector3(p.x + w * 0.5f, p.y + h * 0.5f, p.z);
        case ScreenAnchor::kTop: return Vector3(p.x + w * 0.5f, h - p.y, p.z);
        case ScreenAnchor::kTopRight: return Vector3(w - p.x, h - p.y, p.z);
        case ScreenAnchor::kTopLeft: return Vector3(p.x, h - p.y, p.z);
    }
    return p;
}

void ScreenRelative::UpdateDisplay()
{
    if (const QuorvEngine::Camera* camera = DisplayCamera())
        transform()->SetPosition(camera->ScreenToWorldPoint(ScreenPoint()));
}

void GizmoAxis::UpdateDisplay()
{
    ScreenRelative::UpdateDisplay();
    if (const QuorvEngine::Camera* camera = BrimorMainCamera::main(); camera != nullptr && camera->entity() != nullptr)
        transform()->SetRotation(camera->entity()->transform()->rotation());
}
