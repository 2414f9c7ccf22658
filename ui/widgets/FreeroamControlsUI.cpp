/*
 * Registers the control schemes and their holder; the base scheme is marked abstract, as its name
 * function is pure virtual and only derived schemes can be created.
 */
#include "ui/widgets/FreeroamControlsUI.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FreeroamControlScheme, "FreeroamControlScheme", QuorvEngine::Component) { type.Abstract(); }
QUORV_REGISTER_TYPE(FreeroamControlSchemeThumbsticks, "FreeroamControlSchemeThumbsticks", FreeroamControlScheme) {}
QUORV_REGISTER_TYPE(FreeroamControlsUI, "FreeroamControlsUI", QuorvEngine::Component)
{
    type.Field("m_freeroamControlSchemes", &FreeroamControlsUI::m_freeroamControlSchemes);
    type.Field("m_currentScheme", &FreeroamControlsUI::m_currentScheme);
}
