/*
 * Decides when a journal page is listed and passes its triggered text to the journal window.
 */
#include "story/JournalObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "screens/JournalWindow.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(JournalObject, "PlotloomData.JournalObject", JournalBaseObject)
{
    type.Field("day", &JournalObject::day);
    type.Field("dreamScene", &JournalObject::dreamScene);
    type.Field("unlockedAtStart", &JournalObject::unlockedAtStart);
}

bool JournalObject::ShouldShow() const
{
    // The flag matters only when the other three tests fail: day 3, no dream scene and not
    // unlocked reads "Show_Page" plus nodeName, through the overridden save name.
    return day == 0 || !dreamScene.empty() || unlockedAtStart || JournalBaseObject::ShouldShow();
}

void JournalObject::TextTriggered(const std::string& text, const std::string& textKey)
{
    if (JournalWindow* journal = CWindowManager::Find<JournalWindow>())
        journal->TextTriggered(this, text, textKey, JournalWindow::eJournalTab::kDiary);
}

}  // namespace PlotloomData
