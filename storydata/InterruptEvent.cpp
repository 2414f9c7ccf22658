/*
 * Tells the backtalk manager that interrupting is allowed once the marker starts; without a game
 * master or a backtalk manager the marker passes with no further effect.
 */
#include "storydata/InterruptEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "screens/BacktalkManager.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(InterruptEvent, "BrimorData.TimelineEvents.InterruptEvent", DataEditor::MarkerEvent)
{
}

void InterruptEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_backtalkManager)
        master->m_backtalkManager->AllowInterrupt();
}

}  // namespace BrimorData::TimelineEvents
