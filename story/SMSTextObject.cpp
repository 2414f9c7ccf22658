/*
 * Puts a message on the journal or the burner phone, and finds the thread it belongs to on
 * request.
 */
#include "story/SMSTextObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/JournalWindow.h"
#include "screens/SMSTabUI.h"
#include "story/SMSObject.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SMSTextObject, "PlotloomData.SMSTextObject", TriggerableObject)
{
    type.Field("sender", &SMSTextObject::sender);
    type.Field("content", &SMSTextObject::content);
    type.Field("contentKey", &SMSTextObject::contentKey);
}

bool SMSTextObject::Trigger()
{
    // A journal that is found settles the choice, even when it has no message tab; the burner
    // phone is tried only without a journal.
    if (JournalWindow* journal = CWindowManager::Find<JournalWindow>(true)) {
        if (SMSTabUI* tab = journal->SMSTab())
            tab->AddMessage(this);
    } else if (BurnerSMSWindow* burner = CWindowManager::Find<BurnerSMSWindow>())
        burner->AddMessage(this);
    return true;
}

SMSObject* SMSTextObject::SMSParent()
{
    // Only a hit is remembered. While the result is null, the search through the ancestors runs
    // again at the next call.
    if (m_smsParent == nullptr && parent != nullptr)
        m_smsParent = parent->GetAncestorOfType<SMSObject>();
    return m_smsParent;
}

}  // namespace PlotloomData
