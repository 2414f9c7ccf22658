/*
 * Drives a row of tweened buttons laid out by a table. A control scheme change is passed to the
 * buttons, then the table is laid out again. Two independent flags, one for wanting to show and
 * one for accepting input, jointly decide whether the entity is active.
 */
#include "ui/widgets/BottomRightButtons.h"

#include "engine/core/Entity.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/ButtonTweener.h"

QUORV_REGISTER_TYPE(BottomRightButtons, "BottomRightButtons", QuorvEngine::Component)
{
    type.Field("m_buttons", &BottomRightButtons::m_buttons);
    type.Field("m_table", &BottomRightButtons::m_table);
}

void BottomRightButtons::Awake()
{
    QuorvEngine::UICamera::onSchemeChange.Subscribe(this, &BottomRightButtons::SetControlType);
    // Subscribing only covers later changes, so the current scheme is applied here by hand.
    SetControlType();
    for (const auto& button : m_buttons) {
        if (button)
            button->Init();
    }
}

void BottomRightButtons::OnDestroy() { QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &BottomRightButtons::SetControlType); }

void BottomRightButtons::OnEnable() { Reposition(); }

void BottomRightButtons::SetControlType()
{
    for (const auto& button : m_buttons) {
        if (button)
            button->SetControlType();
    }
    Reposition();
}

void BottomRightButtons::SetShouldShow(bool show)
{
    m_shouldShow = show;
    UpdateActive();
}

void BottomRightButtons::UpdateAcceptingInput(bool accepting)
{
    m_acceptingInput = accepting;
    UpdateActive();
}

void BottomRightButtons::Show()
{
    SetShouldShow(true);
    Reposition();
}

void BottomRightButtons::SetVisible(int32_t index, bool visible, bool reposition)
{
    // A bad index also skips the layout, whereas an empty slot still reaches it.
    if (index < 0 || index >= static_cast<int32_t>(m_buttons.size()))
        return;
    if (ButtonTweener* button = m_buttons[static_cast<size_t>(index)].get())
        button->SetVisible(visible);
    if (reposition)
        Reposition();
}

void BottomRightButtons::Reposition()
{
    if (m_table)
        m_table->Reposition();
}

// Both flags must be true: Show() while input is not accepted leaves the entity inactive until
// UpdateAcceptingInput(true).
void BottomRightButtons::UpdateActive() { entity()->SetActive(m_acceptingInput && m_shouldShow); }
