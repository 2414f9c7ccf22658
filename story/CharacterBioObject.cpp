/*
 * Registers a biography's stored fields and hands triggered text to the journal window, along with
 * the biography it belongs to. When no journal window is found, the text is dropped here.
 */
#include "story/CharacterBioObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "screens/JournalWindow.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CharacterBioObject, "PlotloomData.CharacterBioObject", JournalBaseObject)
{
    type.Field("unlockedAtStart", &CharacterBioObject::unlockedAtStart);
    type.Field("paragraphData", &CharacterBioObject::paragraphData);
}

void CharacterBioObject::TextTriggered(const std::string& text, const std::string& textKey)
{
    if (JournalWindow* journal = CWindowManager::Find<JournalWindow>())
        journal->TextTriggered(this, text, textKey, JournalWindow::eJournalTab::kPeople);
}

}  // namespace PlotloomData
