/*
 * Spreads one selection state across a web of relays. Trigger stamps the selection with a new
 * number and Relay sets the local highlight, then calls itself on the relays found through the tag
 * manager. A relay without m_send takes the state but passes nothing on.
 */
#include "actors/FW_ParallelHighlight.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/FW_Tag.h"
#include "story/TagManager.h"

QUORV_REGISTER_TYPE(FW_ParallelHighlight, "FW_ParallelHighlight", QuorvEngine::Component)
{
    type.Field("m_highlight", &FW_ParallelHighlight::m_highlight);
    type.Field("m_channelPrefix", &FW_ParallelHighlight::m_channelPrefix);
}

void FW_ParallelHighlight::Trigger(bool enable)
{
    ++s_selection;
    // Zero is what a new relay starts with, so a wrapped counter skips it.
    if (s_selection == 0)
        ++s_selection;
    Relay(enable, s_selection);
}

void FW_ParallelHighlight::Relay(bool enable, uint32_t selection)
{
    if (m_lastSelection == selection)
        return;
    // Stored before forwarding, so a loop back here stops.
    m_lastSelection = selection;
    if (HighlightableObjectBase* highlight = m_highlight.get())
        highlight->m_isSelected = enable;
    if (!m_send)
        return;
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_tagManager)
        return;
    for (FW_Tag* tag : master->m_tagManager->GetTagsFromPrefix(m_channelPrefix))
        if (tag != nullptr && tag->entity() != nullptr)
            if (FW_ParallelHighlight* relay = tag->entity()->GetComponent<FW_ParallelHighlight>())
                relay->Relay(enable, selection);
}
