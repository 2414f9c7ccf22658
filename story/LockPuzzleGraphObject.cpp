/*
 * Opens the lock window and pauses the game while the node is current, then undoes both on exit.
 * m_playNext is the signal between the puzzle and the graph: once set, ShouldExit lets the node
 * go.
 */
#include "story/LockPuzzleGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(LockPuzzleGraphObject, "BrimorData.GraphObjects.LockPuzzleGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

bool LockPuzzleGraphObject::OnEnter()
{
    // Cleared first, so a request left from before cannot end the new visit at once.
    m_playNext = false;
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return true;
    if (master->m_brimorUI)
        master->m_brimorUI->OpenLockPuzzle();
    master->PauseAndBlur(true, GetPrevious(), true);
    return true;
}

void LockPuzzleGraphObject::OnExit()
{
    GameMaster* master = GameMaster::Instance();
    // Must be tested before the reset below; the pause is lifted whether or not it was set.
    if (m_playNext && master != nullptr && master->m_brimorUI)
        master->m_brimorUI->CloseLockPuzzle();
    m_playNext = false;
    if (master != nullptr)
        master->PauseAndBlur(false, GetPrevious(), true);
}

}  // namespace BrimorData::GraphObjects
