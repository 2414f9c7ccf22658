#pragma once

#include "engine/core/Component.h"

// Marks an attach point on a character rig: the rig's bone list names the entity it sits on. Its steps
// are empty.
class AttachSocket : public QuorvEngine::Component
{
    QUORV_TYPE(AttachSocket, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
