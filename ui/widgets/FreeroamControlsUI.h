#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One set of free-roam touch controls, named.
class FreeroamControlScheme : public QuorvEngine::Component
{
    QUORV_TYPE(FreeroamControlScheme, QuorvEngine::Component)

public:
    virtual std::string GetSchemeName() const = 0;
};

// The two on-screen thumbsticks.
class FreeroamControlSchemeThumbsticks : public FreeroamControlScheme
{
    QUORV_TYPE(FreeroamControlSchemeThumbsticks, FreeroamControlScheme)

public:
    std::string GetSchemeName() const override { return "Thumbsticks"; }
};

// The holder of the free-roam touch controls, which the touch HUD switches on and off as a whole.
class FreeroamControlsUI : public QuorvEngine::Component
{
    QUORV_TYPE(FreeroamControlsUI, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<FreeroamControlScheme>> m_freeroamControlSchemes;
    QuorvEngine::Ref<FreeroamControlScheme> m_currentScheme;
};
