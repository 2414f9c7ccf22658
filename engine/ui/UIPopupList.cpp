/*
 * Registers the popup list with the type registry and runs its change list only when the value
 * really changes.
 */
#include "engine/ui/UIPopupList.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIPopupList, "QuorvEngine.UIPopupList", Component)
{
    type.Field("items", &UIPopupList::items);
    type.Field("isLocalized", &UIPopupList::isLocalized);
    type.Field("onChange", &UIPopupList::onChange);
    type.Property("value", &UIPopupList::value, &UIPopupList::SetValue);
}

void UIPopupList::SetValue(const std::string& value)
{
    if (value == m_value)
        return;
    m_value = value;
    // Put back afterwards, so a listener that sets another list still finds this one as current()
    // once that nested call returns.
    UIPopupList* outer = s_current;
    s_current = this;
    EventDelegate::Execute(onChange);
    s_current = outer;
}

}  // namespace QuorvEngine
