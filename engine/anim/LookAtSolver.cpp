/*
 * Aims bones at a world point by turning each through a share of the angle between its forward and
 * that point. The late step waits until some bone is assigned, then UpdateSolver turns spine, head
 * and eyes in that order through TurnToward. The order matters because a turned parent carries its
 * children, so each later bone measures what is left from its new pose.
 */
#include "engine/anim/LookAtSolver.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(LookAtSolver, "QuorvEngine.LookAtSolver", Component)
{
    type.Field("positionWeight", &LookAtSolver::positionWeight);
    type.Field("bodyWeight", &LookAtSolver::bodyWeight);
    type.Field("headWeight", &LookAtSolver::headWeight);
    type.Field("eyesWeight", &LookAtSolver::eyesWeight);
    type.Field("clampWeightEyes", &LookAtSolver::clampWeightEyes);
    type.Field("targetPosition", &LookAtSolver::targetPosition);
    type.Field("spine", &LookAtSolver::spine);
    type.Field("head", &LookAtSolver::head);
    type.Field("eyes", &LookAtSolver::eyes);
}

void TurnToward(Transform& node, const Vector3& point, float share, float maxDegrees)
{
    const Vector3 toPoint = point - node.position();
    // Closer than a millionth of a unit there is no usable direction.
    if (share <= 0 || toPoint.sqrMagnitude() < 1e-12f)
        return;
    const Quaternion full = Quaternion::FromToRotation(node.forward(), toPoint);
    const float angle = Quaternion::Angle(Quaternion::identity, full);
    // Already aimed; going on would divide by zero below.
    if (angle <= 0)
        return;
    // An angle of 60 at share 0.5 gives 30 degrees; a limit of 20 cuts that to 20, a slerp factor
    // of 1/3.
    const float turned = std::min(angle * Mathf::Clamp01(share), maxDegrees);
    // The turn is in world space, so it multiplies from the left.
    node.SetRotation(Quaternion::SlerpUnclamped(Quaternion::identity, full, turned / angle) * node.rotation());
}

void LookAtSolver::SetEyeLookAtPosition(const Vector3& position)
{
    m_eyeLookAtPosition = position;
    // Stays set from here on, so the eyes no longer follow targetPosition.
    m_hasEyeLookAt = true;
}

void LookAtSolver::LateUpdate()
{
    if (!m_initiated)
        m_initiated = head || std::any_of(spine.begin(), spine.end(), [](const Ref<Transform>& b) { return bool(b); }) ||
                      std::any_of(eyes.begin(), eyes.end(), [](const Ref<Transform>& b) { return bool(b); });
    if (m_initiated)
        UpdateSolver();
}

void LookAtSolver::UpdateSolver()
{
    const float overall = Mathf::Clamp01(positionWeight);
    if (!m_initiated || overall <= 0)
        return;
    size_t spineBones = 0;
    for (const Ref<Transform>& bone : spine)
        spineBones += bone ? 1 : 0;
    // The body's turn is spread evenly over the spine: each bone takes its part of what it still has to turn.
    const float perBone = spineBones > 0 ? Mathf::Clamp01(bodyWeight) * overall / static_cast<float>(spineBones) : 0.0f;
    for (const Ref<Transform>& bone : spine)
        if (Transform* b = bone.get())
            TurnToward(*b, targetPosition, perBone);
    if (Transform* h = head.get())
        TurnToward(*h, targetPosition, Mathf::Clamp01(headWeight) * overall);
    const Vector3 eyeTarget = m_hasEyeLookAt ? m_eyeLookAtPosition : targetPosition;
    // Clamp 0 allows 90 degrees, 0.5 allows 45 and 1 holds the eyes still.
    const float maxEyeDegrees = (1.0f - Mathf::Clamp01(clampWeightEyes)) * 90.0f;
    for (const Ref<Transform>& eye : eyes)
        if (Transform* e = eye.get())
            TurnToward(*e, eyeTarget, Mathf::Clamp01(eyesWeight) * overall, maxEyeDegrees);
}

}  // namespace QuorvEngine
