#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

// A value from 0 to 1 shown by the draw region of a foreground widget. Setting a new value runs the
// change list once, with the bar as current() while it runs.
class UIProgressBar : public Component
{
    QUORV_TYPE(UIProgressBar, Component)

public:
    enum class FillDirection : int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(FillDirection)

    Ref<UIWidget> foregroundWidget;
    FillDirection fillDirection = FillDirection::LeftToRight;
    // Above 1, the value snaps to that many evenly spaced steps.
    int32_t numberOfSteps = 0;
    std::vector<EventDelegate> onChange;

    float value() const { return m_value; }
    // Clamped to 0..1 (a value that is not a number is refused); a new value updates the foreground and
    // runs the change list.
    void SetValue(float value);
    // Shows the current value on the foreground without a notice.
    virtual void ForceUpdate();

    // The progress bar (or slider, scroll bar) whose change list is running; none outside one.
    static UIProgressBar* current() { return s_current; }

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnEnable() override { ForceUpdate(); }

private:
    float m_value = 1.0f;
    static inline UIProgressBar* s_current = nullptr;
};

}  // namespace QuorvEngine
