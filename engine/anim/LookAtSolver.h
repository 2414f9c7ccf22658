#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

class Transform;

// Turns a rig's spine, head and eyes from their animated pose toward a target, late in the frame (after
// the animation phase has written the pose). Each group turns by its weight times the position weight:
// at 1 its forward points at the target; the spine's share is spread over its bones. The eyes aim at
// the eye look-at position once one is set, else at the target, and turn at most (1 - eye clamp)
// times 90 degrees from their animated forward.
class LookAtSolver final : public Component
{
    QUORV_TYPE(LookAtSolver, Component)

public:
    float positionWeight = 0;
    float bodyWeight = 0.5f;
    float headWeight = 1;
    float eyesWeight = 1;
    float clampWeightEyes = 0.5f;
    Vector3 targetPosition;

    // The bones, from the template: spine from the hips up, the head, the eyes.
    std::vector<Ref<Transform>> spine;
    Ref<Transform> head;
    std::vector<Ref<Transform>> eyes;

    Vector3 eyeLookAtPosition() const { return m_eyeLookAtPosition; }
    void SetEyeLookAtPosition(const Vector3& position);

    // Set in the first late step that finds any of the bones; the solver turns nothing before.
    bool initiated() const { return m_initiated; }

    // Turns the bones now, as the late step would (once initialised).
    void UpdateSolver();

protected:
    void LateUpdate() override;

private:
    bool m_initiated = false;
    bool m_hasEyeLookAt = false;
    Vector3 m_eyeLookAtPosition;
};

// Turns a node's world rotation so its forward moves toward the point by the share (0..1), at most
// maxDegrees; a point on the node itself turns nothing.
void TurnToward(Transform& node, const Vector3& point, float share, float maxDegrees = 180.0f);

}  // namespace QuorvEngine
