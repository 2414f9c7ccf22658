/*
 * Passes the marker's tutorial step to the UI when the timeline reaches it. The base start
 * handling runs even without a game master or UI; Step goes on unchanged, including its default
 * kNone.
 */
#include "storydata/BacktalkTutorialEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(BacktalkTutorialEvent, "BrimorData.TimelineEvents.BacktalkTutorialEvent", DataEditor::MarkerEvent)
{
    type.Field("Step", &BacktalkTutorialEvent::Step);
}

void BacktalkTutorialEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
        master->m_brimorUI->ShowBTTutorialStep(Step);
}

}  // namespace BrimorData::TimelineEvents
