#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {
class Collider;
}

// A trigger volume at the edge of a free-roam area: the player character walking into it turns back,
// the follow camera swings round to look back along the way it came, and the area's boundary verb runs.
class Boundary : public QuorvEngine::Component
{
    QUORV_TYPE(Boundary, QuorvEngine::Component)

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    bool TakesFrameSteps() const override { return false; }
};
