#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// A body for the plane world. The plane world has no dynamics: a 2D body is moved by its node alone,
// kinematic or not; what it gives is that its 2D colliders and the 2D triggers they touch raise trigger
// notices.
class Rigidbody2D final : public Component
{
    QUORV_TYPE(Rigidbody2D, Component)

public:
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) { m_isKinematic = kinematic; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_isKinematic = false;
};

}  // namespace QuorvEngine
