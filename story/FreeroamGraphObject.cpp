/*
 * Runs a story-graph node for a free-roam area: entering it switches the game mode and activates
 * the area, and GetNext later hands back whichever exit node was set meanwhile.
 */
#include "story/FreeroamGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(FreeroamGraphObject, "PlotloomData.GraphObjects.FreeroamGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

bool FreeroamGraphObject::OnEnter()
{
    GameMaster* master = GameMaster::Instance();
    GameModeManager* modes = master != nullptr ? master->m_gameModeManager.get() : nullptr;
    // With no mode manager m_visited stays false, so a later entry can still raise the header
    // flag.
    if (!m_visited && modes != nullptr)
    {
        modes->SetExecuteModeHeader(true);
        m_visited = true;
    }
    // An exit left from an earlier visit would make ShouldExit true at once.
    m_exitGraphObject = nullptr;
    if (modes != nullptr)
        modes->SetMode(eGameMode::kFreeRoam);
    if (FreeroamObject* area = freeroamObject())
        area->Activate();
    return true;
}

DataEditor::Graph::EditableDataObjectGraphed* FreeroamGraphObject::GetNext(bool consume)
{
    if (!outputConnections.empty() && m_exitGraphObject != nullptr)
        return m_exitGraphObject;
    CommonTools::Output::ErrorMsg("Error in FreeroamGraphObject.GetNext() - invalid choice or output connection when leaving a freeroam.");
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

}  // namespace PlotloomData::GraphObjects
