#pragma once

#include <string>

#include "engine/core/Component.h"

// Marks a scene node with the unique id of the story instance it stands for. The authoring tools
// fill it; the game reads nothing from it.
class FablewickObject : public QuorvEngine::Component
{
    QUORV_TYPE(FablewickObject, QuorvEngine::Component)

public:
    std::string m_instanceID;

protected:
    bool TakesFrameSteps() const override { return false; }
};
