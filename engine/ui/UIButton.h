#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

// A button's look: the tint of its target widget (the widget on its entity unless set) for the normal,
// hover, pressed and disabled states. The UI camera's pointer messages ("OnHover", "OnPress", each with
// a bool) change the state; a disabled button shows the disabled colour and ignores them.
class UIButton : public Component
{
    QUORV_TYPE(UIButton, Component)

public:
    enum class State : int32_t
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(State)

    Ref<UIWidget> tweenTarget;
    Color defaultColor = Color::white;
    Color hover = Color(0.88f, 1.0f, 0.94f, 1.0f);
    Color pressed = Color(0.72f, 0.72f, 0.72f, 1.0f);
    Color disabledColor = Color::gray;

    bool isEnabled() const { return m_enabledState; }
    void SetIsEnabled(bool enabled);
    State state() const { return m_state; }
    void SetState(State state);
    // Puts the colour of the current state on the target at once.
    void UpdateColor();

    void OnHover(const Value& isOver);
    void OnPress(const Value& isPressed);

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }

private:
    UIWidget* target() const;

    bool m_enabledState = true;
    State m_state = State::Normal;
};

}  // namespace QuorvEngine
