#pragma once

#include <cstdint>
#include <unordered_set>

#include "actors/CharAnimSet.h"
#include "engine/core/Component.h"

namespace QuorvEngine {
class Collider;
}

// A trigger area that changes which move animations answer a partly pushed stick, a fully pushed one
// and the jog input while the character is inside, for instance to make it walk carefully.
class WalkAnimationArea : public QuorvEngine::Component
{
    QUORV_TYPE(WalkAnimationArea, QuorvEngine::Component)

public:
    int32_t m_partialStickWalk = CharAnimSet::kWalkSlow;
    int32_t m_fullStickWalk = CharAnimSet::kWalk;
    int32_t m_shiftWalk = CharAnimSet::kWalkFast;
    // The colliders inside whose characters are overridden now.
    std::unordered_set<const QuorvEngine::Collider*> m_collidersSet;

    // The collision world's notices; public so that an area can be driven without a physics step.
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    // A character whose set was installed while inside is caught here.
    void OnTriggerStay(QuorvEngine::Collider* other) override;
    void OnTriggerExit(QuorvEngine::Collider* other) override;

protected:
    void Start() override;
};
