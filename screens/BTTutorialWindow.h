#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "storydata/eBTTutorialStep.h"
#include "ui/windows/CWindow.h"

// The backtalk tutorial window "BTTutorialWindow". Its step panels come with the in-game screens; so
// far it keeps the step it shows and notes each request.
class BTTutorialWindow : public COverlayWindow
{
    QUORV_TYPE(BTTutorialWindow, COverlayWindow)

public:
    using eBTTutorialStep = BrimorData::TimelineEvents::eBTTutorialStep;
    static constexpr std::string_view c_windowName = "BTTutorialWindow";
    // The backtalk value that marks the option starting the tutorial.
    static constexpr float s_tutorialStartValue = -1987.0f;

    void ShowStep(eBTTutorialStep step);
    void ShowNextStep();
    void EndStep();
    // Back to no step.
    void Restart();

    eBTTutorialStep m_currentStep = eBTTutorialStep::kNone;
};
