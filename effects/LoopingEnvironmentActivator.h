#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoopingEnvironmentController;

// Sits on the root object of one looping environment: names it and points to the controller that
// animates it.
class LoopingEnvironmentActivator : public QuorvEngine::Component
{
    QUORV_TYPE(LoopingEnvironmentActivator, QuorvEngine::Component)

public:
    QuorvEngine::Ref<LoopingEnvironmentController> m_primaryControl;
    std::string m_environmentName;

protected:
    bool TakesFrameSteps() const override { return false; }
};
