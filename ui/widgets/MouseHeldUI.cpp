/*
 * Press messages only set a flag; Update polls it, so releasing stops the callback.
 */
#include "ui/widgets/MouseHeldUI.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(MouseHeldUI, "MouseHeldUI", QuorvEngine::Component)
{
    type.Field("m_callback", &MouseHeldUI::m_callback);
    type.Message("OnPress", &MouseHeldUI::OnPress);
}

// A press left over from before a disable must not resume.
void MouseHeldUI::OnEnable() { m_held = false; }

void MouseHeldUI::OnPress(const QuorvEngine::Value& pressed) { m_held = pressed.AsBool(); }

void MouseHeldUI::Update()
{
    if (m_held)
        m_callback.Execute();
}
