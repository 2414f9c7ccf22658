#pragma once

#include "engine/core/Component.h"

class CharController;

// The free-roam camera that follows the player character. The game master loads a default one at
// start and lets a level replace it; the camera's own behaviour joins it with the cameras.
class FollowCamera : public QuorvEngine::Component
{
    QUORV_TYPE(FollowCamera, QuorvEngine::Component)

public:
    // Targets the controller (no effect for the current target).
    void SetTargetPlayer(CharController* player);
    // Clears the position, head, point and line locks, when any is set, and puts the camera back in place.
    void UnlockCamera();

    // Makes the camera stop its current transition.
    bool m_haltTransitionPreemtively = false;
    // How the next start of following travels in: set by free-roam camera markers, read when the
    // camera next starts following.
    float m_cameraStartTransitionTime = 0.0f;
    float m_cameraStartMaxTransitionSpeed = 0.0f;
    bool m_cameraUseDefaultStartTransition = false;
};
