/*
 * Flips a tick box on a click and keeps its tick entity in step.
 */
#include "ui/widgets/UICheckBox.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(UICheckBox, "UICheckBox", QuorvEngine::Component)
{
    type.Field("_selectedUI", &UICheckBox::_selectedUI);
    type.Field("IsOn", &UICheckBox::IsOn);
    type.Message("OnClick", &UICheckBox::OnClick);
}

void UICheckBox::OnClick()
{
    IsOn = !IsOn;
    Refresh();
    // Comes last, so listeners already find the new IsOn and tick.
    OnClickAction.Invoke();
}

void UICheckBox::Refresh()
{
    if (QuorvEngine::Entity* tick = _selectedUI.get())
        tick->SetActive(IsOn);
}
