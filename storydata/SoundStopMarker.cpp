/*
 * Asks the audio manager to stop a cue by name when the marker starts, so it needs no token from
 * whoever started it.
 */
#include "storydata/SoundStopMarker.h"

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundStopMarker, "PlotloomData.SoundStopMarker", DataEditor::MarkerEvent)
{
    type.Field("m_CueName", &SoundStopMarker::m_CueName);
    type.Field("m_fade", &SoundStopMarker::m_fade);
}

void SoundStopMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    // An empty name or a missing audio manager makes the marker do nothing.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager; audio != nullptr && !m_CueName.empty())
        audio->StopSound(m_CueName, m_fade);
}

}  // namespace PlotloomData
