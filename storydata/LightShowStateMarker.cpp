/*
 * Forwards a song number and a loop flag to the shared light show when the marker starts, or does
 * nothing without a show.
 */
#include "storydata/LightShowStateMarker.h"

#include "effects/LightShowManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(LightShowStateMarker, "BrimorData.TimelineEvents.LightShowStateMarker", DataEditor::MarkerEvent)
{
    type.Field("song", &LightShowStateMarker::song);
    type.Field("m_loop", &LightShowStateMarker::m_loop);
}

void LightShowStateMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    LightShowManager* show = LightShowManager::s_instance;
    if (show == nullptr)
        return;
    // With 3 songs, 0 to 2 start one; -1 or 3 starts none.
    if (song >= 0 && song < show->NumSongs())
        show->StartSong(song);
    show->m_loop = m_loop;
}

}  // namespace BrimorData::TimelineEvents
