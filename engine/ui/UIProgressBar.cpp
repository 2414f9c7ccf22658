/*
 * Turns a requested value into a clamped, optionally stepped one, then shows it and runs the
 * change list, in that order. The foreground is redrawn through the virtual ForceUpdate(), so a
 * derived bar can show the same value differently while sharing SetValue(). The running bar is
 * kept in a static shared by the bars and restored after nested changes.
 */
#include "engine/ui/UIProgressBar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UIProgressBar::FillDirection, "QuorvEngine.UIProgressBar+FillDirection")
{
    type.Add("LeftToRight", UIProgressBar::FillDirection::LeftToRight)
        .Add("RightToLeft", UIProgressBar::FillDirection::RightToLeft)
        .Add("BottomToTop", UIProgressBar::FillDirection::BottomToTop)
        .Add("TopToBottom", UIProgressBar::FillDirection::TopToBottom);
}

QUORV_REGISTER_TYPE(UIProgressBar, "QuorvEngine.UIProgressBar", Component)
{
    type.Field("foregroundWidget", &UIProgressBar::foregroundWidget);
    type.Field("fillDirection", &UIProgressBar::fillDirection);
    type.Field("numberOfSteps", &UIProgressBar::numberOfSteps);
    type.Field("onChange", &UIProgressBar::onChange);
    type.Property("value", &UIProgressBar::value, &UIProgressBar::SetValue);
}

void UIProgressBar::SetValue(float value)
{
    // Infinities are refused here too, not clamped to an end.
    if (!std::isfinite(value))
        return;
    value = Mathf::Clamp01(value);
    // Steps include both ends, hence the minus one: with 5 steps, 0.6 becomes 2.4, rounds to 2 and
    // gives 0.5.
    if (numberOfSteps > 1)
        value = std::round(value * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (value == m_value)
        return;
    // Stored before the listeners run, so they read the new value and setting the same one again
    // from inside returns early.
    m_value = value;
    ForceUpdate();
    // Nested changes (a listener setting another bar) see their own bar, then this one again.
    UIProgressBar* outer = s_current;
    s_current = this;
    EventDelegate::Execute(onChange);
    s_current = outer;
}

void UIProgressBar::ForceUpdate()
{
    UIWidget* foreground = foregroundWidget.get();
    if (foreground == nullptr)
        return;
    // The region holds left, bottom, right and top as fractions: at 0.25, RightToLeft shows 0.75
    // to 1 across.
    switch (fillDirection)
    {
        case FillDirection::LeftToRight: foreground->SetDrawRegion(Vector4(0, 0, m_value, 1)); break;
        case FillDirection::RightToLeft: foreground->SetDrawRegion(Vector4(1 - m_value, 0, 1, 1)); break;
        case FillDirection::BottomToTop: foreground->SetDrawRegion(Vector4(0, 0, 1, m_value)); break;
        case FillDirection::TopToBottom: foreground->SetDrawRegion(Vector4(0, 1 - m_value, 1, 1)); break;
    }
}

}  // namespace QuorvEngine
