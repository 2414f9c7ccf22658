/*
 * Registers the message thread's fields and passes its text to the journal's message tab.
 */
#include "story/SMSObject.h"

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/JournalWindow.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SMSObject, "PlotloomData.SMSObject", JournalBaseObject)
{
    type.Field("contact", &SMSObject::contact);
    type.Field("dreamScene", &SMSObject::dreamScene);
    type.Field("unlockedAtStart", &SMSObject::unlockedAtStart);
}

void SMSObject::TextTriggered(const std::string& text, const std::string& textKey)
{
    // There is no second screen to try: when no journal is found the text is dropped.
    if (JournalWindow* journal = CWindowManager::Find<JournalWindow>(true))
        journal->TextTriggered(this, text, textKey, JournalWindow::eJournalTab::kSMS);
}

// A match anywhere in the name counts, whatever its case, so a contact with more words around it
// still matches.
bool SMSObject::specialSMS() const { return QuorvEngine::ToLowerInvariant(contact).find("vakko") != std::string::npos; }

}  // namespace PlotloomData
