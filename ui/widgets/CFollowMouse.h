#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

// A soft cursor: follows the pointer, either standing where the pointer is (absolute) or moving by the
// pointer's movement within a radius (relative). The window manager's on-screen mouse and the button
// selector ride on it.
class CFollowMouse : public QuorvEngine::Component
{
    QUORV_TYPE(CFollowMouse, QuorvEngine::Component)

public:
    // The longest the relative offset may grow; 0 is no limit.
    float m_radius = 0.0f;
    bool m_relative = true;
    // Where the cursor stands, in its parent's pixels.
    QuorvEngine::Vector2 m_current;
    QuorvEngine::Vector2 m_lastMousePos;

protected:
    void OnEnable() override;
    void Update() override;

private:
    QuorvEngine::Vector2 PointerInParentPixels(QuorvEngine::Vector2 pointer) const;
    void Place();
};
