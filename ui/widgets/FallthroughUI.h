#pragma once

#include "engine/core/Component.h"

// Receives the pointer events that hit no widget and passes them to the registered targets.
class FallthroughUI : public QuorvEngine::Component
{
    QUORV_TYPE(FallthroughUI, QuorvEngine::Component)

protected:
    void Awake() override;
};
