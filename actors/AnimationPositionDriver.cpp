/*
 * Holds one requested root-bone pose until LateUpdate writes it, using the component's enabled
 * state as the pending flag.
 */
#include "actors/AnimationPositionDriver.h"

#include "engine/reflect/TypeRegistry.h"

void AnimationPositionDriver::ApplyAnimationPosition(QuorvEngine::Vector3 position, QuorvEngine::Quaternion rotation)
{
    // A second request before the late step replaces the first.
    m_requestedPosition = position;
    m_requestedRotation = rotation;
    SetEnabled(true);
}

void AnimationPositionDriver::LateUpdate()
{
    if (QuorvEngine::Transform* root = m_rootBone.get())
    {
        root->SetLocalPosition(m_requestedPosition);
        root->SetLocalRotation(m_requestedRotation);
    }
    // Cleared even without a root bone, so a request does not linger into later frames.
    SetEnabled(false);
}

QUORV_REGISTER_TYPE(AnimationPositionDriver, "AnimationPositionDriver", QuorvEngine::Component) {}
