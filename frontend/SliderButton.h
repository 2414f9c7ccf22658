#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "ui/widgets/ButtonTweener.h"

// A menu button that moves a setting's slider. A slider reacts to one change per frame: the guard
// set by a change holds until the button's late step, so a menu refresh in the same frame clears it
// before it highlights the slider again.
class SliderButton : public ButtonTweener
{
    QUORV_TYPE(SliderButton, ButtonTweener)

public:
    // Set when the slider changed in this frame; cleared by the late step.
    bool m_changedThisFrame = false;

    // The late step, also run by the button menu before it highlights a current slider.
    void RunLateStep() { LateUpdate(); }

protected:
    // Unlike other buttons it takes frame steps, for its late step.
    bool TakesFrameSteps() const override { return true; }
    void LateUpdate() override { m_changedThisFrame = false; }
};
