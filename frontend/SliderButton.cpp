/*
 * Ties a menu row and its slider together in both directions. Highlighting the row makes the
 * slider the UI's selected object, which lets pans reach it; a press on the slider comes back
 * through OnValueChanged and makes its row the menu's current one. The same notice feeds
 * m_changedCallback, so the callback also runs for values set by code through SetValue.
 */
#include "frontend/SliderButton.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"
#include "ui/widgets/ButtonMenu.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(SliderButton, "SliderButton", ButtonTweener)
{
    type.Field("m_slider", &SliderButton::m_slider);
    type.Field("m_sliderPressed", &SliderButton::m_sliderPressed);
    type.Message("OnValueChanged", &SliderButton::OnValueChanged);
    type.Message("OnDragEnd", &SliderButton::OnDragEnd);
}

void SliderButton::Awake()
{
    ButtonTweener::Awake();
    if (UISlider* slider = m_slider.get())
        slider->onChange.push_back(EventDelegate(this, "OnValueChanged"));
}

void SliderButton::OnEnable()
{
    ButtonTweener::OnEnable();
    UICamera::onPan.SubscribeOnce(this, &SliderButton::OnPan);
}

void SliderButton::OnDisable()
{
    UICamera::onPan.Unsubscribe(this, &SliderButton::OnPan);
    ButtonTweener::OnDisable();
}

// The event is static and outlives the button, so the subscription must not remain after
// destruction.
void SliderButton::OnDestroy() { UICamera::onPan.Unsubscribe(this, &SliderButton::OnPan); }

void SliderButton::OnPan(Entity* target, Vector2 delta)
{
    UISlider* slider = m_slider.get();
    if (slider == nullptr || target != slider->entity() || !Active())
        return;
    slider->OnPan(delta);
}

void SliderButton::SetValue(float value)
{
    if (UISlider* slider = m_slider.get())
        slider->SetValue(value);
}

void SliderButton::OnValueChanged()
{
    UISlider* slider = m_slider.get();
    if (slider == nullptr)
        return;
    // A press or a drag on the bar selects the slider and moves it: its row becomes the menu's current
    // one, so the row marked is the one the player is moving.
    if (m_menu != nullptr && !m_selected && Active() && UICamera::selectedObject() == slider->entity())
        m_menu->SetSelectedButton(this);
    if (m_changedCallback)
        m_changedCallback(slider->value());
}

void SliderButton::OnDrag(Vector2 delta)
{
    UISlider* slider = m_slider.get();
    if (!m_sliderPressed || slider == nullptr)
        return;
    // Pixels become a share of the bar: 50 pixels on a bar 200 wide add 0.25. The minimum of 1
    // prevents a division by zero.
    const UIWidget* bar = slider->foregroundWidget.get();
    const float length = bar != nullptr ? static_cast<float>(std::max(bar->width(), 1)) : 1.0f;
    slider->SetValue(slider->value() + delta.x / length);
}

void SliderButton::Highlight(bool select, bool immediate, bool fromMouse)
{
    // Dropping repeated requests also ends the loop in which selecting the slider and selecting
    // the row could call each other.
    if (m_sameFrame || select == m_selected)
        return;
    ButtonTweener::Highlight(select, immediate, fromMouse);
    m_sameFrame = true;
    Entity* sliderEntity = m_slider ? m_slider->entity() : nullptr;
    if (sliderEntity == nullptr)
        return;
    // On losing the highlight the selection is cleared only if it is still this slider, so another
    // row's new selection survives.
    if (select)
        UICamera::SetSelectedObject(sliderEntity);
    else if (UICamera::selectedObject() == sliderEntity)
        UICamera::SetSelectedObject(nullptr);
}
