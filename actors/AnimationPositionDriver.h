#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Writes a requested local position and rotation onto the rig's root bone once, late in the frame the
// request is made, after the animation has posed the rig. The actor repeats the request every frame it
// needs one; the free-roam controller reads the request while the driver is enabled.
class AnimationPositionDriver : public QuorvEngine::Component
{
    QUORV_TYPE(AnimationPositionDriver, QuorvEngine::Component)

public:
    void SetRootTransform(QuorvEngine::Transform* rootBone) { m_rootBone = rootBone; }
    // Stores the request and enables the driver for this frame's late step.
    void ApplyAnimationPosition(QuorvEngine::Vector3 position, QuorvEngine::Quaternion rotation);
    QuorvEngine::Vector3 GetAppliedPosition() const { return m_requestedPosition; }
    QuorvEngine::Quaternion GetAppliedRotation() const { return m_requestedRotation; }

    QuorvEngine::Ref<QuorvEngine::Transform> m_rootBone;
    QuorvEngine::Vector3 m_requestedPosition;
    QuorvEngine::Quaternion m_requestedRotation = QuorvEngine::Quaternion::identity;

protected:
    void LateUpdate() override;
};
