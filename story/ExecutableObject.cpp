/*
 * Runs a story command as a trigger step: Trigger hands the owned command to the game state
 * manager, and returns true even when there is no game master or manager to run it.
 */
#include "story/ExecutableObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ExecutableObject, "PlotloomData.ExecutableObject", TriggerableObject)
{
    type.Field("executable", &ExecutableObject::executable);
}

bool ExecutableObject::Trigger()
{
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->ExecuteCommand(executable.get());
    return true;
}

void ExecutableObject::PostLoadLate()
{
    TriggerableObject::PostLoadLate();
    // A step may have been loaded without a command; then there is nothing to pass the project on
    // to.
    if (executable)
        executable->m_owningProject = m_owningProject;
}

}  // namespace PlotloomData
