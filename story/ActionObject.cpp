/*
 * Passes an action step's text and localization key to its owning entry script when the step is
 * triggered.
 */
#include "story/ActionObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "story/EntryObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActionObject, "PlotloomData.ActionObject", TriggerableObject)
{
    type.Field("actionText", &ActionObject::actionText);
    type.Field("localizationKey", &ActionObject::localizationKey);
}

bool ActionObject::Trigger()
{
    if (actionText.empty() && localizationKey.empty())
        return true;
    // Without an owning script the text is dropped, and the step still returns true.
    if (EntryObject* script = OwningEntryObject())
        script->TextTriggered(actionText, localizationKey);
    return true;
}

}  // namespace PlotloomData
