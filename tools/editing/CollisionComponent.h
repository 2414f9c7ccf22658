#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PointerEvents.h"

class Manipulator;

// On each handle part beside its collider: hands the part's presses, drags and releases to its
// manipulator, and gives the camera navigation the pointer focus for the length of the press.
class CollisionComponent : public QuorvEngine::Component, public QuorvEngine::PointerReceiver
{
    QUORV_TYPE(CollisionComponent, QuorvEngine::Component)

public:
    void MouseDown() override;
    void MouseDrag() override;
    void MouseUp() override;

    QuorvEngine::Ref<Manipulator> m_parentManipulator;
    int32_t m_componentIndex = 0;

protected:
    bool TakesFrameSteps() const override { return false; }
};
