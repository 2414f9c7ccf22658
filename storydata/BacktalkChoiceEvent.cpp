/*
 * Asks the backtalk manager for the next choices when the timeline reaches the marker. It adds no
 * reflected fields.
 */
#include "storydata/BacktalkChoiceEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "screens/BacktalkManager.h"
#include "timeline/TimelineManager.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BacktalkChoiceEvent, "BrimorData.TimelineEvents.BacktalkChoiceEvent", DataEditor::MarkerEvent)
{
}

void BacktalkChoiceEvent::Started()
{
    // This test comes before the base call, so a continuous timeline suppresses the base class's
    // start handling too.
    if (TimelineManager::continuousTimeline() != nullptr)
        return;
    DataEditor::MarkerEvent::Started();
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_backtalkManager)
        master->m_backtalkManager->ShowNextChoices();
}

}  // namespace BrimorData::TimelineEvents
