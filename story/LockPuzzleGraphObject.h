#pragma once

#include "story/EditableDataObjectGraphed.h"
#include "story/LockPuzzleObject.h"

namespace BrimorData::GraphObjects {

// A graph node that shows the combination lock and moves on when the puzzle is solved, gives up into
// the hint, or is closed.
class LockPuzzleGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(LockPuzzleGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a lock puzzle, else none.
    LockPuzzleObject* puzzle() const { return QuorvEngine::AsRegistered<LockPuzzleObject>(modeObject); }

    // Continue at the next graph update.
    bool m_playNext = false;

    // The lock window's back action.
    void PuzzleClosed() { m_playNext = true; }

    bool OnEnter() override;
    bool ShouldExit() override { return m_playNext; }
    void OnExit() override;
};

}  // namespace BrimorData::GraphObjects
