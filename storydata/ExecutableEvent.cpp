/*
 * Hands the stored command to the game state manager when the marker starts, and passes the
 * event's project on to the command after loading.
 */
#include "storydata/ExecutableEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/FWEvaluateCommand.h"
#include "story/GameStateManager.h"
#include "story/Sequence.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ExecutableEvent, "PlotloomData.ExecutableEvent", DataEditor::MarkerEvent)
{
    type.Field("executable", &ExecutableEvent::executable);
}

bool ExecutableEvent::evaluateDuringSkip() const
{
    // A command of another kind casts to null and answers false.
    const auto* keywords = QuorvEngine::AsRegistered<FWEvaluateCommand>(executable.get());
    return keywords != nullptr && keywords->HasFlag("room");
}

void ExecutableEvent::Started()
{
    // With the continuous end at 10, a command at 4 returns here, before even the base start,
    // while one at 10 still runs.
    if (const auto* sequence = QuorvEngine::AsRegistered<Sequence>(mode);
        sequence != nullptr && sequence->isContinuous() && activeStartTime() < sequence->sequenceContinuousEndTime)
        return;
    DataEditor::MarkerEvent::Started();
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->ExecuteCommand(executable.get());
}

void ExecutableEvent::PostLoadLate()
{
    DataEditor::MarkerEvent::PostLoadLate();
    if (executable)
        executable->m_owningProject = m_owningProject;
}

}  // namespace PlotloomData
