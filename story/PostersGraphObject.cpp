/*
 * Pauses and blurs the game while a poster node is current, and lifts both again on leaving.
 */
#include "story/PostersGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(PostersGraphObject, "PlotloomData.GraphObjects.PostersGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

bool PostersGraphObject::OnEnter()
{
    // Cleared on entry, since a value left from an earlier visit would let ShouldExit end this one
    // at once.
    m_posterClosed = false;
    if (GameMaster* master = GameMaster::Instance())
        master->PauseAndBlur(true, GetPrevious(), true);
    return true;
}

void PostersGraphObject::OnExit()
{
    m_posterClosed = false;
    if (GameMaster* master = GameMaster::Instance())
        master->PauseAndBlur(false, GetPrevious(), true);
}

}  // namespace PlotloomData::GraphObjects
