#include "actors/HotspotObject.h"

#include "actors/FW_Hotspot.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "story/ConditionalObject.h"
#include "story/EntryObject.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "story/VOObject.h"
#include "story/VerbObject.h"

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

QUORV_REGISTER_TYPE(HotspotObject, "HotspotObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("tagReference", &HotspotObject::tagReference);
    type.Field("m_active", &HotspotObject::m_active);
    type.Field("localizationKey", &HotspotObject::localizationKey);
}

void HotspotObject::ActivateHotspot(bool activate)
{
    m_hotspotActivated = activate;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("HotspotObject.ActivateHotspot " + nodeName + (activate ? " true" : " false"));
}

void HotspotObject::Interact(PlotloomData::VerbObject* verb)
{
    if (verb == nullptr)
        return;
    GraphManager* graph = StoryGraph();
    if (verb->exitTarget != nullptr)
    {
        if (graph != nullptr)
            if (auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(graph->CurrentGraphNode()))
                node->m_exitGraphObject = verb->exitTarget;
        return;
    }
    std::vector<PlotloomData::EntryObject*> scripts;
    verb->GetChildrenOfType(scripts);
    if (scripts.empty())
        return;
    PlotloomData::FreeroamObject* area = graph != nullptr ? graph->GetCurrentMode<PlotloomData::FreeroamObject>() : nullptr;
    if (area == nullptr)
        return;
    std::vector<PlotloomData::VOObject*> voices;
    scripts.front()->GetChildrenOfTypeRecursively(voices);
    area->HandleEntryObject(scripts.front(), !voices.empty());
}

void HotspotObject::AvailableVerbHelper(HotspotObject* hotspot, DataEditor::EditableDataObjectTreed* parent, size_t index,
                                        std::vector<PlotloomData::VerbObject*>& verbs)
{
    if (parent == nullptr)
        return;
    const GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    for (size_t i = index; i < parent->m_children.size(); ++i)
    {
        DataEditor::EditableDataObjectTreed* child = parent->m_children[i].get();
        if (auto* verb = QuorvEngine::AsRegistered<PlotloomData::VerbObject>(child))
        {
            if (verb->m_active)
                verbs.push_back(verb);
        }
        else if (auto* conditional = QuorvEngine::AsRegistered<PlotloomData::ConditionalObject>(child);
                 conditional != nullptr && conditional->m_active && state != nullptr &&
                 state->EvaluateConditional(conditional->conditional.get()))
            AvailableVerbHelper(hotspot, conditional, 0, verbs);
    }
}
