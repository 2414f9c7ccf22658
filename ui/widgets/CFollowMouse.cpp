/*
 * Keeps a transform on the pointer, or on an offset built up from its movements. OnEnable sets the
 * starting place and the reference pointer position; Update then compares each frame's pointer
 * with the last and calls Place when it has moved.
 */
#include "ui/widgets/CFollowMouse.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "ui/widgets/WidgetInput.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CFollowMouse, "CFollowMouse", Component)
{
    type.Field("m_radius", &CFollowMouse::m_radius);
    type.Field("m_relative", &CFollowMouse::m_relative);
}

namespace {
// A move shorter than this is no move.
constexpr float c_minSqrMove = 9.9999994e-11f;
constexpr float c_minLength = 0.00001f;
}  // namespace

Vector2 CFollowMouse::PointerInParentPixels(Vector2 pointer) const
{
    const UICamera* camera = UICamera::current();
    // With no current camera the screen position is used unconverted.
    if (camera == nullptr)
        return pointer;
    const Vector3 local = camera->ScreenToParentPixels(pointer, transform()->parent());
    return Vector2(local.x, local.y);
}

void CFollowMouse::Place() { transform()->SetLocalPosition(Vector3(m_current.x, m_current.y, 0.0f)); }

void CFollowMouse::OnEnable()
{
    const Vector2 pointer = WidgetInput::PointerPosition();
    m_current = m_relative ? Vector2(0.0f, 0.0f) : PointerInParentPixels(pointer);
    Place();
    // Makes the first Update measure from here, so movement made while disabled is not added.
    m_lastMousePos = pointer;
}

void CFollowMouse::Update()
{
    const Vector2 pointer = WidgetInput::PointerPosition();
    const Vector2 moved = pointer - m_lastMousePos;
    if (moved.sqrMagnitude() >= c_minSqrMove)
    {
        if (m_relative)
        {
            m_current = m_current + moved;
            const float length = m_current.magnitude();
            // Pulls the offset back onto the circle with its direction kept: with a radius of 50,
            // (60, 80) has length 100 and becomes (30, 40). The length check keeps the division
            // away from zero.
            if (m_radius != 0.0f && length > m_radius)
                m_current = length > c_minLength ? m_current * (m_radius / length) : Vector2(0.0f, 0.0f);
        }
        else
        {
            m_current = PointerInParentPixels(pointer);
        }
        Place();
    }
    m_lastMousePos = pointer;
}
