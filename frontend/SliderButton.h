#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/widgets/ButtonTweener.h"

namespace QuorvEngine {
class Entity;
class UISlider;
}

// A menu button that carries a setting's slider (value 0 to 1). A slider reacts to one highlight
// change per frame: the guard set by a change holds until the button's late step, so a menu refresh
// in the same frame clears it before it highlights the slider again.
class SliderButton : public ButtonTweener
{
    QUORV_TYPE(SliderButton, ButtonTweener)

public:
    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UISlider> m_slider;
    // Nothing in the settings screens sets it, so a drag only moves the slider where a layout does.
    bool m_sliderPressed = false;

    // ---- state ----
    // The highlight already changed in this frame; cleared by the late step.
    bool m_sameFrame = false;
    std::function<void(float)> m_changedCallback;

    float SelectTweenTo() const override { return 1.1f; }
    float PulseTweenTo() const override { return 1.14f; }
    float PulseTweenDuration() const override { return 0.45f; }

    // Sets the slider, which raises its change notice.
    void SetValue(float value);
    // The slider's change notice: tells the callback the slider value.
    void OnValueChanged();
    // A pointer drag in pixels moves the slider along its foreground while the slider is pressed.
    void OnDrag(QuorvEngine::Vector2 delta);
    void OnDragEnd() { m_sliderPressed = false; }
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    // A pan over the UI's selected object (a horizontal key, a pad stick): moves the slider when it is
    // this button's slider, the object its highlight selected.
    void OnPan(QuorvEngine::Entity* target, QuorvEngine::Vector2 delta);

    // The late step, also run by the button menu before it highlights a current slider.
    void RunLateStep() { LateUpdate(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Unlike other buttons it takes frame steps, for its late step.
    bool TakesFrameSteps() const override { return true; }
    void LateUpdate() override { m_sameFrame = false; }
};
