/*
 * Tints a widget according to the button's state. Pointer messages and SetIsEnabled both go
 * through SetState, which filters the change and repaints through UpdateColor.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UIButton::State, "QuorvEngine.UIButton+State")
{
    type.Add("Normal", UIButton::State::Normal)
        .Add("Hover", UIButton::State::Hover)
        .Add("Pressed", UIButton::State::Pressed)
        .Add("Disabled", UIButton::State::Disabled);
}

QUORV_REGISTER_TYPE(UIButton, "QuorvEngine.UIButton", Component)
{
    type.Field("tweenTarget", &UIButton::tweenTarget);
    type.Field("defaultColor", &UIButton::defaultColor);
    type.Field("hover", &UIButton::hover);
    type.Field("pressed", &UIButton::pressed);
    type.Field("disabledColor", &UIButton::disabledColor);
    type.Property("isEnabled", &UIButton::isEnabled, &UIButton::SetIsEnabled);
    type.Message("OnHover", &UIButton::OnHover);
    type.Message("OnPress", &UIButton::OnPress);
}

// Looked up anew for each repaint, so a target set or destroyed later is picked up; without a
// widget nothing is painted.
UIWidget* UIButton::target() const
{
    if (UIWidget* set = tweenTarget.get())
        return set;
    return GetComponent<UIWidget>();
}

void UIButton::Awake()
{
    // The button may have been disabled before it woke, so the state is matched to the flag before
    // the first paint.
    if (!m_enabledState)
        m_state = State::Disabled;
    UpdateColor();
}

void UIButton::SetIsEnabled(bool enabled)
{
    // The flag must change first: SetState refuses Normal while the flag is still false, so
    // enabling would have no effect.
    m_enabledState = enabled;
    SetState(enabled ? State::Normal : State::Disabled);
}

void UIButton::SetState(State state)
{
    // Keeps hover and press messages from recolouring a disabled button.
    if (!m_enabledState && state != State::Disabled)
        return;
    m_state = state;
    UpdateColor();
}

void UIButton::UpdateColor()
{
    UIWidget* widget = target();
    if (widget == nullptr)
        return;
    switch (m_state)
    {
        case State::Normal: widget->SetColor(defaultColor); break;
        case State::Hover: widget->SetColor(hover); break;
        case State::Pressed: widget->SetColor(pressed); break;
        case State::Disabled: widget->SetColor(disabledColor); break;
    }
}

void UIButton::OnHover(const Value& isOver) { SetState(isOver.AsBool() ? State::Hover : State::Normal); }

void UIButton::OnPress(const Value& isPressed) { SetState(isPressed.AsBool() ? State::Pressed : State::Normal); }

}  // namespace QuorvEngine
